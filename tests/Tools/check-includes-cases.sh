#!/usr/bin/env bash
# Runs tools/check-includes.sh over small trees, each the same good tree plus one file: a bad include must
# fail naming its file and line, an allowed one must pass. Usage: check-includes-cases.sh <source root>
set -uo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that keeps the rules: two areas, a library and a test.
good_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tools" "$work/tree/Tesmora/Sources/System" "$work/tree/Tesmora/Sources/Window" \
    "$work/tree/src/PakLib"
  cp "$source_root/tools/check-includes.sh" "$source_root/tools/include-layers.txt" "$work/tree/tools/"
  printf '#pragma once\n' >"$work/tree/Tesmora/Sources/System/Win32Types.h"
  printf '#include "System/Win32Types.h"\n#include <SDL.h>\n' >"$work/tree/Tesmora/Sources/Window/CWindow.cpp"
  printf '#include "System/Win32Types.h"\n' >"$work/tree/src/PakLib/Pak.cpp"
  printf 'pellacord_library(TesmoraSystem PRIVATE PkgConfig::SDL2)\n' >"$work/tree/Tesmora/Sources/System/CMakeLists.txt"
  printf 'pellacord_library(TesmoraWindow DEPS TesmoraSystem\n  PRIVATE PkgConfig::SDL2 TesmoraHandle)\n' \
    >"$work/tree/Tesmora/Sources/Window/CMakeLists.txt"
}

# check <expect pass|fail> <file> <content> [<what the report must say>]
check() {
  local expect=$1 file=$2 content=$3 says=${4:-}
  good_tree
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '%b' "$content" >"$work/tree/$file"
  local output status
  output=$("$work/tree/tools/check-includes.sh" "$work/tree" 2>&1)
  status=$?
  if [ "$expect" = pass ] && [ $status -ne 0 ]; then
    echo "FAIL: $file should pass; the checker said: $output"
    failures=$((failures + 1))
  elif [ "$expect" = fail ] && { [ $status -eq 0 ] || [[ $output != *"$says"* ]]; }; then
    echo "FAIL: $file should fail with \"$says\"; status $status, the checker said: $output"
    failures=$((failures + 1))
  fi
}

check pass src/PakLib/Other.cpp '#include "PakLib/Pak.h"\n'
check fail src/PakLib/Sound.cpp '#include <vector>\n#include <SDL.h>\n' 'src/PakLib/Sound.cpp:2: SDL or GL header'
check fail src/PakLib/Draw.h '#  include "SDL2/SDL_opengl.h"\n' 'src/PakLib/Draw.h:1: SDL or GL header'
check fail tests/PakLib/PakTest.cpp '\n\n#include <GL/gl.h>\n' 'tests/PakLib/PakTest.cpp:3: SDL or GL'
check fail tests/Support/Headless.h '#include <EGL/egl.h>\n' 'tests/Support/Headless.h:1: SDL or GL'
check fail tools/oggtone/main.cpp '#include <GLES2/gl2.h>\n' 'tools/oggtone/main.cpp:1: SDL or GL'
check pass tests/Tesmora/Window/SDLTest.cpp '#include <SDL.h>\n'
check pass tests/Veltrix/GLTest.cpp '#include <GL/gl.h>\n'
check pass bench/XmlBench.cpp '#include <SDL.h>\n'
check fail Tesmora/Sources/System/Text.cpp '#include "FaynAppFramework/Foundation/Buffer.h"\n' \
  'Tesmora/Sources/System/Text.cpp:1: the platform layer includes nothing from src/'
check fail Tesmora/Sources/Window/Pak.h '#include "PakLib/Pak.h"\n' 'Tesmora/Sources/Window/Pak.h:1'
check fail Tesmora/Sources/System/Clock.cpp '#include "System/Win32Types.h"\n#include "Window/CWindow.h"\n' \
  'Tesmora/Sources/System/Clock.cpp:2: System may not include Window'
check fail Tesmora/Sources/Window/SDLWindow.h '#pragma once\n#include <SDL.h>\n' \
  'Tesmora/Sources/Window/SDLWindow.h:2: SDL or GL header in a platform-layer header'
check pass Tesmora/Sources/Window/Frame.cpp '#include "Window/CWindow.h"\n#include "System/Win32Types.h"\n'
check fail Tesmora/Sources/Sound/Mixer.cpp '#include "System/Win32Types.h"\n' \
  'Tesmora/Sources/Sound: the area has no line'
check fail Tesmora/Sources/Window/CMakeLists.txt 'pellacord_library(TesmoraWindow PRIVATE PkgConfig::SDL2)\n' \
  'Tesmora/Sources/Window/CMakeLists.txt: DEPS lacks TesmoraSystem'
check fail Tesmora/Sources/System/CMakeLists.txt 'pellacord_library(TesmoraSystem DEPS TesmoraWindow)\n' \
  'Tesmora/Sources/System/CMakeLists.txt: DEPS names TesmoraWindow, which the area does not include'
check fail tools/include-layers.txt 'System Window\nWindow System\n' 'the areas form a cycle'

[ $failures -eq 0 ] && echo "every case as expected"
exit $((failures > 0))
