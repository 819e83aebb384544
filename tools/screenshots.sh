#!/usr/bin/env bash
# Takes the gallery's screenshots from outside the program. For each picture the end-to-end recorder makes
# a short demo that ends without a close on the screen to show; the real program replays the demo on a
# virtual X server; playback then holds at the demo's last update, so once the replay has said it holds
# (under the demo trace) and two grabs of the screen a second apart are equal, the window is cut out,
# checked and written.
#
#   tools/screenshots.sh [--check] [--jobs=N] [--homes-from=DIR] BUILD_DIR [PICTURE...]
#   tools/screenshots.sh --make-homes=DIR [--jobs=N] BUILD_DIR [KIND...]
#   tools/screenshots.sh --home-kinds
#
# PICTURE: loading, name-dialog, intro, main-menu, user-dialog, options, help, map, level, explosion, fps,
# console, transition, stats, checkpoint, boss-intro, boss-death, boss-tiger, challenge, flare, temple, credits,
# game-over, skull, power-burst, boss-doctor, boss-skeleton, boss-mosquito, boss-volcano, boss-stonehead,
# boss-lame, fake-credits, darkfrog-cutscene, boss-darkfrog, boss-darkfrog-close, adventure-win, boss-squid,
# boss-squid-ink, credits-photos, challenge-level (docs/screenshots/README.md says what each shows); every
# one when none is named (those of named_only_pictures only when named). Each runs on its own virtual X
# server, N at once (1 by default); a per-user folder that several start from is made once. Writes
# docs/screenshots/PICTURE.png, or with --check BUILD_DIR/screenshots/PICTURE.png (CTest's runs, which keep
# the capture road tested). A picture is
# written only when it passes its checks: not blank (more than a few colours, no colour on more than 90 %
# of it), for the level the six ball colours on the board (and for the explosion, the burst's fragments
# of its colour round the point the recording noted), for the console the red tint over the level with
# its text, for the intro its canopy and ripples, for the skull
# its bone, for the flare the trophy's flare and for the power burst its glow and the bomb's orange
# explosion, for the tiki its wooden head and yellow legs, for the fake credits their curtain and letters,
# for the squid's ink its cloud over the inked frog;
# a failed one leaves docs/ as it was and no --check output. Every recording and replay names the pictures it
# draws (the game's test switch PELLACORD_DRAWN_IMAGES) and fails when one is a labelled placeholder of the
# stand-in set (the list BUILD_DIR/Data-placeholders.txt). BUILD_DIR needs the targets GameRecorder (a build
# with tests), pellacord and standin-data. Recordings and replays run unpaced (the game's test switch PELLACORD_UNPACED, a frame drawn
# every 50 updates and where an update is held), as fast as the machine allows; PELLACORD_UNPACED=0 in the
# environment runs them at the clock's pace. --make-homes=DIR only makes the per-user folders KIND (every
# kind the pictures start from when none is named) into DIR, each made afresh; --homes-from=DIR takes the
# folders DIR holds instead of making them (CTest makes them once for all its entries). Exit status: 0
# done, 1 failed, 2 wrong use, 77 (--check or --make-homes only) skipped because xvfb-run or the grab
# tools are missing and CI is not set. --home-kinds prints each picture with the kind of per-user folder it
# starts from ("empty" for none), a line each.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
# The window's size on a software renderer, which the virtual server's GL is. The shell places the window
# at (64, 64) and a click on a window the screen cannot hold whole is lost, so the screen is larger and the
# grab is cut to the window; a window takes at most three quarters of the screen's height, so the screen is
# at least 800 pixels tall for the window to show the game at its own size.
width=800
height=600
screen=1280x1024
# Updates between drawn frames of an unpaced run; 0 runs at the clock's pace.
unpaced=${PELLACORD_UNPACED:-50}
# Time limits, in seconds: one recording, the whole capture of one picture, the wait for a still screen.
record_limit=240
picture_limit=900
still_limit=420
# A picture whose demo plays a level out runs in real time twice (recording, then replay): a minute or two
# each, more on a loaded machine.
played_record_limit=400
played_picture_limit=1400
played_still_limit=600

# Every picture, in the gallery's order.
all_pictures=(loading name-dialog intro main-menu user-dialog options help map level explosion fps console
  transition stats checkpoint boss-intro boss-death boss-tiger challenge flare temple credits game-over skull
  power-burst
  # The bosses of zones 2 to 4 and the final zone's volcano
  boss-doctor boss-skeleton boss-mosquito boss-volcano
  # The final zone's stone head, chicken-legged tiki and its fake credits
  boss-stonehead boss-lame fake-credits
  # The final zone's dark frog and the adventure's end
  darkfrog-cutscene boss-darkfrog boss-darkfrog-close adventure-win
  # The squid, zone 5's boss, and its ink on the frog
  boss-squid boss-squid-ink
  # The credits' framed pictures and a challenge level in play
  credits-photos challenge-level)
