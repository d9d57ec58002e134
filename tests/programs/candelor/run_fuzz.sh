#!/usr/bin/env bash
# Builds the libFuzzer target of Candelor's readers with clang (address and
# undefined-behaviour sanitizers) and runs it from the sample files.
#   run_fuzz.sh [seconds]   (default 60)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
seconds=${1:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$here/fuzz_readers.cpp" \
  $(ls "$root"/programs/candelor/*.cpp | grep -v '/main\.cpp$') \
  "$root/common/convert.cpp" "$root/common/console.cpp" "$root/common/files.cpp" -o "$work/fuzz_readers"
mkdir -p "$work/corpus"
for f in "$here"/data/*.ies; do { printf '\x0a'; cat "$f"; } > "$work/corpus/$(basename "$f")"; done
for f in "$here"/data/*.ldt; do { printf '\x2b'; cat "$f"; } > "$work/corpus/$(basename "$f")"; done
cd "$work"
./fuzz_readers -max_total_time="$seconds" -max_len=30000 -timeout=10 -print_final_stats=1 corpus 2>&1 |
  grep -E 'stat::number_of_executed_units|stat::peak_rss|ERROR|SUMMARY|crash-|Done' || true
ls crash-* leak-* timeout-* 2>/dev/null && exit 1
exit 0
