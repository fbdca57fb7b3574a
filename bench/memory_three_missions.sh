#!/bin/sh
# Peak resident memory of the release game windowed (1280 x 720 under Xvfb, LP_NUM_THREADS=4)
# while the autoplay bot clears the first three story missions on a fresh store: the game is
# stopped once the bot reports the third clear. Prints the bot's lines, the peak (the kernel's
# high-water mark and /usr/bin/time's figure) and exits 1 when the three were not cleared or the
# peak is over the goal.
#
#   bench/memory_three_missions.sh [build/bench/app/wildscope] [extra game options...]
set -eu
game=${1:-build/bench/app/wildscope}
[ $# -gt 0 ] && shift
goal_mb=400
missions=3

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$game" "$@"
fi
export LP_NUM_THREADS=4
work=$(mktemp -d)
timer=""
trap '[ -n "$timer" ] && kill "$timer" 2>/dev/null; rm -rf "$work"' EXIT INT TERM

echo "load at start: $(uptime)"
# The frame limit only bounds a run that never gets there: three missions take far fewer.
/usr/bin/time -v "$game" --autoplay --frames 200000 --seed 1 --prefs "$work/store.sqlite" \
  "$@" >"$work/play.log" 2>"$work/time.txt" &
timer=$!
player=""
hwm_kb=0
while kill -0 "$timer" 2>/dev/null; do
  sleep 1
  [ -n "$player" ] || player=$(pgrep -P "$timer" || true)
  if [ -n "$player" ]; then
    now=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$player/status" 2>/dev/null || true)
    [ -n "$now" ] && [ "$now" -gt "$hwm_kb" ] && hwm_kb=$now
  fi
  if [ "$(grep -c '^autoplay: mission .* cleared at' "$work/play.log" || true)" -ge "$missions" ]; then
    [ -n "$player" ] && kill -TERM "$player"
    break
  fi
done
wait "$timer" || true
timer=""
echo "load at end: $(uptime)"

grep '^autoplay:' "$work/play.log" || true
cleared=$(grep -c '^autoplay: mission .* cleared at' "$work/play.log" || true)
time_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
wall=$(sed -n 's/.*Elapsed (wall clock).*m:ss): //p' "$work/time.txt")
peak_kb=$hwm_kb
[ -n "$time_kb" ] && [ "$time_kb" -gt "$peak_kb" ] && peak_kb=$time_kb
echo "cleared $cleared missions in $wall; peak resident $((peak_kb / 1024)) MB" \
  "(VmHWM $((hwm_kb / 1024)) MB, time -v ${time_kb:-?} kB; goal <= $goal_mb MB)"
[ "$cleared" -ge "$missions" ] || { echo "fewer than $missions missions cleared"; exit 1; }
[ $((peak_kb / 1024)) -le "$goal_mb" ] || { echo "peak over the goal"; exit 1; }
