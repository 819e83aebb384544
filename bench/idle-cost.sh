#!/usr/bin/env bash
# What the real program costs while it waits, on the software renderer under a virtual X server, beside a
# plain SDL program presenting an unchanged 800 x 600 frame at 60 Hz in the same run. CPU time is read
# from /proc (every thread of the process). Needs a build with benchmarks (the StartupChild program, the
# game and its data set: cmake --build BUILD --target pellacord standin-data StartupChild), Xvfb and xdotool.
#   bench/idle-cost.sh BUILD_DIR [SECONDS]
# Prints, each a share of one core over SECONDS (10 by default):
#   start        CPU and wall seconds from launch until the loading screen's click was taken, peak resident
#                memory, and the folders opened for reading until then (strace)
#   waiting      the loading screen left waiting for the click
#   menu         the main menu left alone, and the peak resident memory over the start, the wait and the menu
#   intro        a first start's first level opening: the name dialog answered, its intro scene waiting
#   level        that level in play, the chains rolling (the intro and the map's way in clicked through), and
#                the peak resident memory over that first start and the level
#   anchor       the plain SDL program
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-10}
game=$build/pellacord
child=$build/bench/StartupChild/StartupChild
for tool in Xvfb xdotool strace; do command -v $tool > /dev/null || { echo "$tool is missing" >&2; exit 77; }; done
work=$(mktemp -d)
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display PELLACORD_DATA=$build/Data LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# User and system ticks of a process, all its threads.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
# The share of one core process $1 uses over $2 seconds.
share() {
  local before after
  before=$(ticks "$1")
  sleep "$2"
  after=$(ticks "$1")
  awk -v a="$before" -v b="$after" -v s="$2" -v hz="$hz" 'BEGIN { printf "%.3f", (b - a) / hz / s }'
}
# The peak resident memory of process $1 so far, in MiB.
peak() { awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
window() { xdotool search --sync --onlyvisible --class pellacord 2> /dev/null | head -1 || true; }
click_middle() { click_at 400 300; }
# A press and release at $1, $2 in the window, held apart as a player's are.
click_at() {
  local w
  w=$(window)
  xdotool mousemove --window "$w" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
# Waits until the game's log says the loading screen takes its click (under the demo trace).
wait_ready() {
  for _ in $(seq 1 600); do
    grep -q "^loading done: update" "$1" 2> /dev/null && return 0
    sleep 0.05
  done
  echo "the loading screen never became ready" >&2
  exit 1
}

# A per-user folder with one player who has played: the start goes to the menu.
seeded=$work/seeded
mkdir -p "$seeded"
XDG_DATA_HOME=$seeded SDL_VIDEODRIVER=offscreen "$child" seed > /dev/null

# The start, the wait for the click and the menu.
home=$work/menu
cp -r "$seeded" "$home"
start=$(date +%s.%N)
# The filter stops the game only at the calls traced: stopped at every call, its renderer threads' waits
# made the start, the wait and the menu cost about twice what they do.
XDG_DATA_HOME=$home PELLACORD_DEMO_TRACE=1 strace -f -qq --seccomp-bpf -e trace=openat -o "$work/strace" \
  "$game" > "$work/menu.log" 2>&1 &
tracer=$!
sleep 0.5
pid=$(pgrep -n -P $tracer || true)
wait_ready "$work/menu.log"
ready=$(date +%s.%N)
cpu=$(awk -v t="$(ticks "$pid")" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }')
folders=$(grep -c O_DIRECTORY "$work/strace" || true)
rss=$(peak "$pid")
echo "start: cpu ${cpu}s wall $(awk -v a="$start" -v b="$ready" 'BEGIN { printf "%.2f", b - a }')s peak ${rss}MiB folders opened $folders (under strace)"
echo "waiting: $(share "$pid" "$seconds")"
click_middle
sleep 3
echo "menu: $(share "$pid" "$seconds") peak $(peak "$pid")MiB"
kill "$pid" 2> /dev/null || true
wait $tracer 2> /dev/null || true

# A first start: the name dialog, then the first level in play.
home=$work/first
mkdir -p "$home"
XDG_DATA_HOME=$home PELLACORD_DEMO_TRACE=1 "$game" > "$work/first.log" 2>&1 &
pid=$!
wait_ready "$work/first.log"
click_middle
sleep 2
xdotool type --delay 50 Tester
xdotool key Return
sleep 8
echo "intro: $(share "$pid" "$seconds")"
# The intro's clicks (the first finishes its text, the second ends it), then the map's way into the first
# zone.
click_at 300 200
sleep 2
click_at 300 200
sleep 3
click_at 648 343
sleep 8
echo "level: $(share "$pid" "$seconds") peak $(peak "$pid")MiB"
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true

"$child" present60 > /dev/null 2>&1 &
pid=$!
sleep 2
echo "anchor: $(share "$pid" "$seconds")"
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
