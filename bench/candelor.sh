#!/usr/bin/env bash
# Candelor's one-line summary (-l) over 1000 photometric files, one run per
# file in a shell loop, from copies of the real sample files (IES and
# EULUMDAT in turn). Candelor reads one input per run (the last name given
# wins), so there is no several-files-in-one-run figure to measure.
#   bench/candelor.sh [build-dir]   (default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build}/bin/candelor
samples=$root/tests/programs/candelor/data
[ -x "$bin" ] || { echo "build candelor first: $bin"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=()
for f in "$samples"/*.ies "$samples"/*.ldt; do files+=("$f"); done
for i in $(seq 0 999); do
  src=${files[$((i % ${#files[@]}))]}
  cp "$src" "$work/f$(printf %04d "$i").${src##*.}"
done
times > "$work/before.txt"
start=$(date +%s.%N)
for f in "$work"/f*; do
  case $f in
    *.ldt) "$bin" -e -l "$f" ;;
    *) "$bin" -l "$f" ;;
  esac
done > "$work/out.txt"
end=$(date +%s.%N)
# CPU seconds of the children (user + system), which the machine's load
# does not inflate the way it does the wall clock.
times > "$work/after.txt"
seconds() { tail -1 "$1" | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }'; }
cpu=$(awk -v a="$(seconds "$work/after.txt")" -v b="$(seconds "$work/before.txt")" 'BEGIN { print a - b }')
# The same loop starting /bin/true instead: the machine's cost of a process.
times > "$work/before.txt"
for f in "$work"/f*; do /bin/true "$f"; done
times > "$work/after.txt"
base=$(awk -v a="$(seconds "$work/after.txt")" -v b="$(seconds "$work/before.txt")" 'BEGIN { print a - b }')
lines=$(grep -vc '^#' "$work/out.txt")
awk -v s="$start" -v e="$end" -v n="$lines" -v c="$cpu" -v b="$base" 'BEGIN {
  t = e - s
  printf "candelor -l: %d files in %.3f s wall, %.0f files per second (one process per file)\n", n, t, n / t
  printf "             %.3f s CPU in the runs, %.0f files per CPU second\n", c, n / c
  printf "             (1000 runs of /bin/true take %.3f s CPU on this machine)\n", b }'
