#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
./tools/format.sh --check
./tools/check-includes.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLACORD_SANITIZE=ON
cmake --build build -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A failed test runs again, up to three times in all: LeakSanitizer's tracer can crash at a process's exit
# (seen about once in a thousand programs on Mesa's GL, with no other thread left), failing a test that
# passed. A real failure fails all three runs.
ctest --test-dir build --output-on-failure -j "$jobs" --no-tests=error --repeat until-pass:3
# The thread tests again under ThreadSanitizer, in their own build folder, with the process tests (each
# launched child has a waiter thread) and the window and message tests (the cursor thread reads window
# frames and the mouse position while the main thread pumps), the shared-image handles bound and released
# on two threads, one shared image asked for on two threads while it loads, images loaded on two threads,
# and the application shell's thread tests (the loading and cursor threads beside the main loop), and a
# resource group loading beside handles taken on the main thread, the loading screen asked by a
# loading thread whether it may load, and the game's start: its loading thread beside the main loop, and the
# first run's playfield built there and handed over, and the game-mode workers beside the main thread's
# animation and message pump (on the main build's stand-in data set).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLACORD_TSAN=ON
cmake --build build-tsan -j "$jobs" --target TesmoraThreadsTests TesmoraProcessesTests TesmoraWindowTests \
  BorlLibTests FaynSoundTests FaynImagesTests ImageLibTests FaynShellTests FaynResourcesTests CorvaneScreensTests \
  CorvaneAppTests
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1}
build-tsan/tests/Tesmora/Threads/TesmoraThreadsTests
build-tsan/tests/Tesmora/Processes/TesmoraProcessesTests
SDL_VIDEODRIVER=dummy build-tsan/tests/Tesmora/Window/TesmoraWindowTests
# The sound player takes loop requests from worker threads and the music player loads its second track on
# one; the audio device renders on its own thread.
build-tsan/tests/BorlLib/BorlLibTests --gtest_filter='SoundPlayer*Thread*:FaynBassMusic*Thread*:SafeRandTest.TheMainThread*:SafeRandTest.ABound*'
SDL_AUDIODRIVER=dummy build-tsan/tests/FaynAppFramework/Sound/FaynSoundTests --gtest_filter='SoundDevice*'
build-tsan/tests/FaynAppFramework/Images/FaynImagesTests --gtest_filter='SharedImageTest.*OnTwoThreads'
build-tsan/tests/ImageLib/ImageLibTests --gtest_filter='LoaderTest.LoadsOnTwoThreads'
SDL_VIDEODRIVER=dummy build-tsan/tests/FaynAppFramework/Shell/FaynShellTests --gtest_filter='ThreadsTest.*:StartupTest.*:FileHelpersTest.OtherThreads*'
build-tsan/tests/FaynAppFramework/Resources/FaynResourcesTests --gtest_filter='ResourceThreadTest.*'
build-tsan/tests/Corvane/Screens/CorvaneScreensTests --gtest_filter='LoadingScreenTest.Thread*'
PELLACORD_STANDIN_DATA="$PWD/build/Data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  build-tsan/tests/Corvane/App/CorvaneAppTests --gtest_filter='GameStartTest.FirstRun*:GameModesTest.Threaded*'
