#!/usr/bin/env bash
# Runs a build folder's CTest tests, runs the failed ones again, and prints a summary: the ten slowest tests
# and every test that needed another run, with why.
#
#   tools/run-ctest.sh [--jobs=N] [--slowest=N] BUILD_DIR [CTEST_ARGUMENT...]
#
# A test that fails is run again once. The leak checker's tracer can crash at a program's exit (seen about
# once in a thousand programs on Mesa's GL, with no other thread left), failing a test that passed. A failed
# run counts as that crash only when the test's own checks passed: GoogleTest's "[  PASSED  ]" line, no
# "[  FAILED  ]" line and no sanitizer report but the tracer's. A test whose every failure was that crash
# gets a third run, and if the crash comes back each time the summary names it (its leak check could not
# run) without failing the run. A test that fails twice for any other reason fails the run. Exit status: 0
# when every test passed at last or only met that crash, 1 otherwise, 2 for wrong use.
# Awk, sed and grep only: a fresh machine may lack anything else.
set -uo pipefail

jobs=$(nproc)
slowest=10
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs=*) jobs=${1#--jobs=} ;;
    --slowest=*) slowest=${1#--slowest=} ;;
    *) break ;;
  esac
  shift
done
if [ $# -lt 1 ] || [ ! -d "$1" ] || ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]] || ! [[ "$slowest" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [--jobs=N] [--slowest=N] BUILD_DIR [CTEST_ARGUMENT...]" >&2
  exit 2
fi
build=$1
shift
log_dir=$build/Testing/Temporary
report=$build/Testing/run-ctest
rm -rf "$report"
mkdir -p "$report" || exit 2

# The tracer's crash, as the leak checker prints it.
tracer_crash='Tracer caught signal|LeakSanitizer has encountered a fatal error'
# A sanitizer's report of a fault in the program (the tracer's crash is none of these).
sanitizer_report='ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer'

# Splits a CTest log into one file per test (its output) and a line "SECONDS NAME STATUS" per test.
split_log() {
  local log=$1 into=$2
  mkdir -p "$into"
  awk -v into="$into" '
    function flush() { if (name != "") close(out); output = 0 }
    /^[0-9]+\/[0-9]+ Test: / { flush(); name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name)
                               file = name; gsub(/[^A-Za-z0-9._-]/, "_", file)
                               out = into "/" file ".out"; printf "" > out; next }
    name != "" && /^Test time = / { time = $4 }
    name != "" && /^Test (Passed|Failed)|^Test Failed|^Test not run|Test Fail|Test Exception|Test Timeout|Test Passed/ {
      status = $0 }
    name != "" && /" time elapsed: / { printf "%s %s %s\n", time, name, (status ~ /Passed/ ? "passed" : "failed") >> (into "/times")
                                      flush(); name = "" ; next }
    name != "" && /^Output:$/ { output = 1; next }
    name != "" && /^<end of output>$/ { output = 0; next }
    name != "" && output && !/^-+$/ { print >> out }
  ' "$log"
}

# The file of a test's output in a run's folder: RUN_FOLDER NAME (parameterised tests' names hold slashes
# and spaces).
output_of() {
  printf '%s/%s.out' "$1" "$(printf '%s' "$2" | sed 's/[^A-Za-z0-9._-]/_/g')"
}

failed_names() {
  [ -f "$log_dir/LastTestsFailed.log" ] || return 0
  sed -n 's/^[0-9]*:\(.*\)$/\1/p' "$log_dir/LastTestsFailed.log"
}

# Whether a failed run's output shows the tracer's crash after the test's own checks had passed: GoogleTest
# said "[  PASSED  ]" and no test "[  FAILED  ]", and no sanitizer reported a fault. A test whose checks
# failed and whose tracer then crashed failed by its checks.
only_tracer_crash() {
  local out=$1
  grep -Eq "$tracer_crash" "$out" 2> /dev/null && grep -q '^\[  PASSED  \]' "$out" &&
    ! grep -q '^\[  FAILED  \]' "$out" && ! grep -Eq "$sanitizer_report" "$out"
}

