#!/usr/bin/env bash
# The star pass, batch build to Encapsulated PostScript, each beside a plain
# read of the same input (`cat FILE > /dev/null`) on the same machine:
#  - the full-sky zenith map of the Bright Star Catalogue table (defaults),
#    and the same with the four constellation and Milky Way layers on
#    (CL CB CN MW5; tables from the data directory, else built into the
#    build folder from the d3-celestial package kept there), with the ratio
#    of the two;
#  - the full-sky map of the Hipparcos file built at set-up, HI M900;
#  - a 20-degree field (R10, map pole at declination 20) of a made-up
#    1 000 000-line Tycho file (map_tables tycho, kept in the build folder).
# Prints milliseconds per map, the ratio to the plain read, the peak memory
# of one map (which the bounded star queue keeps flat) and the stars drawn.
#   bench/stars.sh [RUNS]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target stellkart-batch map_tables > /dev/null
data=${SKY_DATA_DIR:-$HOME/.local/share/skysuite}
bin=$PWD/build/bin/stellkart-batch
tycho=$PWD/build/bench/tyc_main.dat
if [ ! -r "$tycho" ] || [ "$(stat -c %s "$tycho")" -ne 352000000 ]; then
  build/bin/map_tables tycho 1000000 "$tycho" > /dev/null
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Seconds per run of a command, over the runs.
seconds() {
  local start end
  start=$(date +%s.%N)
  for ((i = 0; i < runs; i++)); do "$@" > /dev/null; done
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { printf "%.6f", (e - s) / n }'
}

# One case: name, input file, map options.
measure() {
  local name=$1 file=$2
  shift 2
  local map=("$bin" Q D13.12.2026 T21 UT1 "wP$out/map.eps" "$@")
  local drawn peak m p
  drawn=$("${map[@]}" | head -1)
  peak=$( { /usr/bin/time -f %M "${map[@]}" NP > /dev/null; } 2>&1 | tail -1)
  m=$(seconds "${map[@]}" NP)
  p=$(seconds cat "$file")
  awk -v n="$name" -v m="$m" -v p="$p" -v k="$peak" -v s="$drawn" \
    'BEGIN { printf "%-22s %8.1f ms/map  cat %7.1f ms  ratio %6.2f  peak %6d KB  %s\n", n, m * 1000, p * 1000, m / p, k, s }'
  last_seconds=$m
}

measure "BSC full sky" "$data/b5_cd.dbf"
bsc_seconds=$last_seconds

# The constellation tables: the installed ones, else built once in the
# build folder from the kept package.
layers=$data
if [ ! -r "$data/conlines.dbf" ]; then
  layers=$PWD/build/bench/constellations
  package=$(ls "$data"/d3-celestial/d3-celestial-*.tgz 2> /dev/null | tail -1 || true)
  if [ ! -r "$layers/milkyway.dbf" ] && [ -n "$package" ]; then
    mkdir -p "$layers"
    tar -xzf "$package" -C "$out"
    build/bin/map_tables constellations "$out/package/data" "$layers" > /dev/null
  fi
fi
if [ -r "$layers/milkyway.dbf" ]; then
  measure "BSC full sky + CL CB CN MW5" "$data/b5_cd.dbf" "LE$layers" CL CB CN MW5
  awk -v a="$bsc_seconds" -v b="$last_seconds" \
    'BEGIN { printf "%-22s %8.2f (with the four layers / without)\n", "layers ratio", b / a }'
else
  echo "BSC full sky + layers: no constellation tables in $data and no d3-celestial package to build them"
fi
if [ -r "$data/hip_main.dat" ]; then
  measure "Hipparcos full sky M900" "$data/hip_main.dat" HI M900
else
  echo "Hipparcos full sky: no $data/hip_main.dat (set-up could not fetch it)"
fi
measure "Tycho 20-degree field" "$tycho" "TI$tycho" R10 DE20 TS5 M1100
