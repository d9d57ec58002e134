#!/usr/bin/env bash
# The full-sky zenith map of the Bright Star Catalogue table (defaults, one
# fixed moment), batch build, written as SVG and as Encapsulated PostScript:
# the median of RUNS whole runs of each (process start to end), their ratio
# and the sizes of the two files. The SVG map is meant to stay within 1.5
# times the time of the EPS map.
#   bench/svg.sh [RUNS]   (default 9)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target stellkart-batch > /dev/null
bin=$PWD/build/bin/stellkart-batch
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The median of the runs' wall-clock seconds of one command.
median_seconds() {
  local times=() start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

map=("$bin" Q NP D13.12.2026 T21 UT1)
drawn=$("$bin" Q D13.12.2026 T21 UT1 "wP$out/map.eps" | head -1)
eps=$(median_seconds "${map[@]}" "wP$out/map.eps")
svg=$(median_seconds "${map[@]}" "wS$out/map.svg")
awk -v e="$eps" -v s="$svg" -v es="$(stat -c %s "$out/map.eps")" -v ss="$(stat -c %s "$out/map.svg")" -v d="$drawn" \
  'BEGIN { printf "BSC full sky  EPS %7.1f ms (%d bytes)  SVG %7.1f ms (%d bytes)  SVG/EPS %5.2f  %s\n",
           e * 1000, es, s * 1000, ss, s / e, d }'
