#!/usr/bin/env bash
# Builds the catalogue fuzz target with clang's libFuzzer and AddressSanitizer
# (not part of the CMake build; needs the Debian packages clang and
# libclang-rt-14-dev) and runs it for the given seconds (default
# 60), seeded with the sample tables and the star map's
# layer test tables. Prints libFuzzer's final statistics.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out=${FUZZ_DIR:-$repo/build-fuzz}
mkdir -p "$out/corpus"
sources=("$repo"/catalog/*.cpp "$repo"/astro/precession.cpp "$repo"/common/console.cpp "$repo"/common/convert.cpp
         "$repo"/common/files.cpp "$repo"/common/keyboard.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$repo" -DSKY_DATA_DIR=\"/nonexistent\" \
  "$repo"/tests/fuzz/catalog_fuzz.cpp "${sources[@]}" -o "$out/catalog_fuzz"
# The reader's sample tables and the star map's layer test tables.
for f in "$repo"/tests/catalog/data/*.dbf "$repo"/tests/programs/stellkart/objects/data/*.dbf; do
  { printf '\x01'; cat "$f"; } > "$out/corpus/$(basename "$f").seed"
done
printf '\x00%451s' "88.7929388 +7.4070639" > "$out/corpus/line.seed"
"$out/catalog_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/corpus" 2>&1 | tail -25
