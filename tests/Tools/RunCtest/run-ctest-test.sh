#!/usr/bin/env bash
# tools/run-ctest.sh over a small CTest project of its own: one test passes, one (named with slashes, as
# parameterised tests are) fails once with the leak checker's tracer crash then passes, one fails every
# time. The run fails naming the last, names the second as passed on another run, and without the last the
# run passes.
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

make_project() {  # make_project FOLDER WITH_FAILING
  mkdir -p "$1"
  cat > "$1/CMakeLists.txt" << CMAKE
cmake_minimum_required(VERSION 3.25)
project(RunCtestCases NONE)
enable_testing()
add_test(NAME Passes COMMAND sh -c "exit 0")
add_test(NAME Sizes/TracerOnce/1 COMMAND sh -c "if [ -e '$1/tracer-seen' ]; then exit 0; fi; touch '$1/tracer-seen'; echo 'Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0'; echo '==1==LeakSanitizer has encountered a fatal error.'; exit 1")
CMAKE
  echo "add_test(NAME TracerAlways COMMAND sh -c \"echo 'Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0'; exit 1\")" \
    >> "$1/CMakeLists.txt"
  if [ "$2" = yes ]; then
    echo "add_test(NAME FailsAlways COMMAND sh -c \"echo 'Foo.cpp:12: Failure'; echo 'Expected equality'; exit 1\")" \
      >> "$1/CMakeLists.txt"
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
  cat "$work/failing.out" "$work/passing.out" >&2
  exit 1
fi
echo "run-ctest: all cases passed"
