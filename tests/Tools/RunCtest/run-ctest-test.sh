#!/usr/bin/env bash
# tools/run-ctest.sh over a small CTest project of its own: one test passes, one (named with slashes, as
# parameterised tests are) fails once with the leak checker's tracer crash after its checks passed, then
# passes; one ends in that crash every time; one fails every time. The run fails naming the last, names the
# second as passed on another run, and without the last the run passes. A test whose checks failed, or
# whose sanitizer reported a fault, and whose tracer then crashed fails the run like any other failure.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../../.." && pwd)}
work=$(mktemp -d "${TMPDIR:-/tmp}/run-ctest-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check WHAT: the last command's truth
  if [ "$?" -ne 0 ]; then
    echo "FAILED: $1" >&2
    fail=1
  fi
}

# The leak checker's tracer crash as it ends a program's output.
tracer='echo "Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0"; echo "==1==LeakSanitizer has encountered a fatal error."'
# GoogleTest's last lines when every test passed, and when one failed.
passed='echo "[==========] 1 test from 1 test suite ran. (5 ms total)"; echo "[  PASSED  ] 1 test."'
failed='echo "Foo.cpp:12: Failure"; echo "Expected equality"; echo "[  PASSED  ] 0 tests."; echo "[  FAILED  ] 1 test, listed below:"; echo "[  FAILED  ] Foo.Bar"'

add_case() {  # add_case FOLDER NAME SCRIPT: a test running the shell script
  local file
  file="$1/$(printf '%s' "$2" | tr '/' '_').sh"
  printf '%s\n' "$3" > "$file"
  echo "add_test(NAME $2 COMMAND sh $file)" >> "$1/CMakeLists.txt"
}

make_project() {  # make_project FOLDER WITH_FAILING
  mkdir -p "$1"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(RunCtestCases NONE)\nenable_testing()\n' \
    > "$1/CMakeLists.txt"
  add_case "$1" Passes "$passed; exit 0"
  add_case "$1" Sizes/TracerOnce/1 \
    "if [ -e '$1/tracer-seen' ]; then $passed; exit 0; fi; touch '$1/tracer-seen'; $passed; $tracer; exit 1"
  add_case "$1" TracerAlways "$passed; $tracer; exit 1"
  if [ "$2" = yes ]; then
    add_case "$1" FailsAlways "$failed; exit 1"
    add_case "$1" FailsThenTracer "$failed; $tracer; exit 1"
    add_case "$1" ReportThenTracer \
      "$passed; echo '==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1'; $tracer; exit 1"
    add_case "$1" TracerWithoutChecks "$tracer; exit 1"
  fi
  cmake -S "$1" -B "$1/build" > /dev/null
}

make_project "$work/failing" yes
status=0
"$root/tools/run-ctest.sh" --jobs=2 "$work/failing/build" > "$work/failing.out" 2>&1 || status=$?
[ "$status" -eq 1 ]
check "a test failing twice fails the run (status $status)"
summary=$work/failing/build/Testing/run-ctest/summary.txt
grep -q "Sizes/TracerOnce/1: passed on another run after: tracer crash at exit" "$summary"
check "the tracer's crash is named as the reason for another run"
grep -q "FailsAlways: FAILED: Foo.cpp:12: Failure; then Foo.cpp:12: Failure" "$summary"
check "the twice-failed test is named with both reasons"
grep -q "FailsThenTracer: FAILED: Foo.cpp:12: Failure; then Foo.cpp:12: Failure" "$summary"
check "a test whose checks failed before its tracer crashed fails by its checks"
grep -q "ReportThenTracer: FAILED: ==1==ERROR: AddressSanitizer" "$summary"
check "a sanitizer's report before the tracer's crash fails the test"
grep -q "TracerWithoutChecks: FAILED" "$summary"
check "the tracer's crash without a passed check fails the test"
grep -q "Passes" "$summary" && ! grep -q "Passes:" "$summary"
check "the passing test is among the slowest and not among the retried"

make_project "$work/passing" no
status=0
"$root/tools/run-ctest.sh" --jobs=2 "$work/passing/build" > "$work/passing.out" 2>&1 || status=$?
[ "$status" -eq 0 ]
check "a test that passes on its second run leaves the run passing (status $status)"
grep -q "Sizes/TracerOnce/1: passed on another run" "$work/passing/build/Testing/run-ctest/summary.txt"
check "the retried test is named"
grep -q "TracerAlways: LEAK CHECK NOT RUN" "$work/passing/build/Testing/run-ctest/summary.txt"
check "a test whose every run ended in the tracer's crash is named and does not fail the run"

if [ "$fail" -ne 0 ]; then
  # Indented: the inner runs' lines must not read as this test's own.
  sed 's/^/  | /' "$work/failing.out" "$work/passing.out" >&2
  exit 1
fi
echo "run-ctest: all cases passed"
