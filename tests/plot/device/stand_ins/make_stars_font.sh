#!/usr/bin/env bash
# Writes a stand-in for the TeX font "stars" into the folder given: a
# virtual font whose 220 characters are black squares (plain stars, codes
# 1 to 110, the brightest at 110) and hollow-looking thin bars (variable
# stars, codes 111 to 220), built from rules so that no glyph font is needed.
set -euo pipefail
dir=$1
{
  echo "(DESIGNSIZE R 10.0)"
  echo "(DESIGNUNITS R 1.0)"
  for code in $(seq 1 220); do
    if [ "$code" -le 110 ]; then size=$(awk -v c="$code" 'BEGIN { printf "%.3f", 0.02 + c * 0.002 }')
    else size=$(awk -v c="$code" 'BEGIN { printf "%.3f", 0.02 + (c - 110) * 0.002 }'); fi
    echo "(CHARACTER D $code (CHARWD R $size) (CHARHT R $size) (MAP (SETRULE R $size R $size)))"
  done
} > "$dir/stars.vpl"
(cd "$dir" && vptovf stars.vpl stars.vf stars.tfm > /dev/null)