# Pictures taken only when named, whose demo does not yet reliably find its moment.
named_only_pictures=()

usage() {
  local IFS='|'
  echo "usage: $0 [--check] [--jobs=N] [--homes-from=DIR] BUILD_DIR [${all_pictures[*]}]..." >&2
  echo "       $0 --make-homes=DIR [--jobs=N] BUILD_DIR [KIND]..." >&2
  exit 2
}

# Pictures whose demo plays a level out (or waits for one to be lost).
played() {
  case "$1" in
    transition | stats | boss-intro | boss-death | boss-tiger | game-over | skull | power-burst) return 0 ;;
    boss-doctor | boss-skeleton | boss-mosquito | boss-stonehead | boss-volcano) return 0 ;;
    boss-lame | fake-credits) return 0 ;;
    darkfrog-cutscene | boss-darkfrog | boss-darkfrog-close | adventure-win) return 0 ;;
    boss-squid | boss-squid-ink) return 0 ;;
    *) return 1 ;;
  esac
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

# Fails when a run's standard error (PELLACORD_DRAWN_IMAGES) names a picture that the stand-in set draws as
# a labelled placeholder (the list the tool leaves beside the set): WHAT ERRORS.
check_drawn() {
  local what=$1 errors=$2 list=$build/Data-placeholders.txt drawn
  [ -f "$list" ] || fail "$list is missing: the stand-in tool writes it beside the data set"
  drawn=$(sed -n 's/^drawn image: //p' "$errors" | sort -u | comm -12 - <(sort -u "$list") | tr '\n' ' ')
  [ -z "$drawn" ] || fail "$what drew labelled placeholders: $drawn"
}

# Runs the recorder on a per-user folder: SCENARIO HOME DATA [options].
record() {
  local scenario=$1 home=$2 data=$3
  shift 3
  local status=0
  XDG_DATA_HOME=$home PELLACORD_DATA=$data PELLACORD_UNPACED=$unpaced PELLACORD_DRAWN_IMAGES=1 \
    timeout -k 10 "$record_limit" "$recorder" "$scenario" "$@" > "$work/$scenario.out" 2> "$work/$scenario.err" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    cat "$work/$scenario.err" >&2
    case "$status" in
      124 | 137) fail "the recorder's scenario $scenario took longer than $record_limit s" ;;
      3) fail "the recorder's scenario $scenario got stuck (its output: $work/$scenario.out)" ;;
      *) fail "the recorder's scenario $scenario ended with status $status" ;;
    esac
  fi
  check_drawn "the recorder's scenario $scenario" "$work/$scenario.err"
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

# A blank picture: a few colours at most, or one colour on more than 90 % of it (or on more than the
# share given as the second argument, in per cent). Says why on standard output.
blank() {
  ppmhist -noheader < "$1" 2> /dev/null | awk -v most="${2:-90}" '
    { ++colours; total += $5; if ($5 > top) top = $5 }
    END {
      if (colours <= 8) { printf "%d colours\n", colours; exit 0 }
      if (top * 100 > total * most) { printf "one colour on %d %%\n", int(top * 100 / total); exit 0 }
      exit 1
    }'
}

# The six ball colours (blue, yellow, red, green, purple, white) on the picture: at least 150 pixels of each
# hue (white: nearly grey and bright). Shading and art may change; these hues stay. Prints the counts, and
# the colours missing when some are.
ball_colours() {
  ppmhist -noheader < "$1" 2> /dev/null | awk '
    {
      r = $1 / 255; g = $2 / 255; b = $3 / 255; n = $5
      max = r; if (g > max) max = g; if (b > max) max = b
      min = r; if (g < min) min = g; if (b < min) min = b
      d = max - min
      if (max > 0.85 && d < 0.12) { count["white"] += n; next }
      if (max < 0.3 || d / max < 0.45) next
      if (max == r) h = 60 * (g - b) / d
      else if (max == g) h = 60 * (b - r) / d + 120
      else h = 60 * (r - g) / d + 240
      if (h < 0) h += 360
      if (h < 15 || h >= 340) count["red"] += n
      else if (h >= 45 && h < 70) count["yellow"] += n
      else if (h >= 90 && h < 160) count["green"] += n
      else if (h >= 200 && h < 250) count["blue"] += n
      else if (h >= 265 && h < 320) count["purple"] += n
    }
    END {
      split("blue yellow red green purple white", names, " ")
      missing = ""
      for (i = 1; i <= 6; ++i) {
        printf "%s %d%s", names[i], count[names[i]], i < 6 ? ", " : "\n"
        if (count[names[i]] < 150) missing = missing " " names[i]
      }
      if (missing != "") { print "missing:" missing; exit 1 }
    }'
}

