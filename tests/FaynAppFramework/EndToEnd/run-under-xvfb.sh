#!/usr/bin/env bash
# Runs a test program on SDL's X11 driver under a virtual X server (24-bit screen, Mesa's software
# rasteriser). Without xvfb-run the test is skipped (status 77), unless CI is set: then it fails.
set -u
if ! command -v xvfb-run > /dev/null 2>&1; then
  if [ -n "${CI:-}" ]; then
    echo "xvfb-run is missing: tools/install-deps.sh installs xvfb and xauth" >&2
    exit 1
  fi
  echo "xvfb-run is missing: the end-to-end test is skipped" >&2
  exit 77
fi
# The host's desktop libraries keep a few allocations until exit; only those are suppressed. Threads'
# own storage is no root of the leak check (see the suppressions).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_tls=0:suppressions=$(dirname "$0")/lsan.supp"
# CTest starts several of these at once: each looks for a free display from a random number of its own, so
# two rarely try the same one at the same instant. A recording and its replay are clients one after the
# other: the server must not reset between them (a client connecting during a reset can be turned away).
exec xvfb-run -a -n $((100 + RANDOM % 30000)) -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 "$@"
