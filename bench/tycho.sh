#!/usr/bin/env bash
# Tycho catalogue input speed: a made-up 1 000 000-line Tycho-layout file
# (map_tables tycho, seed 1997; kept in the build folder for later runs, never
# installed) read belt by belt through Read_Star with full conversion and
# precession. Prints lines per second per belt and in all, for three runs.
#   bench/tycho.sh [BUILD_DIR]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target tycho_bench map_tables -j2 > /dev/null
file=$build/bench/tyc_main.dat
if [ ! -r "$file" ] || [ "$(stat -c %s "$file")" -ne 352000000 ]; then
  "$build/bin/map_tables" tycho 1000000 "$file"
fi
for run in 1 2 3; do
  echo "run $run:"
  "$build/bench/tycho_bench" "$file"
done
