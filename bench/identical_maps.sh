#!/usr/bin/env bash
# Twenty-five varied star maps (the nine projections, the Bright Star
# Catalogue and Hipparcos, stereo pairs, star labels and comments, planets
# and the Moon, the table layers; Encapsulated PostScript, and LaTeX for a
# few) drawn by the build's stellkart-batch, each output file and the
# console text compared byte for byte:
#   bench/identical_maps.sh REFERENCE   with the same maps of another build
#                                       (e.g. one of an older commit), map
#                                       by map;
#   bench/identical_maps.sh             with the checksums recorded in
#                                       bench/identical_maps.sha256;
#   bench/identical_maps.sh --record    writes those checksums anew.
# The maps need the installed tables (SKY_DATA_DIR, as for the programs:
# b5_cd.dbf, hip_main.dat, planets.dbf, maps.dbf, obj.dbf). Prints one line
# per map and exits 1 when any differs.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
sums=$repo/bench/identical_maps.sha256
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j2 --target stellkart-batch > /dev/null
bin=$repo/build/bin/stellkart-batch
mode=check
reference=
case "${1:-}" in
  --record) mode=record ;;
  "") ;;
  *) mode=compare; reference=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") ;;
esac
data=${SKY_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/skysuite}
for table in b5_cd.dbf hip_main.dat planets.dbf maps.dbf obj.dbf; do
  [ -r "$data/$table" ] || { echo "no $data/$table: build the tables (setup/bsc-tables.sh, setup/map-tables.sh)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | options after the common date, time and zone (the output file is
# map.eps, or map.ltx for wT).
maps=(
  "bsc_zenith|wPmap.eps"
  "hipparcos_zenith|HI M900 wPmap.eps"
  "north_pole_labels|PN LS1 CS5 wPmap.eps"
  "conformal_plane|KConf:P R40 DE20 TS6 LS5 wPmap.eps"
  "gnomonic_plane|KG:P R20 DE20 TS6 LS1 CS1 wPmap.eps"
  "equidistant_cone|KE:Cone R60 wPmap.eps"
  "conformal_cone|KConf:Cone40 R50 DE30 TS3 wPmap.eps"
  "gnomonic_cone|KG:Cone R30 DE50 TS12 wPmap.eps"
  "equidistant_cylinder|KE:Cyl wPmap.eps"
  "conformal_cylinder|KConf:Cyl R40 DE10 TS18 wPmap.eps"
  "gnomonic_cylinder|KG:Cyl R30 DE0 TS6 HI M800 wPmap.eps"
  "ecliptic|E wPmap.eps"
  "galactic|G120 wPmap.eps"
  "horizon|Hor wPmap.eps"
  "stereo|S40 R20 DE20 TS6 LS5 wPmap.eps"
  "stereo_colour|SC R25 DE40 TS9 wPmap.eps"
  "hipparcos_labels|HI KConf:P R15 DE20 TS6 LS9:6 CS9:6 M1000 wPmap.eps"
  "planets_series|PlN3:2 PlT1 IP IE SD R60 DE0 TS6 wPmap.eps"
  "layers|IM O R40 DE30 TS6 wPmap.eps"
  "year_2100_unrefracted|D1.1.2100 NR IB R45 DE-30 TS14 wPmap.eps"
  "latex_zenith|wTmap.ltx"
  "latex_stereo_labels|S40 R20 DE20 TS6 LS5 CS5 wTmap.ltx"
  "latex_picture_planets|wT-map.ltx PlN2 R50 DE0 TS6"
  "hpgl_cone|KE:Cone R60 wHmap.hpg"
  "hipparcos_marked|HI R30 DE20 TS6 M900 S:542 wPmap.eps"
)

# Runs one map of a build in its own folder; prints "checksum-of-file
# checksum-of-console".
draw() {
  local program=$1 name=$2 options=$3 dir
  dir=$work/$name.$(basename "$(dirname "$(dirname "$program")")").$RANDOM
  mkdir -p "$dir"
  # shellcheck disable=SC2086
  (cd "$dir" && TZ=UTC faketime -f '2026-12-13 20:00:00' "$program" Q D13.12.2026 T21 UT1 $options < /dev/null > console.txt 2>&1 || true)
  local file
  file=$(find "$dir" -maxdepth 1 -name 'map.*' | head -1)
  echo "$(sha256sum < "${file:-/dev/null}" | cut -c1-64) $(sha256sum < "$dir/console.txt" | cut -c1-64)"
}

failures=0
[ "$mode" = record ] && : > "$sums"
for entry in "${maps[@]}"; do
  name=${entry%%|*}
  options=${entry#*|}
  got=$(draw "$bin" "$name" "$options")
  case $mode in
    record) echo "$name $got" >> "$sums"; echo "recorded  $name" ;;
    check) want=$(awk -v n="$name" '$1 == n { print $2, $3 }' "$sums") ;;
    compare) want=$(draw "$reference" "$name" "$options") ;;
  esac
  [ "$mode" = record ] && continue
  if [ "$got" = "$want" ]; then
    echo "identical $name"
  else
    echo "DIFFERS   $name ($options)"
    failures=$((failures + 1))
  fi
done
[ "$mode" = record ] && exit 0
echo "$((${#maps[@]} - failures)) identical, $failures differ"
[ "$failures" -eq 0 ]
