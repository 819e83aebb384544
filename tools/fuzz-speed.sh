#!/bin/bash
# Runs libFuzzer targets from their seeds and prints, for each, the inputs it ran a second of its own CPU
# time (what it runs on one core, however busy the machine is; the wall-clock rate beside it) and whether
# it found anything. Each target runs in one process (nice) in a scratch folder of its own: the seeds are
# copied there, so nothing is added to the tree, and a finding (crash-*, leak-*, timeout-*, oom-*) is kept
# there.
#
#   tools/fuzz-speed.sh [-t SECONDS] [-j JOBS] [-b FUZZ_BUILD] [-s SEED_BUILD] [-o FOLDER] [TARGET...]
#
#   -t  how long each target runs (default 20 s: a short run for the speed; 600 for a long run)
#   -j  targets run at once (default 1)
#   -b  the fuzz build (default build-fuzz, see docs/developer-tools.md)
#   -s  the test build whose fuzz/seeds/<Target>/ hold the generated seeds (default build; its
#       <Target>.MakeSeeds tests write them: `ctest --test-dir build -R MakeSeeds`)
#   -o  the scratch folder (default a new one under ${TMPDIR:-/tmp})
# Without targets every target of the fuzz build runs. A target's seeds are fuzz/corpus/<Target>/ and the
# generated ones; its dictionary fuzz/<Target>.dict, or the shared one it uses. Undefined behaviour stops a
# run like a crash. Targets below 200 inputs a CPU second are marked SLOW.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=20
jobs=1
fuzz_build=$here/build-fuzz
seed_build=$here/build
out=
while getopts "t:j:b:s:o:" anOption; do
  case $anOption in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) fuzz_build=$(cd "$OPTARG" && pwd) ;;
    s) seed_build=$(cd "$OPTARG" && pwd) ;;
    o) out=$OPTARG ;;
    *) sed -n '2,18p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/pellacord-fuzz-XXXXXX")
mkdir -p "$out"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for aProgram in "$fuzz_build"/fuzz/*Fuzz; do [ -x "$aProgram" ] && targets+=("$(basename "$aProgram")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $fuzz_build/fuzz: build them first (docs/developer-tools.md, Fuzzing)" >&2
  exit 1
fi

# The dictionary of a target: its own, or the shared one of its format.
dictionary_of() {
  case $1 in
    CfgCompilerFuzz) echo "$here/fuzz/cfg.dict" ;;
    LevelFileFuzz) echo "$here/fuzz/levels.dict" ;;
    XMLParserFuzz | XMLConfigFuzz | PropertiesParserFuzz | ResourceManifestFuzz | CreditsFuzz)
      echo "$here/fuzz/xml.dict" ;;
    BossStateFuzz | LevelStateFuzz | SaveGameFuzz) echo "$here/fuzz/savestate.dict" ;;
    *) [ -f "$here/fuzz/$1.dict" ] && echo "$here/fuzz/$1.dict" ;;
  esac
}

run_one() {
  local aTarget=$1 aFolder=$out/$1
  mkdir -p "$aFolder/corpus"
  for aSeeds in "$here/fuzz/corpus/$aTarget" "$seed_build/fuzz/seeds/$aTarget"; do
    [ -d "$aSeeds" ] && find "$aSeeds" -type f -size -1024k -exec cp -t "$aFolder/corpus" {} +
  done
  local aDictionary
  aDictionary=$(dictionary_of "$aTarget")
  (
    cd "$aFolder" || exit 1
    TIMEFORMAT='%U %S'
    { time UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      nice "$fuzz_build/fuzz/$aTarget" corpus -max_total_time="$seconds" -print_final_stats=1 \
      -rss_limit_mb=4096 -timeout=30 ${aDictionary:+-dict="$aDictionary"} >log.txt 2>&1; } 2>cpu.txt
    echo $? >status.txt
  )
}

running=0
for aTarget in "${targets[@]}"; do
  run_one "$aTarget" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

printf '%-26s %12s %10s %9s %7s  %s\n' target "inputs/cpu-s" "inputs/s" runs new findings
for aTarget in "${targets[@]}"; do
  aLog=$out/$aTarget/log.txt
  aRate=$(awk '/stat::average_exec_per_sec:/ { print $2 }' "$aLog")
  aRuns=$(awk '/stat::number_of_executed_units:/ { print $2 }' "$aLog")
  aNew=$(awk '/stat::new_units_added:/ { print $2 }' "$aLog")
  aFound=$(cd "$out/$aTarget" && ls crash-* leak-* timeout-* oom-* slow-unit-* 2>/dev/null | tr '\n' ' ')
  [ "$(cat "$out/$aTarget/status.txt" 2>/dev/null)" = 0 ] || aFound="${aFound:-exit $(cat "$out/$aTarget/status.txt" 2>/dev/null)} (see $aLog)"
  aCpuRate=$(awk -v runs="${aRuns:-0}" '{ cpu = $1 + $2; if (cpu > 0) printf "%.0f", runs / cpu }' \
    "$out/$aTarget/cpu.txt" 2>/dev/null)
  aMark=
  [ -n "$aCpuRate" ] && [ "$aCpuRate" -lt 200 ] && aMark=" SLOW"
  printf '%-26s %12s %10s %9s %7s  %s\n' "$aTarget" "${aCpuRate:-?}$aMark" "${aRate:-?}" "${aRuns:-?}" \
    "${aNew:-?}" "${aFound:-none}"
done
echo "logs and findings: $out"
