#!/usr/bin/env bash
# First frame, peak memory and idle cost of the login window against a bare SDL2 + Cairo program
# that draws the same picture, all under one Xvfb server of its own.
#   bench/window-startup.sh [BENCH_DIR] [ROUNDS] [NAME=COMMAND ...]   defaults: build/release/bench, 15
# Further programs join the same rounds: an earlier build of the login window, say, so that a change
# is measured against what it replaces under the same load.
# first_frame_probe starts the programs in interleaved rounds and reports the medians: the time
# from fork to the first frame that reaches the window's top rows, and VmHWM at that moment.
#   bare   bare_login_card: the login screen without the toolkit (the reference)
#   login  login_window: the app's login screen as the whole window
#   card   window_startup: the benchmarks' login card on the plain grouped background
# The probe's warm-up run fills the picture cache under the scratch $HOME, so the rounds time a start
# that has run before. Idle: CPU time the login window uses over 5 seconds while nothing changes, as a share of one core.
set -euo pipefail
bench=${1:-build/release/bench}
rounds=${2:-15}
shift $(($# < 2 ? $# : 2))

home=$(mktemp -d) # the login screen opens the app's database under $HOME
exec 3< <(Xvfb -displayfd 1 -noreset -br -screen 0 800x1000x24 -nolisten tcp 2>/dev/null)
read -r -u 3 display
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY=":$display" SDL_VIDEODRIVER=x11 HOME=$home

echo "load before: $(uptime)"
"$bench/first_frame_probe" --rounds "$rounds" \
    "bare=$bench/bare_login_card" "login=$bench/login_window" "card=$bench/window_startup" "$@"
echo "load after: $(uptime)"

"$bench/login_window" >/dev/null &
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
