#!/usr/bin/env bash
# Altimark over a file of 1 000 000 lines, each beginning with a Julian Date
# (one every 5 minutes from 2000 on, with a short measurement text behind).
# Prints the seconds taken and the lines per second.
#   bench/altimark.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prog=$build/bin/altimark
[ -x "$prog" ] || { echo "build $prog first" >&2; exit 2; }
mkdir -p bench/out
input=bench/out/altimark_1e6.txt
lines=1000000
if [ ! -s "$input" ] || [ "$(wc -l < "$input")" -ne "$lines" ]; then
  awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "%.6f %5d  21.4 C  %d lx\r\n", 2451545 + i / 288.0, i % 100000, (i * 37) % 90000 }' > "$input"
fi
start=$(date +%s.%N)
"$prog" "$input" /L16.6 /F49.2 > bench/out/altimark_1e6.out
end=$(date +%s.%N)
out_lines=$(wc -l < bench/out/altimark_1e6.out)
awk -v s="$start" -v e="$end" -v n="$lines" -v o="$out_lines" 'BEGIN {
  t = e - s
  printf "altimark: %d lines in %.2f s: %.0f lines/s (%d lines written)\n", n, t, n / t, o
}'
