#!/bin/sh
# The whole story played headless by the autoplay bot on a fresh store, as fast as the machine
# goes: wall time, peak resident memory, and the memory after each mission (no growth from one
# mission to the next). Exit status 1 when the story is not complete, the peak is over the goal
# or the last mission ends more than 20 MB above the first.
#
#   bench/autoplay_story.sh [build/release/app/wildscope] [extra game options...]
set -eu
game=${1:-build/release/app/wildscope}
[ $# -gt 0 ] && shift
goal_mb=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/time -v "$game" --headless --autoplay --frames 2000000 --seed 1 \
  --prefs "$work/story.sqlite" "$@" >"$work/story.log" 2>"$work/time.txt"

grep '^autoplay:' "$work/story.log"
wall=$(sed -n 's/.*Elapsed (wall clock).*m:ss): //p' "$work/time.txt")
peak_mb=$(($(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt") / 1024))
rss=$(sed -n 's/^autoplay: mission .*, rss \([0-9]*\) MB$/\1/p' "$work/story.log" | tr '\n' ' ')
first=$(echo "$rss" | awk '{print $1}')
last=$(echo "$rss" | awk '{print $NF}')
echo "wall $wall, peak $peak_mb MB (goal <= $goal_mb MB), rss per mission: $rss"
grep -q '^autoplay: story complete' "$work/story.log" || { echo "the story is not complete"; exit 1; }
[ "$peak_mb" -le "$goal_mb" ] || { echo "peak over the goal"; exit 1; }
[ "$last" -le $((first + 20)) ] || { echo "memory grew from $first to $last MB"; exit 1; }
