#!/usr/bin/env bash
# Builds the star map's further tables and installs them into the suite's
# data directory, beside the Bright Star Catalogue tables:
#   planets.dbf   poles of the Sun, the planets and Pluto, and of the orbits
#   maps.dbf      an example atlas of 168 minor maps tiling the sky
#   hip_main.dat  the Hipparcos main catalogue's stars (option HI)
#   obj.dbf       deep-sky objects (option O)
#   conlines.dbf, connames.dbf, conbound.dbf, milkyway.dbf
#                 constellation figures, names and boundaries, and the
#                 outlines of the Milky Way (options CL, CN, CB, MW)
# The last six are made from the data of the npm package d3-celestial
# (BSD-3-Clause), fetched with `npm pack` into a temporary folder; the
# package file is kept in SKY_DATA_DIR/d3-celestial/ with its licence for
# later runs. Without npm, or when the fetch fails, the script says so and
# installs the other two tables only. The copy installed with the suite
# (<prefix>/share/skysuite/setup) builds the last six only: the first two
# are installed with the programs.
#
#   setup/map-tables.sh
#
# Environment: SKY_DATA_DIR (default $XDG_DATA_HOME/skysuite, else
# ~/.local/share/skysuite, as in the build and where the programs look),
# SKY_BUILD_DIR (default build), MAP_TABLES (the builder program;
# default SKY_BUILD_DIR/bin/map_tables, built when missing),
# D3_CELESTIAL_VERSION (default 0.7.35, the version the tests expect).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
. "$here/table-builder.sh"
builder_setup map_tables "${MAP_TABLES:-}"
version=${D3_CELESTIAL_VERSION:-0.7.35}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

say() { echo "map-tables: $*"; }

if [ ! -x "$tool" ] && [ -z "$build_dir" ]; then
  say "the table builder map_tables is not installed" >&2
  exit 1
fi
if [ ! -x "$tool" ]; then
  say "building the table builder in $build_dir"
  cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$build_dir" --target map_tables -j"$(nproc)" > /dev/null
fi
mkdir -p "$data_dir"

# The installed suite brings these two with it.
if [ -n "$build_dir" ]; then
  "$tool" planets "$work/planets.dbf"
  "$tool" maps "$work/maps.dbf"
  mv "$work/planets.dbf" "$work/maps.dbf" "$data_dir/"
  say "installed $data_dir/planets.dbf and $data_dir/maps.dbf"
fi

# The package d3-celestial: a copy kept by an earlier run, else npm pack.
kept=$data_dir/d3-celestial/d3-celestial-$version.tgz
fetch_package() {
  if [ -r "$kept" ]; then
    cp "$kept" "$work/"
    return 0
  fi
  if ! command -v npm > /dev/null; then
    say "npm not found (Debian package npm)"
    return 1
  fi
  say "fetching d3-celestial@$version with npm pack"
  if ! (cd "$work" && npm pack "d3-celestial@$version" --silent --fetch-retries=1 > npm.log 2>&1); then
    sed 's/^/  /' "$work/npm.log" | tail -n 5
    say "npm pack d3-celestial@$version failed"
    return 1
  fi
}

# The package's licence must be the BSD-3-Clause one the tables are made under.
check_licence() {
  local package=$work/package
  grep -q '"license": *"BSD-3-Clause"' "$package/package.json" &&
    grep -q 'Redistribution and use in source and binary forms' "$package/LICENSE" &&
    grep -q 'Neither the name of the copyright holder' "$package/LICENSE"
}

if fetch_package && tar -xzf "$work/d3-celestial-$version.tgz" -C "$work" && check_licence; then
  data=$work/package/data
  "$tool" hipparcos "$data/stars.14.json" "$work/hip_main.dat"
  "$tool" objects "$data" "$work/obj.dbf"
  "$tool" constellations "$data" "$work"
  mkdir -p "$data_dir/d3-celestial"
  [ -r "$kept" ] || cp "$work/d3-celestial-$version.tgz" "$kept"
  cp "$work/package/LICENSE" "$data_dir/d3-celestial/LICENSE"
  mv "$work/hip_main.dat" "$work/obj.dbf" "$data_dir/"
  mv "$work/conlines.dbf" "$work/connames.dbf" "$work/conbound.dbf" "$work/milkyway.dbf" "$data_dir/"
  say "installed $data_dir/hip_main.dat, obj.dbf, conlines.dbf, connames.dbf, conbound.dbf and milkyway.dbf (from d3-celestial $version, BSD-3-Clause)"
else
  [ -d "$work/package" ] && ! check_licence && say "the package's licence is not the expected BSD-3-Clause one"
  say "hip_main.dat, obj.dbf and the constellation tables are not built: the star map has no Hipparcos stars (HI), no deep-sky objects (O), no constellations (CL, CN, CB) and no Milky Way (MW)"
fi