# The frame-rate box in the bottom-right corner, 6 pixels from the edges: its two lines of white text on
# black (about 90 x 30 pixels) fill most of the 94 x 34 patch there. The grab's channels may be 16-bit:
# they are brought to 8 first. Prints the counts.
frame_rate_box() {
  pamcut -left $((width - 100)) -top $((height - 40)) -width 94 -height 34 < "$1" 2> /dev/null |
    pamdepth 255 2> /dev/null | ppmhist -noheader 2> /dev/null | awk '
      $1 == 0 && $2 == 0 && $3 == 0 { black += $5 }
      $1 >= 240 && $2 >= 240 && $3 >= 240 { white += $5 }
      END {
        printf "black %d, white %d\n", black, white
        exit !(black > 1500 && white > 30)
      }'
}

# The developer console over the level: most of the picture the level under a red tint at alpha 200 (red
# at least 190, green and blue at most 70, in many shades as the level shows through), with the console's
# white text and yellow command names on it. Prints the counts.
console_tint() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk '
    { total += $5 }
    $1 >= 190 && $2 <= 70 && $3 <= 70 { tinted += $5; ++shades }
    $1 >= 230 && $2 >= 230 && $3 >= 230 { white += $5 }
    $1 >= 230 && $2 >= 200 && $3 <= 90 { yellow += $5 }
    END {
      printf "tinted %d %% in %d shades, white %d, yellow %d\n", int(tinted * 100 / total), shades, white, yellow
      exit !(tinted * 10 > total * 7 && shades > 20 && white > 200 && yellow > 100)
    }'
}

# The burst's fragments round the point the recording noted: PICTURE NOTES. The recording notes "burst
# colour C at X Y" (C the ball colour: 0 blue, 1 yellow or 4 purple, the colours nothing else on that
# level shows) once nothing else of that colour lies near the point. The fragments are drawn additively in the stand-in layer's colour, so their cores are at least as
# bright as that colour in every channel, whatever lies under them. Counts such pixels within 100 px of
# the point that are not grey (the balls' highlights and the frog's eyes are white); prints the count and
# fails below 150.
burst_fragments() {
  local line colour x y
  line=$(grep -m1 '^note: burst colour [014] at -*[0-9]* -*[0-9]*$' "$2") || {
    echo "no burst noted"
    return 1
  }
  read -r colour x y <<< "$(awk '{ print $4, $6, $7 }' <<< "$line")"
  pamdepth 255 < "$1" 2> /dev/null | pnmtoplainpnm 2> /dev/null | tr -s " \n" "\n\n" | awk -v colour="$colour" \
    -v cx="$x" -v cy="$y" '
    BEGIN {
      split("32 96 240|240 208 32|224 32 32|32 192 64|160 48 208", layers, "|")
      split(layers[colour + 1], c, " ")
    }
    $0 == "" { next }
    { ++k }
    k == 2 { width = $1; next }
    k <= 4 { next }
    {
      channel[(k - 5) % 3] = $1
      if ((k - 5) % 3 != 2) next
      p = int((k - 5) / 3); x = p % width; y = int(p / width)
      if ((x - cx) ^ 2 + (y - cy) ^ 2 > 100 * 100) next
      r = channel[0]; g = channel[1]; b = channel[2]
      min = r; if (g < min) min = g; if (b < min) min = b
      max = r; if (g > max) max = g; if (b > max) max = b
      if (r >= c[1] * 0.9 && g >= c[2] * 0.9 && b >= c[3] * 0.9 && max - min >= 20) ++count
    }
    END { printf "burst colour %d at %d %d: %d fragment pixels\n", colour, cx, cy, count; exit count < 150 }'
}

# The risen skull's bone on the picture: at least 5000 pixels of bright, warm off-white, well over the
# 2000 or so that the small skulls of the holes show on the level alone. Prints the count; fails below it.
skull_bone() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk '
    $1 >= 215 && $2 >= 205 && $3 >= 180 && $1 - $3 >= 10 && $1 - $3 <= 40 { bone += $5 }
    END { printf "bone %d\n", bone; exit bone < 5000 }'
}

# A bomb's burst on the picture: pixels of the additive glow, bright and washed towards white (every
# channel at least 200, not all equal), which the shaded balls and the level's art show only in small
# highlights (some 430 pixels on the level alone, 1300 with a burst). Prints the count; fails below 900.
burst_glow() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk -v least=900 '
    $1 >= 200 && $2 >= 200 && $3 >= 200 && !($1 == $2 && $2 == $3) { glow += $5 }
    END { printf "glow %d\n", glow; exit glow < least }'
}

