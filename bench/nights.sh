#!/usr/bin/env bash
# Benchmark of nights: 100 000 dates (N99999) from 1 January 2000 at the home
# place, writing the table file as well; then PyEphem (Debian's
# python3-ephem) computing the same evening and morning moments (Sun centre
# at h = -6, no refraction) in the same run, and the ratio of the two.
#   bench/nights.sh [build folder]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)  # the script changes folder below
nights=$build/bin/nights
[ -x "$nights" ] || { echo "no $nights: build the target nights first" >&2; exit 1; }
out=$here/bench/out
mkdir -p "$out"
cd "$out"
dates=100000

start=$(date +%s.%N)
"$nights" D1.1.2000 N99999 UT1 h-6 L16.6 F49.2 WNIGHTS.TXK > nights-console.txt
end=$(date +%s.%N)
ours=$(echo "$end - $start" | bc -l)
printf 'nights:  %d dates in %.3f s, %.0f dates per second (file %s bytes)\n' \
  "$dates" "$ours" "$(echo "$dates / $ours" | bc -l)" "$(stat -c %s NIGHTS.TXK)"

theirs=$(/usr/bin/python3 - "$dates" <<'PY'
import math, sys, time
import ephem
dates = int(sys.argv[1])
obs = ephem.Observer()
obs.lat, obs.lon = math.radians(49.2), math.radians(16.6)
obs.elevation, obs.pressure, obs.horizon = 0, 0, math.radians(-6)
sun = ephem.Sun()
first_noon = ephem.Date((2000, 1, 1)) + (12 - 16.6 / 15) / 24
t0 = time.perf_counter()
for k in range(dates):
    noon = ephem.Date(first_noon + k)
    obs.date = noon
    obs.previous_rising(sun, use_center=True)
    obs.date = noon
    obs.next_setting(sun, use_center=True)
print(time.perf_counter() - t0)
PY
)
printf 'PyEphem: %d dates in %.3f s, %.0f dates per second (moments only, no output)\n' \
  "$dates" "$theirs" "$(echo "$dates / $theirs" | bc -l)"
printf 'ratio:   nights is %.1f times as fast as PyEphem\n' "$(echo "$theirs / $ours" | bc -l)"
