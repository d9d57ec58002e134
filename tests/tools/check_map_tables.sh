#!/usr/bin/env bash
# Builds planets.dbf, maps.dbf and a small obj.dbf with map_tables and reads
# them, and the installed obj.dbf when there is one, with Python's dbfread.
#   check_map_tables.sh MAP_TABLES_PROGRAM SKY_DATA_DIR
set -euo pipefail
tool=$1 data=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/check_map_tables.py" "$tool" "$work" "${SKY_DATA_DIR:-$data}"