# The bomb's explosion on the picture: pixels of its flames and glowing cloud ring, a saturated orange
# (red at least 220, green 90 to 200 and well below red, little blue), which the level's red ground and
# balls leave at a few hundred. Prints the count; fails below 5000.
bomb_cloud() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk -v least=5000 '
    $1 >= 220 && $2 >= 90 && $2 <= 200 && $3 <= 90 && $1 - $2 >= 50 { cloud += $5 }
    END { printf "cloud %d\n", cloud; exit cloud < least }'
}

# Cup 1's trophy flare in the night sky above the trophy (between the two columns of levels, over the
# trophy's top): at least 150 pixels of its bright warm tint, where the sky alone has none. Prints the count.
trophy_flare() {
  pamcut -left 280 -top 90 -width 240 -height 150 < "$1" 2> /dev/null | pamdepth 255 2> /dev/null |
    ppmhist -noheader 2> /dev/null | awk '
      $1 >= 200 && $2 >= 160 && $1 - $3 >= 40 { flare += $5 }
      END { printf "flare %d\n", flare; exit flare < 150 }'
}

# The dark frog's pictures, counted by colour: its dark purple body (blue above green by 20 and red above
# green by 10, red at most 160), the molten orange of a lava ball and its trail (red at least 220, green 90
# to 200 and well below red, little blue), white (every channel at least 230) and warm yellow (red at
# least 220, green at least 190, blue at most 120). PICTURE KIND: "fight" needs the body (5000) and a lava
# ball in flight (120 orange pixels: the chains' balls show a few dozen at most); "cutscene" the double's
# and the frog's purple (5000) under the white lines the portrait speaks (3000); "win" the win screen's
# yellow titles and tally (3000). Prints the counts.
dark_frog_colours() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk -v kind="$2" '
    $3 >= $2 + 20 && $1 >= $2 + 10 && $1 <= 160 && $3 >= 40 && $3 <= 200 { purple += $5 }
    $1 >= 220 && $2 >= 90 && $2 <= 200 && $3 <= 90 && $1 - $2 >= 50 { orange += $5 }
    $1 >= 230 && $2 >= 230 && $3 >= 230 { white += $5 }
    $1 >= 220 && $2 >= 190 && $3 <= 120 { yellow += $5 }
    END {
      printf "purple %d, orange %d, white %d, yellow %d\n", purple, orange, white, yellow
      if (kind == "fight") exit !(purple >= 5000 && orange >= 120)
      if (kind == "cutscene") exit !(purple >= 5000 && white >= 3000)
      exit !(yellow >= 3000)
    }'
}

# The opening screen's effects: the canopy's shadows darkening the jungle above the shore (at least 1500
# pixels of green darker than the jungle's own ground) and the ripples' light on the water below it (at
# least 40 pixels far lighter than the water). Prints the counts.
intro_effects() {
  local canopy ripples
  canopy=$(pamdepth 255 < "$1" 2> /dev/null | pamcut -top 0 -height 320 2> /dev/null | ppmhist -noheader 2> /dev/null |
    awk '$2 < 98 && $2 > $1 + 20 && $2 > $3 + 20 { n += $5 } END { print n + 0 }')
  ripples=$(pamdepth 255 < "$1" 2> /dev/null | pamcut -top 360 -height 240 2> /dev/null | ppmhist -noheader 2> /dev/null |
    awk '$2 >= 170 && $3 >= 215 && $1 < 230 { n += $5 } END { print n + 0 }')
  echo "canopy shadow $canopy, ripple light $ripples"
  [ "$canopy" -ge 1500 ] && [ "$ripples" -ge 40 ]
}

# The chicken-legged tiki on the picture: its carved wooden head (at least 8000 pixels of the wood's brown,
# which the level's own art shows at some 3800) and its yellow chicken legs (at least 800 pixels, where the
# yellow balls of four chains give some 130). Prints the counts.
lame_tiki() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk '
    $1 >= 110 && $1 <= 150 && $2 >= 66 && $2 <= 100 && $3 >= 24 && $3 <= 54 && $1 - $3 >= 70 { wood += $5 }
    $1 >= 225 && $2 >= 175 && $2 <= 210 && $3 <= 70 { legs += $5 }
    END { printf "wood %d, legs %d\n", wood, legs; exit !(wood >= 8000 && legs >= 800) }'
}

