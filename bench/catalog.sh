#!/usr/bin/env bash
# Star catalogue input speed: every record of b5_cd.dbf and of a generated
# 120 000-line Hipparcos-layout file through Read_Star with full conversion
# and precession. Prints records per second for three runs.
#   bench/catalog.sh [BUILD_DIR]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
data=${SKY_DATA_DIR:-$HOME/.local/share/skysuite}
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target catalog_bench -j2 > /dev/null
[ -r "$data/b5_cd.dbf" ] || { echo "no $data/b5_cd.dbf: run setup/bsc-tables.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2 3; do
  echo "run $run:"
  "$build/bench/catalog_bench" "$data" "$work/hip_bench.dat" 120000
done
