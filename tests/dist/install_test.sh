#!/usr/bin/env bash
# install_test.sh BUILD_DIR SCRIPT_DIR: installs the build into a temporary prefix and checks it.
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
"$2/run_installed.sh" "$prefix"
