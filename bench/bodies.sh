#!/usr/bin/env bash
# The Sun, planets and Moon on the star map: maps with 1000 positions of
# every body one hour apart (PlN999:1h, the Moon above the horizon at the
# start), batch build to Encapsulated PostScript, against the same maps
# without bodies (Pl-); prints moments per second of the series. Then the
# Moon's place alone for the same moments (the lunar series, moon_bench),
# and PyEphem (Debian's python3-ephem) computing the same geocentric Moon
# positions in the same run.
#   bench/bodies.sh [MAPS]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
maps=${1:-20}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target stellkart-batch moon_bench > /dev/null
out=$PWD/bench/out
mkdir -p "$out"
bin=$PWD/build/bin/stellkart-batch
when=(D15.8.2024 T21 UT2)
moments=1000
# JD (UT) of 15 August 2024, 21 h zone time (UT + 2).
first=2460538.291666667

run() {
  local start end
  start=$(date +%s.%N)
  for ((i = 0; i < maps; i++)); do "$bin" Q NP "${when[@]}" "$@" "wP$out/bodies.eps" > /dev/null; done
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
frame=$(run Pl-)
bodies=$(run PlN999:1h)
size=$(stat -c %s "$out/bodies.eps")
awk -v f="$frame" -v b="$bodies" -v n="$maps" -v m="$moments" -v s="$size" 'BEGIN {
  printf "maps without bodies: %3d in %7.3f s (%.1f ms each)\n", n, f, 1000 * f / n
  printf "maps with PlN999:1h: %3d in %7.3f s (%.1f ms each, %d bytes)\n", n, b, 1000 * b / n, s
  printf "series:              %8.0f moments per second (Sun, 6 planets, Moon with phase, labels)\n", n * m / (b - f) }'

total=$((maps * moments))
read -r count ours sum < <("$PWD/build/bench/moon_bench" "$first" "$total")
awk -v c="$count" -v t="$ours" 'BEGIN { printf "Moon series:         %8.0f positions per second (%d in %.3f s)\n", c / t, c, t }'
theirs=$(/usr/bin/python3 - "$first" "$total" <<'PY'
import sys, time
import ephem
first, count = float(sys.argv[1]), int(sys.argv[2])
dublin = 2415020.0
moon = ephem.Moon()
total = 0.0
t0 = time.perf_counter()
for k in range(count):
    moon.compute(ephem.Date(first - dublin + k / 24.0))
    # PyEphem computes on demand: the place is read to have it computed.
    total += moon.hlon + moon.hlat + moon.earth_distance
print(time.perf_counter() - t0)
PY
)
awk -v c="$total" -v t="$theirs" -v o="$ours" 'BEGIN {
  printf "PyEphem Moon:        %8.0f positions per second (%d in %.3f s)\n", c / t, c, t
  printf "ratio:               the lunar series is %.1f times as fast as PyEphem\n", t / o }'
rm -f "$out/bodies.eps"
