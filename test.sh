#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test, runs
# the thread tests again under ThreadSanitizer, and ends with a summary: the wall time, the builds' share,
# the slowest tests and every test that needed another run.
set -euo pipefail
cd "$(dirname "$0")"
start=$SECONDS
./tools/install-deps.sh
./tools/format.sh --check
./tools/check-includes.sh
jobs=$(nproc)
build_seconds=0
build() {  # build FOLDER CMAKE_BUILD_ARGUMENTS...: timed into build_seconds
  local from=$SECONDS
  cmake --build "$@"
  build_seconds=$((build_seconds + SECONDS - from))
}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLACORD_SANITIZE=ON
build build -j "$jobs"
# A quarter of the default quarantine for freed blocks, and freed memory kept rather than handed back to
# the system: the game's runs free and allocate hundreds of megabytes of pictures, and with the defaults
# every block came back as fresh pages to fault in (about a third of a scenario's CPU went to the kernel).
# Together they take a tenth off an end-to-end scenario's CPU; a use after free is still caught while the
# next 64 MB of frees have not pushed the block out.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:quarantine_size_mb=64:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A failed test runs again; only the leak checker's crash at exit earns a third run (tools/run-ctest.sh).
tests_from=$SECONDS
status=0
./tools/run-ctest.sh --jobs="$jobs" build || status=$?
tests_seconds=$((SECONDS - tests_from))

summary() {
  local total=$((SECONDS - start))
  echo
  echo "==== ./test.sh: $((total / 60)) min $((total % 60)) s on $jobs cores ===="
  echo "  building: $((build_seconds / 60)) min $((build_seconds % 60)) s ($((100 * build_seconds / (total > 0 ? total : 1))) %)"
  echo "  tests under AddressSanitizer: $((tests_seconds / 60)) min $((tests_seconds % 60)) s"
  [ -f build/Testing/run-ctest/summary.txt ] && sed 's/^/  /' build/Testing/run-ctest/summary.txt
  return 0
}
if [ "$status" -ne 0 ]; then
  summary
  exit "$status"
fi

# The thread tests again under ThreadSanitizer, in their own build folder, with the process tests (each
# launched child has a waiter thread) and the window and message tests (the cursor thread reads window
# frames and the mouse position while the main thread pumps), the shared-image handles bound and released
# on two threads, one shared image asked for on two threads while it loads, images loaded on two threads and
# decoded ahead of their loads,
# and the application shell's thread tests (the loading and cursor threads beside the main loop, the resource
# reload thread beside the main thread drawing its box), and a
# resource group loading beside handles taken on the main thread, the loading screen asked by a
# loading thread whether it may load, and the game's start: its loading thread beside the main loop, and the
# first run's playfield built there and handed over, and the game-mode workers beside the main thread's
# animation and message pump (on the main build's stand-in data set).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLACORD_TSAN=ON
build build-tsan -j "$jobs" --target TesmoraThreadsTests TesmoraProcessesTests TesmoraWindowTests \
  BorlLibTests FaynSoundTests FaynImagesTests ImageLibTests FaynShellTests FaynResourcesTests CorvaneScreensTests \
  CorvaneAppTests FaynParticlesTests FaynDiagnosticsTests
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1}
tsan_from=$SECONDS
trap 'summary; echo "  the ThreadSanitizer pass FAILED"' ERR
build-tsan/tests/Tesmora/Threads/TesmoraThreadsTests
build-tsan/tests/Tesmora/Processes/TesmoraProcessesTests
SDL_VIDEODRIVER=dummy build-tsan/tests/Tesmora/Window/TesmoraWindowTests
# The sound player takes loop requests from worker threads and the music player loads its second track on
# one; the audio device renders on its own thread.
build-tsan/tests/BorlLib/BorlLibTests --gtest_filter='SoundPlayer*Thread*:FaynBassMusic*Thread*:SafeRandTest.TheMainThread*:SafeRandTest.ABound*'
SDL_AUDIODRIVER=dummy build-tsan/tests/FaynAppFramework/Sound/FaynSoundTests --gtest_filter='SoundDevice*'
build-tsan/tests/FaynAppFramework/Images/FaynImagesTests --gtest_filter='SharedImageTest.*OnTwoThreads'
build-tsan/tests/ImageLib/ImageLibTests --gtest_filter='LoaderTest.LoadsOnTwoThreads:LoaderTest.PicturesReadAhead*'
SDL_VIDEODRIVER=dummy build-tsan/tests/FaynAppFramework/Shell/FaynShellTests --gtest_filter='ThreadsTest.*:StartupTest.*:FileHelpersTest.OtherThreads*:ReloadTest.*'
build-tsan/tests/FaynAppFramework/Resources/FaynResourcesTests --gtest_filter='ResourceThreadTest.*'
# Effects register in the application's set from any thread while the main thread walks it.
SDL_VIDEODRIVER=dummy build-tsan/tests/FaynAppFramework/Particles/FaynParticlesTests --gtest_filter='PIEffectThreadTest.*'
# Two threads hold stores to the shared data cache open at once, each with a request block of its own;
# each HTTP transfer runs on a thread of its own beside its owner.
build-tsan/tests/FaynAppFramework/Diagnostics/FaynDiagnosticsTests --gtest_filter='FaynCacheThreadTest.*:HTTPTransfer*:InternetManagerServerTest.*'
build-tsan/tests/Corvane/Screens/CorvaneScreensTests --gtest_filter='LoadingScreenTest.Thread*'
PELLACORD_STANDIN_DATA="$PWD/build/Data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  build-tsan/tests/Corvane/App/CorvaneAppTests --gtest_filter='GameStartTest.FirstRun*:GameModesTest.Threaded*'
trap - ERR
tsan_seconds=$((SECONDS - tsan_from))
summary
echo "  thread tests under ThreadSanitizer: $((tsan_seconds / 60)) min $((tsan_seconds % 60)) s"
