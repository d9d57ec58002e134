#!/usr/bin/env bash
# Which of the suite's tables in the user's data directory are missing or
# broken, and which set-up script builds them again. Reads only the data
# directory (no network, no build), so the main job can ask before it draws.
#
#   setup/check-tables.sh
#
# Prints one line for each table to build: the script, the table and what
# is wrong with it ("bsc-tables.sh b5_cd.dbf is missing"); nothing when all
# is well. The tables from the npm package d3-celestial (hip_main.dat,
# obj.dbf and the constellation and Milky Way tables) are optional, made
# only when npm can fetch it: their absence is no fault, a broken one is;
# but when some of them are there, the others are built too (a data
# directory from before the constellation tables gets them).
# Exits 2 with a message on standard error when the directory cannot be
# mended by building: it is no directory, cannot be written, or a table's
# name is taken by a directory or another file that is no regular file.
#
# Environment: SKY_DATA_DIR (default $XDG_DATA_HOME/skysuite, else
# ~/.local/share/skysuite), as for the table builders.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/table-builder.sh"
builder_setup check-tables ""

# table  script  kind (dbf, hip: a table of lines; optional: no fault when
# absent, unless another optional one is there)
tables=(
  "b5_cd.dbf bsc-tables.sh dbf"
  "b5_int.dbf bsc-tables.sh dbf"
  "planets.dbf map-tables.sh dbf"
  "maps.dbf map-tables.sh dbf"
  "obj.dbf map-tables.sh dbf optional"
  "hip_main.dat map-tables.sh hip optional"
  "conlines.dbf map-tables.sh dbf optional"
  "connames.dbf map-tables.sh dbf optional"
  "conbound.dbf map-tables.sh dbf optional"
  "milkyway.dbf map-tables.sh dbf optional"
)
hip_line=452  # 450 bytes and CR LF

stop() {
  echo "check-tables: $*" >&2
  exit 2
}

# What is wrong with a dBase table of this size: the 32-byte header must be
# there (a dBase III one: version byte 3, field descriptors of 32 bytes and
# the end mark), and the records it promises.
dbf_problem() {
  local file=$1 size=$2
  if [ "$size" -lt 32 ]; then
    echo "is no dBase table ($size bytes)"
    return
  fi
  local b
  read -r -a b < <(od -An -tu1 -N12 "$file")
  local count=$((b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24))
  local header=$((b[8] | b[9] << 8)) record=$((b[10] | b[11] << 8))
  if [ "${b[0]}" -ne 3 ] || [ "$header" -lt 65 ] || [ $((header % 32)) -ne 1 ] || [ "$record" -lt 1 ]; then
    echo "is no dBase table (its header is broken)"
  elif [ "$size" -lt $((header + count * record)) ]; then
    echo "is cut short ($size bytes of $((header + count * record)))"
  fi
}

# What is wrong with the table at path (nothing when it is sound).
problem() {
  local path=$1 kind=$2 optional=$3
  if [ ! -e "$path" ] && [ ! -L "$path" ]; then
    [ -n "$optional" ] || echo "is missing"
    return
  fi
  if [ ! -f "$path" ]; then
    stop "$path is not a file (a directory or a link to nothing?): remove it and run again"
  fi
  if [ ! -r "$path" ]; then
    echo "cannot be read"
    return
  fi
  local size
  size=$(stat -c %s "$path")
  if [ "$size" -eq 0 ]; then
    echo "is empty"
  elif [ "$kind" = dbf ]; then
    dbf_problem "$path" "$size"
  elif [ $((size % hip_line)) -ne 0 ]; then
    echo "is cut short ($size bytes, not whole lines of $hip_line)"
  fi
}

if [ -e "$data_dir" ] && [ ! -d "$data_dir" ]; then
  stop "the data directory $data_dir is not a directory"
fi
# The optional tables are expected once any of them is there.
some_optional=
for entry in "${tables[@]}"; do
  read -r table script kind optional <<< "$entry"
  if [ -n "${optional:-}" ] && { [ -e "$data_dir/$table" ] || [ -L "$data_dir/$table" ]; }; then
    some_optional=yes
  fi
done
found=()
for entry in "${tables[@]}"; do
  read -r table script kind optional <<< "$entry"
  [ -z "$some_optional" ] || optional=
  what=$(problem "$data_dir/$table" "$kind" "${optional:-}")
  [ -z "$what" ] || found+=("$script $table $what")
done
if [ ${#found[@]} -gt 0 ] && [ -d "$data_dir" ] && [ ! -w "$data_dir" ]; then
  stop "the data directory $data_dir cannot be written: the tables cannot be built there"
fi
for line in "${found[@]}"; do echo "$line"; done
