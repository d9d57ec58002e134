#!/usr/bin/env bash
# A comet on the star map: 1P/Halley (the element file of the comet tests)
# with the default tail (six species, one direction) over 100 positions
# half a day apart (TB100), batch build to Encapsulated PostScript; beside
# it, in the same run, PyEphem computing the same 100 places of Halley from
# an XEphem line of the same elements, and Kepler_Position alone
# (kepler_bench) and the tail alone (tails_bench). Prints milliseconds per
# map, places per second of PyEphem, Kepler solutions per second and tail
# particles moved per second.
#   bench/comets.sh [RUNS]   (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target stellkart-batch kepler_bench tails_bench > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/programs/stellkart/comets/data/halley.elm "$work/"
cd "$work"
map=("$OLDPWD/build/bin/stellkart-batch" Q NP D10.3.1986 T4 UT1 PS R70 '$@halley' '$CE' '$FA400'
     '$TB100' '$S0.5' M-1 wPtail.eps)
start=$(date +%s.%N)
for ((i = 0; i < runs; i++)); do "${map[@]}" > /dev/null; done
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v n="$runs" -v b="$(stat -c %s tail.eps)" \
  'BEGIN { printf "star map with tail   %6.1f ms per map (100 tail positions, %d bytes of PostScript)\n", (e - s) / n * 1000, b }'
/usr/bin/python3 - <<'PY'
import time
import ephem
# The elements of halley.elm (q, e, i, node, argument of perihelion,
# perihelion 1986 February 9.46), equinox 2000.
halley = ephem.readdb("1P/Halley,e,162.24,58.86,111.87,17.951,0.01296,0.9673,0,02/09.46/1986,2000,g 5.5,4.0")
start = ephem.Date("1986/03/10 03:00")
moments = [ephem.Date(start + 1.5 - 0.5 * k) for k in range(101)]
t0 = time.perf_counter()
runs = 200
for _ in range(runs):
    for m in moments:
        halley.compute(m)
        _ = (halley.a_ra, halley.a_dec, halley.earth_distance, halley.sun_distance)
t = time.perf_counter() - t0
print(f"PyEphem              {runs * len(moments) / t:10.0f} places per second of Halley (the same 101 moments)")
PY
"$OLDPWD/build/bench/kepler_bench" 1000000
# The tail alone: particles moved per second over the same 100 positions.
(cd "$OLDPWD" && build/bench/tails_bench 100 100 "$runs" 1)
