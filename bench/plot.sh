#!/usr/bin/env bash
# Drawing speed of the plot device in the batch build: 1 000 000 mixed
# calls (lines, stars with comments, texts) written as Encapsulated
# PostScript. Prints calls per second and megabytes per second.
#   bench/plot.sh [CALLS]
set -euo pipefail
cd "$(dirname "$0")/.."
calls=${1:-1000000}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target plotbench > /dev/null
out=bench/out
mkdir -p "$out"
echo "plot device, batch build: $calls drawing calls to $out/plotbench.eps"
for run in 1 2 3; do
  echo "-- run $run"
  build/bin/plotbench "$out/plotbench.eps" "$calls"
done
rm -f "$out/plotbench.eps"
