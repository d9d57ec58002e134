#!/usr/bin/env bash
# Sun dials per second: 1000 runs of horalis-batch, latitude and plane
# varied, each writing the Encapsulated PostScript picture and the
# coordinate file.
#   bench/horalis.sh [DIALS]
set -euo pipefail
cd "$(dirname "$0")/.."
dials=${1:-1000}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target horalis-batch > /dev/null
program=$PWD/build/bin/horalis-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
start=$(date +%s.%N)
for ((i = 0; i < dials; i++)); do
  latitude=$(( (i * 37) % 161 - 80 ))
  azimuth=$(( (i * 53) % 360 ))
  height=$(( (i * 29) % 181 - 90 ))
  "$program" F$latitude A$azimuth h$height Q PPdial.eps Wdial.txt > /dev/null
done
end=$(date +%s.%N)
echo "horalis-batch: $dials dials (EPS and coordinate file) in $(echo "$end - $start" | bc) s"
echo "dials per second: $(echo "scale=1; $dials / ($end - $start)" | bc)"
