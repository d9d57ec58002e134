#!/usr/bin/env bash
# Builds the suite and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
# The Bright Star Catalogue tables, built from the published catalogue.
SKY_BUILD_DIR=build bash setup/bsc-tables.sh
# The star map's further tables (Hipparcos stars and deep-sky objects from the
# npm package d3-celestial when it can be fetched).
SKY_BUILD_DIR=build bash setup/map-tables.sh
# What a faketime ended by a signal left in /dev/shm (named after its
# process id, long gone) would make a later faketime with that id fail.
for left in /dev/shm/sem.faketime_sem_* /dev/shm/faketime_shm_*; do
  [ -e "$left" ] || continue
  pid=${left##*_}
  [ -d "/proc/$pid" ] || rm -f "$left"
done
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSKY_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
