#!/usr/bin/env bash
# The suite's main job. Until the star map exists it prints the table of
# nights for the coming week (today and six further dates) at the home
# place, 16.60 E 49.20 N.
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target nights > /dev/null
exec build/bin/nights N6 "$@"
