#!/usr/bin/env bash
# run_installed.sh ROOT: runs ROOT/usr/bin/wildscope (or ROOT/bin/wildscope) headless through the
# driver to the main menu of each build, from an empty folder and with only the system on PATH,
# so nothing of the build tree can stand in for what was installed. Then validates the desktop
# entries (when desktop-file-validate is there).
set -euo pipefail
root=$1
exe=$root/usr/bin/wildscope
[[ -x $exe ]] || exe=$root/bin/wildscope
[[ -x $exe ]] || { echo "no wildscope executable under $root" >&2; exit 1; }
share=$(dirname "$exe")/../share
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

commands=$(for _ in $(seq 20); do echo '{"cmd":"step","frames":60}'; done; echo '{"cmd":"scene"}')
fail=0
for pair in hunt:MainMenu classic:Menu ride:MainMenu; do
  build=${pair%%:*} menu=${pair#*:}
  answers=$(cd "$work" && env -i PATH=/usr/bin:/bin HOME="$work" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$exe" --build "$build" --headless --automation --seed 1 --prefs "$work/$build.sqlite" \
    <<<"$commands" 2>"$work/$build.err") || { echo "$build: exit $?" >&2; cat "$work/$build.err" >&2; fail=1; continue; }
  last=$(tail -n 1 <<<"$answers")
  if [[ $last != *"\"name\":\"$menu\""* ]]; then
    echo "$build: not at $menu: $last" >&2
    cat "$work/$build.err" >&2
    fail=1
  fi
done

for entry in wildscope wildscope-classic wildscope-ride; do
  [[ -f $share/applications/$entry.desktop ]] || { echo "missing $entry.desktop" >&2; fail=1; }
done
for size in 16 32 48 64 128 256; do
  [[ -s $share/icons/hicolor/${size}x${size}/apps/wildscope.png ]] || { echo "missing ${size} icon" >&2; fail=1; }
done
[[ -f $share/man/man6/wildscope.6 ]] || { echo "missing man page" >&2; fail=1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share"/applications/wildscope*.desktop || fail=1
else
  echo "desktop-file-validate not installed: entries not validated"
fi
exit $fail