# The fake credits on the picture: the dark red curtain behind the names on at least a fifth of it (the
# planks cover the rest; a level or the end credits show none), and the pale yellow of GAME OVER, YOU WIN and
# the names on at least 5000 pixels (a level or the end credits show under 2000 such pixels). Prints the
# counts.
fake_credits() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk '
    { total += $5 }
    $1 >= 40 && $1 <= 160 && $2 <= 30 && $3 <= 12 && $1 >= 3 * $2 + 30 { curtain += $5 }
    $1 >= 230 && $2 >= 200 && $3 >= 80 && $3 <= 170 && $1 - $3 >= 80 { letters += $5 }
    END {
      printf "curtain %d %%, letters %d\n", int(curtain * 100 / total), letters
      exit !(curtain * 5 >= total && letters >= 5000)
    }'
}

# The squid's ink cloud over the frog it inked, on the close-up round the frog: at least 25000 pixels of the
# cloud's near-black (no channel above 30), where the inked frog alone, its outline and the grotto's dark
# ground give some 15000. Prints the count.
ink_cloud() {
  pamdepth 255 < "$1" 2> /dev/null | ppmhist -noheader 2> /dev/null | awk -v least=25000 '
    $1 <= 30 && $2 <= 30 && $3 <= 30 { ink += $5 }
    END { printf "ink %d\n", ink; exit ink < least }'
}

# The close-ups, cut round a place their recording notes as "note: WORDS at X Y": WORDS|LEFT|TOP, the
# place's distance from the cut's left and top edges; nothing for a picture of the whole window.
close_up() {
  case "$1" in
    boss-darkfrog-close) echo "dark frog|200|120" ;;
    boss-squid-ink) echo "inked frog|200|150" ;;
  esac
}

# The per-user folder a picture starts from: the menu greets the last player, so a returning player's
# screens start from a first start's (first-start); the menu's rooms from a player past zone 1 (rooms,
# first-start then rooms-home), the flare from the same player with challenge cup 1 complete (cup,
# first-start then cup-home); the played screens from a player the recorder writes at their level; the
# first start's own screens from nothing (empty).
home_kind() {
  case "$1" in
    loading | name-dialog | intro) echo empty ;;
    main-menu | user-dialog | options | help) echo first-start ;;
    credits | credits-photos | temple | challenge | challenge-level) echo rooms ;;
    flare) echo cup ;;
    map | level | explosion | fps | console | skull | power-burst) echo level-home ;;
    transition | stats | boss-intro) echo boss-road-home ;;
    boss-death | boss-tiger) echo boss1-home ;;
    boss-doctor) echo boss2-home ;;
    boss-skeleton) echo boss3-home ;;
    boss-mosquito) echo boss4-home ;;
    boss-squid | boss-squid-ink) echo boss5-home ;;
    boss-stonehead | boss-volcano) echo boss6part3-home ;;
    boss-lame | fake-credits) echo boss6part2-home ;;
    darkfrog-cutscene) echo boss6part3-home ;;
    boss-darkfrog | boss-darkfrog-close | adventure-win) echo boss6part4-home ;;
    checkpoint) echo checkpoint-home ;;
    game-over) echo last-life-home ;;
  esac
}

# Makes the per-user folder KIND into HOME (which must not exist), made beside it and renamed.
make_home() {
  local kind=$1 made=$2 data=$work/data-record
  local making=$made.making
  cp -R "$build/Data" "$data" || fail "cannot copy $build/Data"
  # A run cut off while making it leaves its half-made folder behind.
  rm -rf "$making"
  mkdir -p "$making" || fail "cannot make $making"
  case "$kind" in
    empty) ;;
    first-start) record first-start "$making" "$data" ;;
    rooms | cup)
      record first-start "$making" "$data"
      record "$kind-home" "$making" "$data"
      ;;
    *) record "$kind" "$making" "$data" ;;
  esac
  mv "$making" "$made" || fail "cannot keep the per-user folder $kind"
}

# Cuts the game's window out of a grab of the screen: GRAB OUT. False when no window of the game's size is
# on the screen or it does not lie whole on it.
cut_window() {
  local place
  place=$(window_place)
  [ -n "$place" ] || return 1
  pamcut -left "${place% *}" -top "${place#* }" -width "$width" -height "$height" < "$1" \
    > "$2" 2> "$work/pamcut.err"
}

