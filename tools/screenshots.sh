#!/usr/bin/env bash
# Takes the README's screenshots from outside the program. For each picture the end-to-end recorder makes a
# short demo that ends without a close on the screen to show; the real program replays it on a virtual X
# server; playback then holds at the demo's last update, so once two grabs of the screen a second apart are
# equal one of them is kept, cut to the game's window.
#
#   tools/screenshots.sh [--check] BUILD_DIR [PICTURE...]
#
# PICTURE: level ("jungle1" in play, chains rolling, a shot in flight), main-menu (the menu greeting
# "Tester") and boss-intro (the "BOSS BATTLE" banner coming in over the jungle boss's picture, after
# "jungle10" is won); all three when none is named. The menu's rooms, named only: credits (the roll under
# way with its hint and return button), temple (the statistics temple's first page) and challenge (cup 1
# of the challenge selector), each for a player with an adventure past zone 1. Writes
# docs/screenshots/PICTURE.png, or with --check
# BUILD_DIR/screenshots/PICTURE.png (CTest's run, which keeps the capture road tested). BUILD_DIR needs the
# targets GameRecorder (a build with tests), pellacord and standin-data. Exit status: 0 done, 1 failed,
# 2 wrong use, 77 (--check only) skipped because xvfb-run or the grab tools are missing and CI is not set.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
# The window's size on a software renderer, which the virtual server's GL is. The shell places the window
# at (64, 64) and a click on a window the screen cannot hold whole is lost, so the screen is larger and the
# grab is cut to the window.
width=800
height=600
screen=1024x768
# Time limits, in seconds: one recording, the whole capture of one picture, the wait for a still screen.
record_limit=240
picture_limit=600
still_limit=240
# A picture whose demo plays a level out runs in real time twice (recording, then replay): a minute or two
# each, more on a loaded machine.
played_record_limit=400
played_picture_limit=1000
played_still_limit=400

usage() {
  echo "usage: $0 [--check] BUILD_DIR [level|main-menu|boss-intro|credits|temple|challenge]..." >&2
  exit 2
}

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

# ---- Inside the virtual X server: one picture --------------------------------------------------------

# The demo's length in updates, from its header: magic, version, seed, version text, markers, length.
demo_updates() {
  local file=$1 text_length marker_length
  text_length=$(od -An -tu2 -j12 -N2 "$file" | tr -d ' ')
  marker_length=$(od -An -tu4 -j$((14 + text_length)) -N4 "$file" | tr -d ' ')
  od -An -tu4 -j$((18 + text_length + marker_length)) -N4 "$file" | tr -d ' '
}

# Runs the recorder on a per-user folder: SCENARIO HOME DATA [options].
record() {
  local scenario=$1 home=$2 data=$3
  shift 3
  local status=0
  XDG_DATA_HOME=$home PELLACORD_DATA=$data timeout -k 10 "$record_limit" \
    "$recorder" "$scenario" "$@" > "$work/$scenario.out" 2> "$work/$scenario.err" || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$work/$scenario.err" >&2
    case "$status" in
      124 | 137) fail "the recorder's scenario $scenario took longer than $record_limit s" ;;
      3) fail "the recorder's scenario $scenario got stuck (its output: $work/$scenario.out)" ;;
      *) fail "the recorder's scenario $scenario ended with status $status" ;;
    esac
  fi
}

replay_pid=
stop_replay() {
  [ -n "$replay_pid" ] || return 0
  if kill -0 "$replay_pid" 2> /dev/null; then
    kill -TERM "$replay_pid" 2> /dev/null || true
    local waited=0
    while kill -0 "$replay_pid" 2> /dev/null && [ "$waited" -lt 20 ]; do
      sleep 0.5
      waited=$((waited + 1))
    done
    kill -KILL "$replay_pid" 2> /dev/null || true
  fi
  wait "$replay_pid" 2> /dev/null || true
  replay_pid=
}

# Grabs the screen as a portable pixmap.
grab() {
  xwd -root -silent | xwdtopnm 2> /dev/null > "$1"
}

# The game window's place on the screen, "X Y", from its line in the window tree
# ("Pellacord ...": (...)  800x600+64+64  +64+64).
window_place() {
  xwininfo -root -tree 2> /dev/null | grep '"Pellacord' | grep " ${width}x${height}+" | tail -n 1 |
    sed -n 's/.*  *+\(-*[0-9]*\)+\(-*[0-9]*\) *$/\1 \2/p'
}

