#!/usr/bin/env bash
# Start-up and idle figures of the window under an Xvfb server of its own.
#   bench/window-startup.sh build/release/bench/window_startup [runs]
# Start-up: process start (just before exec) to the first frame on the window, median of the runs,
# and the peak resident memory of those runs. Idle: CPU time the window uses over 5 seconds while
# nothing changes, as a share of one core.
set -euo pipefail
program=$1
runs=${2:-21}

exec 3< <(Xvfb -displayfd 1 -screen 0 800x1000x24 -nolisten tcp 2>/dev/null)
read -r -u 3 display
export DISPLAY=":$display" SDL_VIDEODRIVER=x11
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT

"$program" --first-frame >/dev/null # warm the file cache and the font cache
times=() peaks=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    out=$("$program" --first-frame)
    frame=$(awk '/^first-frame/ {print $2}' <<<"$out")
    peaks+=("$(awk '/^peak-rss-kib/ {print $2}' <<<"$out")")
    times+=("$(((frame - start) / 1000))")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
peak=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)
echo "start-up to first frame: median $((median / 1000)).$(printf '%03d' $((median % 1000))) ms over $runs runs"
echo "peak resident memory: $((peak / 1024)).$(printf '%02d' $(((peak % 1024) * 100 / 1024))) MiB"

"$program" &
pid=$!
sleep 1 # let it draw its first frame and settle
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep 5
after=$(cpu)
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "idle: $(awk -v t=$((after - before)) -v hz="$ticks" 'BEGIN {printf "%.2f", 100 * t / hz / 5}') % of one core over 5 s"