why_failed() {
  local out=$1
  if only_tracer_crash "$out"; then
    echo "tracer crash at exit"
  else
    local line
    line=$(grep -E 'Failure|FAILED|ERROR|error:|Timeout|Segmentation|Aborted|SUMMARY' "$out" 2> /dev/null | head -n 1)
    echo "${line:-failed}" | cut -c1-160
  fi
}

# Runs CTest once: RUN CTEST_ARGUMENT...; its log is kept as run<RUN>. Status 0, or 1 when CTest itself
# failed without naming a failed test (no tests, a bad argument).
run_ctest() {
  local run=$1 status=0
  shift
  rm -f "$log_dir/LastTestsFailed.log" "$log_dir/LastTest.log"
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" || status=$?
  [ -f "$log_dir/LastTest.log" ] && cp "$log_dir/LastTest.log" "$report/run$run.log"
  split_log "$report/run$run.log" "$report/run$run"
  if [ "$status" -ne 0 ] && [ ! -s "$log_dir/LastTestsFailed.log" ]; then
    echo "run-ctest: CTest failed (status $status) without naming a failed test" >&2
    return 1
  fi
  return 0
}

# The first run, every test.
run_ctest 1 --no-tests=error "$@" || exit 1
mapfile -t failed < <(failed_names)

declare -A reasons=()
declare -A all_tracer=()
for name in "${failed[@]}"; do
  reasons[$name]=$(why_failed "$(output_of "$report/run1" "$name")")
  if [ "${reasons[$name]}" = "tracer crash at exit" ]; then all_tracer[$name]=1; else all_tracer[$name]=0; fi
done

status=0
run=1
still=("${failed[@]}")
while [ ${#still[@]} -gt 0 ]; do
  run=$((run + 1))
  # Another run only for what may still pass: the second run for every failed test, a third only for
  # those that failed by the tracer's crash each time.
  again=()
  for name in "${still[@]}"; do
    if [ "$run" -eq 2 ] || { [ "$run" -eq 3 ] && [ "${all_tracer[$name]}" -eq 1 ]; }; then again+=("$name"); fi
  done
  [ ${#again[@]} -gt 0 ] || break
  echo
  echo "Running again ($run of at most 3): ${again[*]}"
  regex=$(printf '%s\n' "${again[@]}" | sed 's/[][\.*^$+?(){}|]/\\&/g; s/^/^/; s/$/$/' | paste -sd '|')
  run_ctest "$run" -R "$regex" "$@" || exit 1
  mapfile -t now_failed < <(failed_names)
  # What was not run again stays failed; of what was, what failed again.
  kept=()
  for name in "${still[@]}"; do
    [[ " ${again[*]} " == *" $name "* ]] || kept+=("$name")
  done
  still=("${kept[@]}")
  for name in "${now_failed[@]}"; do
    [[ " ${again[*]} " == *" $name "* ]] || continue
    local_why=$(why_failed "$(output_of "$report/run$run" "$name")")
    reasons[$name]="${reasons[$name]}; then ${local_why}"
    [ "$local_why" = "tracer crash at exit" ] || all_tracer[$name]=0
    still+=("$name")
  done
done

# The summary, kept beside the logs for whoever prints it last.
{
  echo "The $slowest slowest tests:"
  sort -rn "$report/run1/times" 2> /dev/null | head -n "$slowest" | awk '{ t = $1; $1 = ""; $NF = ""; printf "  %7.1f s %s\n", t, $0 }'
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Tests that needed another run:"
    for name in "${failed[@]}"; do
      if [[ " ${still[*]} " == *" $name "* ]] && [ "${all_tracer[$name]}" -eq 1 ]; then
        echo "  $name: LEAK CHECK NOT RUN, the tracer crashed at exit on every run: ${reasons[$name]}"
      elif [[ " ${still[*]} " == *" $name "* ]]; then
        echo "  $name: FAILED: ${reasons[$name]}"
      else
        echo "  $name: passed on another run after: ${reasons[$name]}"
      fi
    done
  else
    echo "No test needed another run."
  fi
} > "$report/summary.txt"
echo
cat "$report/summary.txt"
# Only a test that failed for another reason fails the run: the tracer's crash is the leak checker's own.
for name in "${still[@]}"; do
  [ -n "$name" ] && [ "${all_tracer[$name]}" -eq 0 ] && status=1
done
exit "$status"