# One colour only (or nothing read): not a picture of the game.
uniform() {
  local colours
  colours=$(ppmhist -noheader < "$1" 2> /dev/null | wc -l) || colours=0
  [ "$colours" -lt 2 ]
}

capture_inside() {
  local picture=$1 out=$2
  local data_record=$work/data-record data_replay=$work/data-replay
  local home=$work/home replay_home=$work/replay-home demo=$work/$picture.dmo
  cp -R "$build/Data" "$data_record" || fail "cannot copy $build/Data"
  cp -R "$build/Data" "$data_replay" || fail "cannot copy $build/Data"
  mkdir -p "$home"
  # The program that replays the demo: the game itself, or the recorder for a script that calls into it.
  local replayer=("$program")
  case "$picture" in
    main-menu)
      # The menu greets the last player: a first start names "Tester", the recorded start shows the menu.
      record first-start "$home" "$data_record"
      cp -R "$home" "$replay_home" || fail "cannot copy the per-user folder"
      record shot-menu "$home" "$data_record" -record "-demofile=$demo"
      ;;
    level)
      cp -R "$home" "$replay_home" || fail "cannot copy the per-user folder"
      record shot-level "$home" "$data_record" -record "-demofile=$demo"
      ;;
    boss-intro)
      # The intro follows a zone's tenth level: the recorder writes a player standing at "jungle10", whose
      # recorded start plays it out into the intro.
      record_limit=$played_record_limit
      still_limit=$played_still_limit
      record boss-road-home "$home" "$data_record"
      cp -R "$home" "$replay_home" || fail "cannot copy the per-user folder"
      record shot-boss-intro "$home" "$data_record" -record "-demofile=$demo"
      ;;
    # The menu's rooms: a first start names "Tester", who is then given an adventure past zone 1.
    credits | temple | challenge)
      record first-start "$home" "$data_record"
      record rooms-home "$home" "$data_record"
      cp -R "$home" "$replay_home" || fail "cannot copy the per-user folder"
      record "shot-$picture" "$home" "$data_record" -record "-demofile=$demo"
      # No menu button opens the credits: their script calls into the game, so it replays too.
      if [ "$picture" = credits ]; then replayer=("$recorder" shot-credits); fi
      ;;
  esac
  [ -s "$demo" ] || fail "the recorder wrote no demo for $picture"
  local updates
  updates=$(demo_updates "$demo")
  [[ "$updates" =~ ^[0-9]+$ ]] || fail "cannot read the length of $demo"

  # With the demo trace on, the replay says when it has used up the demo and holds at its last update.
  XDG_DATA_HOME=$replay_home PELLACORD_DATA=$data_replay PELLACORD_DEMO_TRACE=1 "${replayer[@]}" -play \
    "-demofile=$demo" > "$work/replay.out" 2> "$work/replay.err" &
  replay_pid=$!

  local start=$SECONDS last=$work/grab-a.ppm next=$work/grab-b.ppm kept=
  rm -f "$last"
  while [ $((SECONDS - start)) -lt "$still_limit" ]; do
    sleep 1
    if ! kill -0 "$replay_pid" 2> /dev/null; then
      local status=0
      wait "$replay_pid" || status=$?
      replay_pid=
      cat "$work/replay.err" >&2
      fail "the replay of $picture ended (status $status) instead of holding at its last update"
    fi
    # Before the demo's end the screen may hold still (a slow load) without being the picture.
    grep -q '^demo held: update [0-9]*$' "$work/replay.err" || continue
    grab "$next" || fail "cannot grab the screen (xwd, xwdtopnm)"
    if [ -s "$last" ] && cmp -s "$last" "$next" && ! uniform "$next"; then
      kept=$next
      break
    fi
    mv -f "$next" "$last"
  done
  local place
  place=$(window_place)
  stop_replay
  [ -n "$kept" ] || fail "the screen of $picture did not hold still within $still_limit s"
  [ -n "$place" ] || fail "no ${width}x${height} game window on the screen"
  local window=$work/window.ppm
  pamcut -left "${place% *}" -top "${place#* }" -width "$width" -height "$height" < "$kept" \
    > "$window" 2> "$work/pamcut.err" || fail "the window at ${place/ /,} is not on the screen"
  uniform "$window" && fail "the $picture grab is one colour"
  if grep -q "Invalid demo file." "$work/replay.err"; then
    fail "the replay of $picture reports an invalid demo"
  fi

  local size
  size=$(pnmfile < "$window" | sed -n 's/.* \([0-9]*\) by \([0-9]*\).*/\1x\2/p')
  [ "$size" = "${width}x${height}" ] || fail "the $picture grab is $size, not ${width}x${height}"
  # Written beside its place and renamed, so a failed run leaves the old picture whole.
  local temp
  temp=$(mktemp "$out.XXXXXX") || fail "cannot write beside $out"
  if ! pamdepth 255 < "$window" | pnmtopng > "$temp" 2> "$work/pnmtopng.err" || [ ! -s "$temp" ]; then
    rm -f "$temp"
    cat "$work/pnmtopng.err" >&2
    fail "cannot write $out"
  fi
  chmod 644 "$temp"
  mv -f "$temp" "$out" || {
    rm -f "$temp"
    fail "cannot rename the picture to $out"
  }
  echo "screenshots: $out ($size, $updates updates)"
}

