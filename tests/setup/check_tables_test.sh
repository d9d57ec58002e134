#!/usr/bin/env bash
# Runs setup/check-tables.sh on data directories made here, one case a row:
# what it prints, its status and, when it stops, its message.
#   check_tables_test.sh SOURCE_DIR SOUND_TABLE
set -u
source_dir=$1 sound=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A data directory with sound tables, then the case's change to it.
sound_dir() {
  local dir=$work/$1
  mkdir -p "$dir"
  for t in b5_cd.dbf b5_int.dbf planets.dbf maps.dbf obj.dbf conlines.dbf connames.dbf conbound.dbf milkyway.dbf; do cp "$sound" "$dir/$t"; done
  head -c $((452 * 3)) /dev/zero | tr '\0' ' ' > "$dir/hip_main.dat"
  echo "$dir"
}

# check NAME DIR STATUS EXPECTED_OUTPUT [EXPECTED_MESSAGE]
check() {
  local name=$1 dir=$2 status=$3 want=$4 message=${5:-}
  local out err rc
  out=$(SKY_DATA_DIR=$dir bash "$source_dir/setup/check-tables.sh" 2> "$work/err")
  rc=$?
  err=$(cat "$work/err")
  if [ "$rc" != "$status" ] || [ "$out" != "$want" ] || [ "$err" != "$message" ]; then
    printf '%s: status %s (want %s)\n--- said:\n%s\n--- want:\n%s\n--- message:\n%s\n--- want:\n%s\n' \
      "$name" "$rc" "$status" "$out" "$want" "$err" "$message"
    failed=1
  fi
}

missing_all="bsc-tables.sh b5_cd.dbf is missing
bsc-tables.sh b5_int.dbf is missing
map-tables.sh planets.dbf is missing
map-tables.sh maps.dbf is missing"

mkdir "$work/empty"
check "empty directory" "$work/empty" 0 "$missing_all"
check "no directory yet" "$work/not/yet" 0 "$missing_all"
check "sound tables" "$(sound_dir sound)" 0 ""

d=$(sound_dir optional); rm "$d"/obj.dbf "$d"/hip_main.dat "$d"/con*.dbf "$d"/milkyway.dbf
check "optional tables absent" "$d" 0 ""

# A data directory from before the constellation tables gets them.
d=$(sound_dir older); rm "$d"/con*.dbf "$d"/milkyway.dbf
check "constellation tables not yet built" "$d" 0 "map-tables.sh conlines.dbf is missing
map-tables.sh connames.dbf is missing
map-tables.sh conbound.dbf is missing
map-tables.sh milkyway.dbf is missing"

d=$(sound_dir zero); : > "$d/b5_cd.dbf"; : > "$d/obj.dbf"
check "tables of zero bytes" "$d" 0 "bsc-tables.sh b5_cd.dbf is empty
map-tables.sh obj.dbf is empty"

d=$(sound_dir short); head -c 10 "$sound" > "$d/b5_int.dbf"
check "shorter than a header" "$d" 0 "bsc-tables.sh b5_int.dbf is no dBase table (10 bytes)"

d=$(sound_dir cut); size=$(stat -c %s "$sound"); head -c $((size - 40)) "$sound" > "$d/maps.dbf"
check "records cut short" "$d" 0 "map-tables.sh maps.dbf is cut short ($((size - 40)) bytes of $((size - 1)))"

d=$(sound_dir header); printf 'no dBase table, only text in it: %040d' 0 > "$d/planets.dbf"
check "text for a table" "$d" 0 "map-tables.sh planets.dbf is no dBase table (its header is broken)"

d=$(sound_dir hip); head -c 1000 /dev/zero > "$d/hip_main.dat"
check "lines cut short" "$d" 0 "map-tables.sh hip_main.dat is cut short (1000 bytes, not whole lines of 452)"

d=$(sound_dir folder); rm "$d/b5_cd.dbf"; mkdir "$d/b5_cd.dbf"
check "a directory for a table" "$d" 2 "" \
  "check-tables: $d/b5_cd.dbf is not a file (a directory or a link to nothing?): remove it and run again"

d=$(sound_dir dangling); rm "$d/b5_int.dbf"; ln -s "$work/nothing" "$d/b5_int.dbf"
check "a link to nothing" "$d" 2 "" \
  "check-tables: $d/b5_int.dbf is not a file (a directory or a link to nothing?): remove it and run again"

: > "$work/a_file"
check "a file for the directory" "$work/a_file" 2 "" "check-tables: the data directory $work/a_file is not a directory"

# Permissions do not bind root.
if [ "$(id -u)" -ne 0 ]; then
  d=$(sound_dir unreadable); chmod 000 "$d/b5_cd.dbf"
  check "unreadable table" "$d" 0 "bsc-tables.sh b5_cd.dbf cannot be read"
  mkdir "$work/locked"; chmod 555 "$work/locked"
  check "directory not writable" "$work/locked" 2 "" \
    "check-tables: the data directory $work/locked cannot be written: the tables cannot be built there"
  chmod 755 "$work/locked"
fi
exit $failed
