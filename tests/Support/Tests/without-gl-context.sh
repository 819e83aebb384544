#!/usr/bin/env bash
# A drawing test without its OpenGL context: the GL driver is put out of the loader's reach. With CI set the
# test fails and names what is missing; without it the test is skipped.
#   without-gl-context.sh PROGRAM GTEST_FILTER
set -uo pipefail
program=$1
filter=$2
out=$(mktemp "${TMPDIR:-/tmp}/without-gl.XXXXXX")
trap 'rm -f "$out"' EXIT
fail=0
run() {  # run ENV_ARGUMENT: the program without a GL driver, its output in $out; its status
  local status=0
  env "$1" LIBGL_DRIVERS_PATH=/nonexistent __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent \
    "$program" --gtest_filter="$filter" > "$out" 2>&1 || status=$?
  return "$status"
}

if run CI=true; then
  echo "FAILED: with CI set, $filter passed without a GL context" >&2
  fail=1
elif ! grep -q '^\[  FAILED  \]' "$out" || ! grep -q "no OpenGL 3.3 core context" "$out"; then
  echo "FAILED: with CI set, $filter did not fail naming the missing context" >&2
  fail=1
fi
[ "$fail" -eq 0 ] || sed 's/^/  | /' "$out" >&2

if ! run -uCI; then
  echo "FAILED: without CI, $filter failed without a GL context" >&2
  fail=1
elif ! grep -q '^\[  SKIPPED \]' "$out"; then
  echo "FAILED: without CI, $filter was not skipped without a GL context" >&2
  fail=1
fi
[ "$fail" -eq 0 ] || sed 's/^/  | /' "$out" >&2
[ "$fail" -eq 0 ] && echo "without a GL context: fails in CI, skipped elsewhere"
exit "$fail"
