#!/usr/bin/env bash
# Installs what the game needs and is missing (Debian 12), builds the optimised game and its stand-in data
# set in build-release/ (a later run rebuilds only what changed) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh --play
# Configuring again is quick when nothing changed, and puts back the options should the folder have been
# configured otherwise.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLACORD_TESTS=OFF -DPELLACORD_BENCH=OFF \
  -DPELLACORD_FUZZ=OFF -DPELLACORD_SANITIZE=OFF -DPELLACORD_TSAN=OFF > /dev/null
cmake --build build-release --target pellacord standin-data
exec build-release/pellacord "$@"
