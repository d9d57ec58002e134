#!/usr/bin/env bash
# The star map's frame and furniture (colures and height circles every
# 5 degrees) in each of the nine projections, batch build to Encapsulated
# PostScript. Prints maps per second for each and for all together.
#   bench/stellkart.sh [MAPS-PER-PROJECTION]   (default 50)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-50}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target stellkart-batch > /dev/null
out=$PWD/bench/out
mkdir -p "$out"
bin=$PWD/build/bin/stellkart-batch
total=0
start_all=$(date +%s.%N)
for geometry in E CONF G; do
  for surface in P CONE CYL; do
    start=$(date +%s.%N)
    for ((i = 0; i < count; i++)); do
      "$bin" Q D1.1.2025 T22 UT1 C5 HC5 "K$geometry:$surface" "wP$out/stellkart.eps" > /dev/null
    done
    end=$(date +%s.%N)
    size=$(stat -c %s "$out/stellkart.eps")
    awk -v s="$start" -v e="$end" -v n="$count" -v k="K$geometry:$surface" -v b="$size" \
      'BEGIN { printf "%-12s %5d maps in %7.3f s: %8.1f maps/s (%d bytes each)\n", k, n, e - s, n / (e - s), b }'
    total=$((total + count))
  done
done
end_all=$(date +%s.%N)
awk -v s="$start_all" -v e="$end_all" -v n="$total" \
  'BEGIN { printf "all nine     %5d maps in %7.3f s: %8.1f maps/s\n", n, e - s, n / (e - s) }'
rm -f "$out/stellkart.eps"
