#!/usr/bin/env bash
# The star pass, batch build to Encapsulated PostScript, each beside a plain
# read of the same input (`cat FILE > /dev/null`) in the same run, the two
# taken in turns so that a busy machine slows both alike:
#  - the full-sky zenith map of the Bright Star Catalogue table (defaults),
#    and the same with the four constellation and Milky Way layers on
#    (CL CB CN MW5; tables from the data directory, else built into the
#    build folder from the d3-celestial package kept there), with the
#    ratio of the two processor times;
#  - the full-sky map of the Hipparcos file built at set-up, HI M900;
#  - a 20-degree field (R10, map pole at declination 20) of a made-up
#    1 000 000-line Tycho file (map_tables tycho, kept in the build folder);
#  - the frame alone (M-1: no star is bright enough), the start-up's share.
# Prints for each the median over the runs of the whole process's wall time
# and processor time (user + system) in milliseconds, both beside the plain
# read's and as ratios to it, the peak memory (maximum resident set) of one
# map and the stars drawn.
#   bench/stars.sh [RUNS]   (default 9)
# Environment: STELLKART the program to measure (default the build's
# stellkart-batch; a reference build's for a before and after).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target stellkart-batch map_tables > /dev/null
data=${SKY_DATA_DIR:-$HOME/.local/share/skysuite}
bin=${STELLKART:-$PWD/build/bin/stellkart-batch}
tycho=$PWD/build/bench/tyc_main.dat
if [ ! -r "$tycho" ] || [ "$(stat -c %s "$tycho")" -ne 352000000 ]; then
  build/bin/map_tables tycho 1000000 "$tycho" > /dev/null
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run of a command: "wall cpu" in seconds (bash's own timer, to the
# millisecond, no further process).
one_run() {
  local TIMEFORMAT='%3R %3U %3S' t
  t=$( { time "$@" < /dev/null > /dev/null 2>&1; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, f, " "); printf "%.3f %.3f\n", f[1], f[2] + f[3] }'
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One case: name, input file, map options.
measure() {
  local name=$1 file=$2
  shift 2
  local map=("$bin" Q D13.12.2026 T21 UT1 "wP$out/map.eps" "$@")
  local drawn peak times
  drawn=$("${map[@]}" | head -1)
  peak=$( { /usr/bin/time -f %M "${map[@]}" NP > /dev/null; } 2>&1 | tail -1)
  times=$out/times
  : > "$times"
  for ((i = 0; i < runs; i++)); do
    echo "map $(one_run "${map[@]}" NP)" >> "$times"
    echo "cat $(one_run cat "$file")" >> "$times"
  done
  local mw mc cw cc
  mw=$(awk '$1 == "map" { print $2 }' "$times" | median)
  mc=$(awk '$1 == "map" { print $3 }' "$times" | median)
  cw=$(awk '$1 == "cat" { print $2 }' "$times" | median)
  cc=$(awk '$1 == "cat" { print $3 }' "$times" | median)
  awk -v n="$name" -v mw="$mw" -v mc="$mc" -v cw="$cw" -v cc="$cc" -v k="$peak" -v s="$drawn" 'BEGIN {
    printf "%-24s wall %7.1f ms  cat %6.1f ms  ratio %5.2f | cpu %7.1f ms  cat %6.1f ms  ratio %5.2f | max RSS %6d KB | %s\n",
      n, mw * 1000, cw * 1000, mw / cw, mc * 1000, cc * 1000, (cc > 0 ? mc / cc : 0), k, s }'
  last_seconds=$mc
}

echo "median of $runs runs, $bin"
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
    'BEGIN { printf "%-22s %8.2f (with the four layers / without, processor time)\n", "layers ratio", b / a }'
else
  echo "BSC full sky + layers: no constellation tables in $data and no d3-celestial package to build them"
fi
if [ -r "$data/hip_main.dat" ]; then
  measure "Hipparcos full sky M900" "$data/hip_main.dat" HI M900
else
  echo "Hipparcos full sky: no $data/hip_main.dat (set-up could not fetch it)"
fi
measure "Tycho 20-degree field" "$tycho" "TI$tycho" R10 DE20 TS5 M1100
measure "frame alone M-1" "$data/b5_cd.dbf" M-1
