#!/usr/bin/env bash
# The suite's main job: a star map of the sky of this moment at the home
# place (Velmora, 16.60 E 49.20 N), drawn by the batch build of the star map
# as Encapsulated PostScript and rendered to PNG with Ghostscript.
# Further star-map options may follow, e.g. `bash setup/run.sh C10 Mo`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target stellkart-batch > /dev/null
out=$PWD/build/map
mkdir -p "$out"
eps=$out/sky.eps
png=$out/sky.png
rm -f "$eps" "$png"
build/bin/stellkart-batch Q NP "wP$eps" "$@"
gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r100 -sOutputFile="$png" "$eps"
echo "Star map of the sky of this moment:"
echo "  PostScript: $eps"
echo "  PNG:        $png"