capture_inside() {
  local picture=$1 out=$2
  local data_record=$work/data-record data_replay=$work/data-replay
  local home=$work/home replay_home=$work/replay-home demo=$work/$picture.dmo
  cp -R "$build/Data" "$data_record" || fail "cannot copy $build/Data"
  cp -R "$build/Data" "$data_replay" || fail "cannot copy $build/Data"
  if played "$picture"; then
    record_limit=$played_record_limit
    still_limit=$played_still_limit
  fi
  local made
  made=$homes/$(home_kind "$picture")
  [ -d "$made" ] || fail "no per-user folder $made"
  cp -R "$made" "$home" || fail "cannot copy the per-user folder"
  cp -R "$made" "$replay_home" || fail "cannot copy the per-user folder"
  # The console is the developer's: the game is started with it, recording and replaying alike.
  local game_args=()
  [ "$picture" != console ] || game_args=(-console)
  # The close-up is the fight's picture cut round the dark frog: it records the fight's demo.
  local scenario=shot-$picture
  [ "$picture" != boss-darkfrog-close ] || scenario=shot-boss-darkfrog
  record "$scenario" "$home" "$data_record" -record "-demofile=$demo" "${game_args[@]}"
  # The program that replays the demo: the game itself, or the recorder for a script that calls into it.
  # No menu button opens the credits and no click makes bombs of a chain's balls: those scripts call into
  # the game, so they replay too.
  local replayer=("$program")
  if [ "$picture" = credits ] || [ "$picture" = credits-photos ]; then replayer=("$recorder" "shot-$picture"); fi
  if [ "$picture" = power-burst ]; then replayer=("$recorder" shot-power-burst); fi
  [ -s "$demo" ] || fail "the recorder wrote no demo for $picture"
  local updates
  updates=$(demo_updates "$demo")
  [[ "$updates" =~ ^[0-9]+$ ]] || fail "cannot read the length of $demo"

  # The frame-rate box is replayed drawing every update: drawing one update in 50, the box rightly shows
  # that as a stall ("VirtFPS: -") rather than a rate.
  local replay_pace=$unpaced
  [ "$picture" != fps ] || replay_pace=1
  # With the demo trace on, the replay says when it has used up the demo and holds at its last update.
  XDG_DATA_HOME=$replay_home PELLACORD_DATA=$data_replay PELLACORD_DEMO_TRACE=1 PELLACORD_UNPACED=$replay_pace \
    PELLACORD_DRAWN_IMAGES=1 "${replayer[@]}" -play "-demofile=$demo" "${game_args[@]}" > "$work/replay.out" \
    2> "$work/replay.err" &
  replay_pid=$!

  local start=$SECONDS last=$work/grab-a.ppm next=$work/grab-b.ppm kept= window=$work/window.ppm
  local held_now held_at_last=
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
    # Before the demo's end the screen may hold still (a slow load, a logo) without being the picture:
    # only once the replay says it holds at the end is a still screen the picture. The replay says so
    # before it draws the held update, and on a loaded machine an earlier frame can stay on the screen for
    # a second after that: both grabs compared must be taken after the replay said it.
    if grep -q '^demo held: update [0-9]*$' "$work/replay.err"; then held_now=1; else held_now=; fi
    grab "$next" || fail "cannot grab the screen (xwd, xwdtopnm)"
    if [ -n "$held_at_last" ] && cmp -s "$last" "$next" && ! uniform "$next"; then
      kept=$next
      break
    fi
    held_at_last=$held_now
    mv -f "$next" "$last"
  done
  # The window is cut out while the replay still shows it.
  local cut=0
  [ -z "$kept" ] || ! cut_window "$kept" "$window" || cut=1
  stop_replay
  check_drawn "the replay of $picture" "$work/replay.err"
  [ -n "$kept" ] || fail "the screen of $picture did not hold still within $still_limit s"
  [ "$cut" -eq 1 ] || fail "no ${width}x${height} game window on the screen"
  # A close-up: 400 x 300 of the window about the place the recording noted, at twice the size.
  local close
  close=$(close_up "$picture")
  if [ -n "$close" ]; then
    local words left top place fx fy
    IFS='|' read -r words left top <<< "$close"
    place=$(sed -n "s/^note: $words at \(-*[0-9]*\) \(-*[0-9]*\)\$/\1 \2/p" "$work/$scenario.out" | head -n 1)
    [ -n "$place" ] || fail "the recording of $picture noted no $words"
    read -r fx fy <<< "$place"
    fx=$((fx - left < 0 ? 0 : (fx - left > width - 400 ? width - 400 : fx - left)))
    fy=$((fy - top < 0 ? 0 : (fy - top > height - 300 ? height - 300 : fy - top)))
    pamcut -left "$fx" -top "$fy" -width 400 -height 300 < "$window" 2> "$work/pamcut.err" | pamscale 2 \
      > "$work/close.ppm" 2> "$work/pamscale.err" || fail "cannot cut the close-up out of the $picture grab"
    mv -f "$work/close.ppm" "$window"
  fi
  local why most=90
  # The cut-scene plays over black.
  [ "$picture" != darkfrog-cutscene ] || most=97
  if why=$(blank "$window" "$most"); then fail "the $picture grab is blank: $why"; fi
  if grep -q "Invalid demo file." "$work/replay.err"; then
    fail "the replay of $picture reports an invalid demo"
  fi

  local size
  size=$(pnmfile < "$window" | sed -n 's/.* \([0-9]*\) by \([0-9]*\).*/\1x\2/p')
  [ "$size" = "${width}x${height}" ] || fail "the $picture grab is $size, not ${width}x${height}"
  if [ "$picture" = level ] || [ "$picture" = explosion ]; then
    local why
    why=$(ball_colours "$window") || fail "the level grab lacks ball colours: ${why//$'\n'/; }"
    echo "screenshots: level ball colours: $why"
  fi
  if [ "$picture" = explosion ]; then
    why=$(burst_fragments "$window" "$work/shot-$picture.out") || fail "the explosion grab lacks the burst: $why"
    echo "screenshots: $why"
  fi
  if [ "$picture" = fps ]; then
    why=$(frame_rate_box "$window") || fail "the fps grab lacks the frame-rate box: $why"
    echo "screenshots: frame-rate box: $why"
  fi
  if [ "$picture" = console ]; then
    why=$(console_tint "$window") || fail "the console grab lacks the tinted level or its text: $why"
    echo "screenshots: console $why"
  fi
  if [ "$picture" = power-burst ]; then
    why=$(burst_glow "$window") || fail "the power-burst grab lacks the burst: $why"
    echo "screenshots: power burst $why"
    why=$(bomb_cloud "$window") || fail "the power-burst grab lacks the bomb's explosion: $why"
    echo "screenshots: bomb explosion $why"
  fi
  if [ "$picture" = intro ]; then
    local why
    why=$(intro_effects "$window") || fail "the intro grab lacks its effects: $why"
    echo "screenshots: intro $why"
  fi
  if [ "$picture" = skull ]; then
    local why
    why=$(skull_bone "$window") || fail "the skull grab lacks the skull: $why"
    echo "screenshots: skull $why"
  fi
  if [ "$picture" = flare ]; then
    why=$(trophy_flare "$window") || fail "the flare grab lacks the trophy's flare: $why"
    echo "screenshots: flare $why"
  fi
  if [ "$picture" = boss-lame ]; then
    why=$(lame_tiki "$window") || fail "the boss-lame grab lacks the tiki: $why"
    echo "screenshots: tiki $why"
  fi
  if [ "$picture" = boss-squid-ink ]; then
    why=$(ink_cloud "$window") || fail "the boss-squid-ink grab lacks the ink cloud: $why"
    echo "screenshots: ink cloud $why"
  fi
  if [ "$picture" = fake-credits ]; then
    why=$(fake_credits "$window") || fail "the fake-credits grab lacks the credits: $why"
    echo "screenshots: fake credits $why"
  fi
  local frog_kind=
  case "$picture" in
    boss-darkfrog | boss-darkfrog-close) frog_kind=fight ;;
    darkfrog-cutscene) frog_kind=cutscene ;;
    adventure-win) frog_kind=win ;;
  esac
  if [ -n "$frog_kind" ]; then
    why=$(dark_frog_colours "$window" "$frog_kind") || fail "the $picture grab lacks what it shows: $why"
    echo "screenshots: $picture $why"
  fi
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