if [ "${1:-}" = "--inside-xvfb" ]; then
  [ $# -eq 5 ] || usage
  picture=$2
  out=$3
  build=$4
  work=$5
  recorder=$build/tests/Corvane/EndToEnd/GameRecorder
  program=$build/pellacord
  trap stop_replay EXIT
  capture_inside "$picture" "$out"
  exit 0
fi

# ---- Outside: arguments, tools, one virtual server per picture -----------------------------------------

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
[ $# -ge 1 ] || usage
[ -d "$1" ] || fail "no build folder $1"
build=$(cd "$1" && pwd)
shift
pictures=("$@")
[ ${#pictures[@]} -gt 0 ] || pictures=(level main-menu boss-intro)
for picture in "${pictures[@]}"; do
  case "$picture" in
    level | main-menu | boss-intro | credits | temple | challenge) ;;
    *) usage ;;
  esac
done

missing=()
for tool in xvfb-run xwd xwininfo xwdtopnm pamcut pamdepth pnmtopng pnmfile ppmhist timeout od; do
  command -v "$tool" > /dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  message="missing ${missing[*]}: tools/install-deps.sh installs them (xvfb, xauth, x11-apps, x11-utils, netpbm)"
  if [ "$check" -eq 1 ] && [ -z "${CI:-}" ]; then
    echo "screenshots: $message; skipped" >&2
    exit 77
  fi
  fail "$message"
fi
for file in "$build/tests/Corvane/EndToEnd/GameRecorder" "$build/pellacord" "$build/Data/levels/levels.xml"; do
  [ -e "$file" ] || fail "$file is missing: cmake --build $build --target GameRecorder pellacord standin-data"
done

if [ "$check" -eq 1 ]; then
  dest=$build/screenshots
else
  dest=$root/docs/screenshots
fi
mkdir -p "$dest" || fail "cannot make $dest"

work_root=$(mktemp -d "${TMPDIR:-/tmp}/pellacord-screenshots.XXXXXX") || fail "cannot make a work folder"
# When a picture fails the runs' output is kept (the data set copies are not).
trap 'if [ "$?" -eq 0 ]; then rm -rf "$work_root"; else rm -rf "$work_root"/*/data-*; fi' EXIT
# The host's desktop libraries keep a few allocations until exit; only those are suppressed.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/tests/FaynAppFramework/EndToEnd/lsan.supp"
for picture in "${pictures[@]}"; do
  work=$work_root/$picture
  mkdir -p "$work"
  status=0
  limit=$picture_limit
  [ "$picture" = boss-intro ] && limit=$played_picture_limit
  timeout -k 20 "$limit" xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" \
    env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 \
    "$here/screenshots.sh" --inside-xvfb "$picture" "$dest/$picture.png" "$build" "$work" || status=$?
  case "$status" in
    0) ;;
    124 | 137) fail "$picture: no picture within $limit s" ;;
    *) fail "$picture: no picture (see above)" ;;
  esac
done
