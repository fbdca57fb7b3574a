#!/bin/sh
# Before/after of the real mission frame in one run: builds the release bench tree of an older
# commit in a temporary worktree with this tree's bench_frame.cpp copied in, builds this tree's
# bench, then runs the two alternately, ROUNDS rounds each, under one Xvfb at LP_NUM_THREADS=4,
# and prints per case the median over the rounds: old / new. Alternating spreads whatever else
# the machine does over both sides.
#
#   bench/compare_frame.sh [old-commit] [rounds]      (defaults: dc4a0d5, 3)
set -eu
old=${1:-dc4a0d5}
rounds=${2:-3}
root=$(cd "$(dirname "$0")/.." && pwd)

# One display for every run; without one, the script runs itself again under xvfb-run.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$old" "$rounds"
fi
export LP_NUM_THREADS=4

work=$(mktemp -d)
tree="$work/old"
cleanup() {
  git -C "$root" worktree remove --force "$tree" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

echo "load at start: $(uptime)"
release="-G Ninja -DCMAKE_BUILD_TYPE=Release -DWILDSCOPE_TESTS=OFF -DWILDSCOPE_BENCH=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"

git -C "$root" worktree add --detach "$tree" "$old" >/dev/null 2>&1
old_sha=$(git -C "$tree" rev-parse --short HEAD)
new_sha=$(git -C "$root" rev-parse --short HEAD)
cp "$root/bench/bench_frame.cpp" "$tree/bench/bench_frame.cpp"
grep -q 'bench_frame PRIVATE nlohmann_json' "$tree/bench/CMakeLists.txt" ||
  grep 'bench_frame PRIVATE nlohmann_json' "$root/bench/CMakeLists.txt" >>"$tree/bench/CMakeLists.txt"
# ccache's base dir makes the temporary tree's paths relative, so a second run hits the cache.
echo "building old ($old_sha) ..."
# shellcheck disable=SC2086
(cd "$tree" && CCACHE_BASEDIR="$tree" cmake -S . -B build/bench $release >"$work/old-cmake.log" &&
  CCACHE_BASEDIR="$tree" cmake --build build/bench -j8 --target bench_frame >"$work/old-build.log") ||
  { tail -30 "$work/old-build.log" 2>/dev/null || cat "$work/old-cmake.log"; exit 1; }
echo "building new ($new_sha$(git -C "$root" diff --quiet HEAD || echo ", with local changes")) ..."
# shellcheck disable=SC2086
(cd "$root" && cmake -S . -B build/bench $release >"$work/new-cmake.log" &&
  cmake --build build/bench -j8 --target bench_frame >"$work/new-build.log") ||
  { tail -30 "$work/new-build.log" 2>/dev/null || cat "$work/new-cmake.log"; exit 1; }

round=1
while [ "$round" -le "$rounds" ]; do
  for side in old new; do
    if [ "$side" = old ]; then bin="$tree/build/bench/bench/bench_frame"; else bin="$root/build/bench/bench/bench_frame"; fi
    echo "round $round/$rounds: $side"
    "$bin" --benchmark_out="$work/$side-$round.json" --benchmark_out_format=json \
      >"$work/$side-$round.txt" 2>&1 || { tail -20 "$work/$side-$round.txt"; exit 1; }
  done
  round=$((round + 1))
done
echo "load at end: $(uptime)"

python3 - "$work" "$rounds" "$old_sha" "$new_sha" <<'PY'
import json, statistics, sys
work, rounds, old, new = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
cases = {}
for side in ("old", "new"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}-{r}.json"))["benchmarks"]:
            if b.get("error_occurred"):
                print(f"{side} round {r}: {b['name']}: {b.get('error_message')}")
                continue
            name = b["name"].replace("BM_MissionFrame/", "").split("/iterations")[0]
            cases.setdefault(name, {}).setdefault(side, []).append(b)
def med(runs, key):
    return statistics.median(b[key] for b in runs) if runs else float("nan")
print(f"median over {rounds} rounds of each case's median frame, old {old} / new {new}")
print(f"{'case':<22} {'wall ms old/new':>17} {'fps old/new':>13} {'main cpu ms':>13} {'all cpu ms':>15} {'animals':>9}")
for name, sides in cases.items():
    o, n = sides.get("old", []), sides.get("new", [])
    print(f"{name:<22} {med(o,'median_wall_ms'):8.1f}/{med(n,'median_wall_ms'):<8.1f} "
          f"{med(o,'median_fps'):6.1f}/{med(n,'median_fps'):<6.1f} "
          f"{med(o,'main_cpu_ms'):6.1f}/{med(n,'main_cpu_ms'):<6.1f} "
          f"{med(o,'all_cpu_ms'):7.1f}/{med(n,'all_cpu_ms'):<7.1f} "
          f"{med(o,'animals'):4.0f}/{med(n,'animals'):<4.0f}")
PY
