#!/usr/bin/env bash
# Runs the suite's fuzz targets (tests/fuzz/*_fuzz.cpp) with libFuzzer.
#
#   tools/fuzz.sh [-runs N | -seconds S] [-jobs J] [target ...]
#
# Builds the libFuzzer build (clang, AddressSanitizer + UBSan, every module
# instrumented) in build-fuzz/ (FUZZ_BUILD_DIR), then runs each named target
# (default: all) from its seed corpus for N executions (default 100000) or S
# seconds, J targets at a time (default 1). Inputs found to add coverage are
# kept in build-fuzz/corpus/<target>/ for the next run; a crash, leak,
# timeout or undefined behaviour leaves its input in build-fuzz/findings/.
# Prints one line a target: executions, executions per second, coverage
# (edges), corpus size, and what was found; exits 1 when anything was.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$repo/build-fuzz}
runs=100000
seconds=
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    -runs) runs=$2; shift 2 ;;
    -seconds) seconds=$2; shift 2 ;;
    -jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$repo"/tests/fuzz/*_fuzz.cpp; do
    b=$(basename "$f" .cpp); targets+=("${b%_fuzz}")
  done
fi

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSKY_FUZZ=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" > "$build/build.log" 2>&1 ||
  { tail -30 "$build/build.log"; exit 1; }

# One target: run it, then its one summary line.
fuzz_one() {
  local name=$1 exe=$build/fuzz/fuzz_$1 seeds=$repo/tests/fuzz/corpus/$1
  local kept=$build/corpus/$name found=$build/findings/$name log=$build/logs/$name.log
  mkdir -p "$kept" "$found" "$(dirname "$log")"
  local limit=(-runs="$runs")
  [ -n "$seconds" ] && limit=(-max_total_time="$seconds")
  local status=0
  (cd "$found" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$exe" "${limit[@]}" -artifact_prefix="$found/" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
     "$kept" "$seeds" > "$log" 2>&1) || status=$?
  local execs rate cov units
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  units=$(find "$kept" -type f | wc -l)
  local result=clean
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$found")" ]; then
    result="FOUND: $(ls "$found" | tr '\n' ' ')(log $log)"
  fi
  printf '%-22s %12s execs %9s/s  cov %6s  corpus %5s  %s\n' \
    "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" "$units" "$result"
}

export -f fuzz_one
export build repo runs seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}' | tee "$build/summary.txt"
! grep -q FOUND "$build/summary.txt"