if [ "${1:-}" = "--home-kinds" ]; then
  for picture in "${all_pictures[@]}"; do echo "$picture $(home_kind "$picture")"; done
  exit 0
fi
if [ "${1:-}" = "--inside-xvfb" ]; then
  [ $# -eq 6 ] || usage
  picture=$2
  out=$3
  build=$4
  work=$5
  homes=$6
  recorder=$build/tests/Corvane/EndToEnd/GameRecorder
  program=$build/pellacord
  trap stop_replay EXIT
  capture_inside "$picture" "$out"
  exit 0
fi
if [ "${1:-}" = "--inside-xvfb-home" ]; then
  [ $# -eq 5 ] || usage
  build=$3
  work=$4
  recorder=$build/tests/Corvane/EndToEnd/GameRecorder
  make_home "$2" "$5"
  exit 0
fi

# ---- Outside: arguments, tools, one virtual server per picture -----------------------------------------

check=0
jobs=1
homes_into=
homes_from=
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=1 ;;
    --jobs=*) jobs=${1#--jobs=} ;;
    --make-homes=?*) homes_into=${1#--make-homes=} ;;
    --homes-from=?*) homes_from=${1#--homes-from=} ;;
    *) break ;;
  esac
  shift
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage
[ $# -ge 1 ] || usage
[ -d "$1" ] || fail "no build folder $1"
build=$(cd "$1" && pwd)
shift
# The per-user folders to make: those the pictures start from, or with --make-homes those named.
kinds=()
if [ -n "$homes_into" ]; then
  check=1
  pictures=()
  kinds=("$@")
  if [ ${#kinds[@]} -eq 0 ]; then
    for picture in "${all_pictures[@]}"; do
      kind=$(home_kind "$picture")
      [ "$kind" = empty ] || [[ " ${kinds[*]} " == *" $kind "* ]] || kinds+=("$kind")
    done
  fi
  for kind in "${kinds[@]}"; do
    case "$kind" in
      first-start | rooms | cup | level-home | boss-road-home | boss1-home | checkpoint-home | last-life-home) ;;
      boss2-home | boss3-home | boss4-home | boss6part3-home) ;;
      boss6part2-home) ;;
      boss6part4-home) ;;
      boss5-home) ;;
      *) usage ;;
    esac
  done
