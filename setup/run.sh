#!/usr/bin/env bash
# The suite's main job: a star map of the sky of this moment at the home
# place (Velmora, 16.60 E 49.20 N), drawn by the batch build of the star map
# as Encapsulated PostScript and rendered to PNG with Ghostscript, and as SVG,
# like a printed sky chart: the constellations' figures and names (CL CN)
# and the caption of the moment and place. Further star-map options may
# follow, e.g. `bash setup/run.sh C10 Mo` (or `CL- CN-` for the bare sky).
#
# The first run also builds the catalogue and map tables into the user's
# data directory (setup/bsc-tables.sh, setup/map-tables.sh; SKY_DATA_DIR
# chooses another); later runs find them there and skip that step. A table
# that is missing or broken (empty, cut short) is built again first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup/install-deps.sh
echo "Building the star map program in build/ ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target stellkart-batch > /dev/null

# The tables: which are missing or broken, then the scripts that build them.
needed=$(bash setup/check-tables.sh) || exit 1
if [ -n "$needed" ]; then
  scripts=()
  while read -r script table problem; do
    echo "Table $table $problem."
    [[ " ${scripts[*]} " == *" $script "* ]] || scripts+=("$script")
  done <<< "$needed"
  for script in "${scripts[@]}"; do
    case $script in
      bsc-tables.sh) echo "Building the Bright Star Catalogue tables (setup/$script; a minute or two) ..." ;;
      map-tables.sh) echo "Building the star map's further tables (setup/$script; a minute or two) ..." ;;
    esac
    SKY_BUILD_DIR=build bash "setup/$script"
  done
  still=$(bash setup/check-tables.sh) || exit 1
  if [ -n "$still" ]; then
    while read -r script table problem; do
      echo "Table $table $problem after setup/$script: no map is drawn." >&2
    done <<< "$still"
    exit 1
  fi
fi

out=$PWD/build/map
mkdir -p "$out"
eps=$out/sky.eps
png=$out/sky.png
svg=$out/sky.svg
rm -f "$eps" "$png" "$svg"
chart=(Q NP CL CN)
build/bin/stellkart-batch "${chart[@]}" "wP$eps" "$@"
build/bin/stellkart-batch "${chart[@]}" "wS$svg" "$@" > /dev/null
gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r100 -sOutputFile="$png" "$eps"
echo "Star map of the sky of this moment:"
echo "  PostScript: $eps"
echo "  PNG:        $png"
echo "  SVG:        $svg"
