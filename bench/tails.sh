#!/usr/bin/env bash
# The cometary tail of the star map: one comet (1P/Halley, March 1986) with
# the default six species over 100 tail positions one day apart, drawn at
# the display moment only (TM100) and every 10 steps (TM10), then with
# three cone sections; batch screen, Encapsulated PostScript. Prints the
# particle steps and particles moved per second (drawing included).
#   bench/tails.sh [REPEATS]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-20}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target tails_bench > /dev/null
mkdir -p bench/out
bin=$PWD/build/bench/tails_bench
"$bin" 100 100 "$repeats" 1
"$bin" 100 10 "$repeats" 1
"$bin" 100 1 "$repeats" 1
"$bin" 100 100 "$repeats" 3
