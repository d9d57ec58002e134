#!/usr/bin/env bash
# Signwend over 1000 years (Y1500 N999: 12 000 ingresses).
# Prints the seconds taken, years per second and ingresses per second.
#   bench/signwend.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prog=$build/bin/signwend
[ -x "$prog" ] || { echo "build $prog first" >&2; exit 2; }
mkdir -p bench/out
start=$(date +%s.%N)
"$prog" Y1500 N999 UT0 > bench/out/signwend_1000.out
end=$(date +%s.%N)
ingresses=$(grep -c '^ *-\?[0-9]*- *[0-9]*- *[0-9]*  .* h$' bench/out/signwend_1000.out)
awk -v s="$start" -v e="$end" -v n="$ingresses" 'BEGIN {
  t = e - s
  printf "signwend: 1000 years (%d ingresses) in %.3f s: %.0f years/s, %.0f ingresses/s\n", n, t, 1000 / t, n / t
}'
