#!/usr/bin/env bash
# run_with_data.sh DIR FILE... -- PROGRAM ARGS...
# Copies the named files of DIR into the current folder and runs the
# program there, so that its command line names them without a path.
set -u
dir=$1; shift
while [ $# -gt 0 ] && [ "$1" != "--" ]; do cp -- "$dir/$1" . || exit 2; shift; done
shift
exec "$@"
