#!/usr/bin/env bash
# Builds the Bright Star Catalogue tables b5_cd.dbf and b5_int.dbf and
# installs them into the suite's data directory, where the programs look
# after their built-in directory lists.
#
#   setup/bsc-tables.sh [CATALOGUE]
#
# CATALOGUE may be the catalogue file catalog.dat (notes.dat beside it), a
# folder holding both, or the Debian package yale_*.deb. Without it the
# installed package (/usr/share/stardata/yale), a copy kept by an earlier run
# (SKY_DATA_DIR/yale) or a fresh download of Debian's non-free package
# `yale` is used. The download leaves the machine's apt configuration alone:
# it runs apt-get with a temporary sources file that repeats the machine's
# own Debian URIs and suite with the component non-free.
#
# Environment: SKY_DATA_DIR (default $XDG_DATA_HOME/skysuite, else
# ~/.local/share/skysuite, as in the build and where the programs look),
# SKY_BUILD_DIR (default build), BSC_TABLES (the builder program;
# default SKY_BUILD_DIR/bin/bsc_tables, built when missing).
#
# The catalogue's licence forbids redistributing modified copies: the tables
# are built here and never committed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
. "$here/table-builder.sh"
builder_setup bsc_tables "${BSC_TABLES:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

say() { echo "bsc-tables: $*"; }

# The URIs and the release suite of the machine's Debian sources.
debian_source() {
  local f=/etc/apt/sources.list.d/debian.sources
  if [ -r "$f" ]; then
    awk '
      /^[ \t]*$/ { if (u != "" && s != "") { print u, s; exit } u = ""; s = ""; next }
      /^URIs:/ { u = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i !~ /-(security|updates|backports)$/) { s = $i; break } }
      END { if (u != "" && s != "") print u, s }' "$f" | head -n1
    return
  fi
  if [ -r /etc/apt/sources.list ]; then
    awk '$1 == "deb" && $3 !~ /-(security|updates|backports)$/ {
           u = $2; s = $3; if (u ~ /^\[/) { u = $3; s = $4 } print u, s; exit }' /etc/apt/sources.list
  fi
}

download_package() {
  local uri suite
  read -r uri suite < <(debian_source) || true
  if [ -z "${uri:-}" ] || [ -z "${suite:-}" ]; then
    say "no Debian sources found in /etc/apt; give the catalogue as an argument" >&2
    exit 1
  fi
  say "downloading the package yale from $uri $suite non-free" >&2
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/deb"
  printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: non-free\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" > "$work/nonfree.sources"
  local opts=(-q -o "Dir::Etc::sourcelist=$work/nonfree.sources" -o Dir::Etc::sourceparts=-
              -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
              -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update > "$work/update.log" 2>&1 || { cat "$work/update.log" >&2; exit 1; }
  (cd "$work/deb" && apt-get "${opts[@]}" download yale > "$work/download.log" 2>&1) \
    || { cat "$work/download.log" >&2; exit 1; }
  ls "$work"/deb/yale_*.deb
}

# Sets catalogue and notes from a .deb, a folder or a catalog.dat.
take_source() {
  local src=$1
  if [ -f "$src" ] && [[ "$src" == *.deb ]]; then
    dpkg -x "$src" "$work/pkg"
    src=$work/pkg/usr/share/stardata/yale
  fi
  if [ -d "$src" ]; then
    catalogue=$src/catalog.dat
  else
    catalogue=$src
  fi
  notes=$(dirname "$catalogue")/notes.dat
  [ -r "$catalogue" ] || { say "no catalogue at $catalogue" >&2; exit 1; }
  [ -r "$notes" ] || { say "no notes.dat beside $catalogue" >&2; exit 1; }
}

if [ $# -ge 1 ]; then
  take_source "$1"
elif [ -r /usr/share/stardata/yale/catalog.dat ]; then
  take_source /usr/share/stardata/yale
elif [ -r "$data_dir/yale/catalog.dat" ]; then
  take_source "$data_dir/yale"
else
  take_source "$(download_package)"
fi

if [ ! -x "$tool" ] && [ -z "$build_dir" ]; then
  say "the table builder bsc_tables is not installed" >&2
  exit 1
fi
if [ ! -x "$tool" ]; then
  say "building the table builder in $build_dir"
  cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$build_dir" --target bsc_tables -j"$(nproc)" > /dev/null
fi

mkdir -p "$data_dir/yale"
# Keep the catalogue itself (unchanged) beside the tables, for later rebuilds
# and for the tests that check the tables against it.
if [ "$(cd "$(dirname "$catalogue")" && pwd)" != "$(cd "$data_dir/yale" && pwd)" ]; then
  cp "$catalogue" "$data_dir/yale/catalog.dat"
  cp "$notes" "$data_dir/yale/notes.dat"
fi
"$tool" "$data_dir/yale/catalog.dat" "$data_dir/yale/notes.dat" "$work"
mv "$work/b5_cd.dbf" "$work/b5_int.dbf" "$data_dir/"
say "installed $data_dir/b5_cd.dbf and $data_dir/b5_int.dbf"
