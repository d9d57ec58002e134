#!/usr/bin/env bash
# Builds the two Bright Star Catalogue tables from the catalogue kept by
# setup/bsc-tables.sh and reads them with Python's dbfread.
#   check_bsc_tables.sh BSC_TABLES_PROGRAM SKY_DATA_DIR
set -euo pipefail
tool=$1 data=$2
here=$(cd "$(dirname "$0")" && pwd)
cat_dir=$data/yale
[ -r "$cat_dir/catalog.dat" ] || cat_dir=/usr/share/stardata/yale
if [ ! -r "$cat_dir/catalog.dat" ]; then
  echo "no Yale catalogue in $data/yale or /usr/share/stardata/yale: run setup/bsc-tables.sh" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" "$cat_dir/catalog.dat" "$cat_dir/notes.dat" "$work" > /dev/null
/usr/bin/python3 "$here/check_bsc_tables.py" "$work" "$cat_dir/catalog.dat"