else
  pictures=("$@")
  [ ${#pictures[@]} -gt 0 ] || pictures=("${all_pictures[@]}")
  for picture in "${pictures[@]}"; do
    [[ " ${all_pictures[*]} ${named_only_pictures[*]} " == *" $picture "* ]] || usage
    kind=$(home_kind "$picture")
    [[ " ${kinds[*]} " == *" $kind "* ]] || kinds+=("$kind")
  done
fi

missing=()
for tool in xvfb-run xwd xwininfo xwdtopnm pamcut pamscale pamdepth pnmtopng pnmfile ppmhist timeout od; do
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
# The host's desktop libraries keep a few allocations until exit; only those are suppressed. Threads'
# own storage is no root of the leak check (see the suppressions).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_tls=0:suppressions=$root/tests/FaynAppFramework/EndToEnd/lsan.supp"
# Jobs run side by side, at most $jobs at once, each on its own virtual server; a failed one is named and
# the others go on.
declare -A job_names=()
failed=()
reap_job() {
  local pid= status=0
  wait -n -p pid "${!job_names[@]}" || status=$?
  [ -n "$pid" ] || return 0
  [ "$status" -eq 0 ] || failed+=("${job_names[$pid]}")
  unset "job_names[$pid]"
}
start_job() {
  local name=$1
  shift
  while [ ${#job_names[@]} -ge "$jobs" ]; do reap_job; done
  "$@" &
  job_names[$!]=$name
  # Two servers started at one instant can pick the same display number.
  [ "$jobs" -eq 1 ] || sleep 2
}
wait_jobs() {
  while [ ${#job_names[@]} -gt 0 ]; do reap_job; done
  [ ${#failed[@]} -eq 0 ] || fail "no picture for: ${failed[*]}"
}

# Runs one step of the run under its own virtual server within LIMIT seconds: NAME LIMIT ARGUMENTS...
under_xvfb() {
  local name=$1 limit=$2 status=0
  shift 2
  # Servers of other runs (CTest starts several) can start at the same instant: each looks for a free
  # display from a random number of its own, so two rarely try the same one. The recording and the replay
  # are clients one after the other: the server must not reset between them.
  timeout -k 20 "$limit" xvfb-run -a -n $((100 + RANDOM % 30000)) -s "-screen 0 ${screen}x24 -nolisten tcp -noreset" \
    env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 \
    "$here/screenshots.sh" "$@" || status=$?
  case "$status" in
    0) ;;
    124 | 137) fail "$name: not done within $limit s" ;;
    *) fail "$name: failed (see above)" ;;
  esac
}

# The per-user folders the pictures start from, each made once in this run (or taken from --homes-from),
# then the pictures.
homes=$work_root/homes
if [ -n "$homes_into" ]; then
  # Only the kinds asked for are made afresh: CTest makes each kind in an entry of its own.
  for kind in "${kinds[@]}"; do rm -rf "${homes_into:?}/$kind"; done
  homes=$homes_into
fi
mkdir -p "$homes" || fail "cannot make $homes"
for kind in "${kinds[@]}"; do
  if [ "$kind" = empty ]; then
    mkdir -p "$homes/empty"
    continue
  fi
  if [ -n "$homes_from" ] && [ -d "$homes_from/$kind" ]; then
    cp -R "$homes_from/$kind" "$homes/$kind" || fail "cannot copy $homes_from/$kind"
    continue
  fi
  mkdir -p "$work_root/home-$kind"
  start_job "the per-user folder $kind" under_xvfb "the per-user folder $kind" $((2 * played_record_limit)) \
    --inside-xvfb-home "$kind" "$build" "$work_root/home-$kind" "$homes/$kind"
done
wait_jobs
[ -z "$homes_into" ] || exit 0
for picture in "${pictures[@]}"; do
  work=$work_root/$picture
  mkdir -p "$work"
  # A check's output is this run's: a picture that fails leaves none.
  [ "$check" -eq 0 ] || rm -f "$dest/$picture.png"
  limit=$picture_limit
  played "$picture" && limit=$played_picture_limit
  start_job "$picture" under_xvfb "$picture" "$limit" \
    --inside-xvfb "$picture" "$dest/$picture.png" "$build" "$work" "$homes"
done
wait_jobs
