#!/usr/bin/env bash
# check_files.sh DIR: every SVG file of DIR is well-formed XML (xmllint)
# and renders (rsvg-convert).
set -u
dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for file in "$dir"/*.svg; do
  if ! xmllint --noout "$file"; then
    echo "not well-formed: $file"; fail=1; continue
  fi
  if ! rsvg-convert -w 400 -o "$work/render.png" "$file" || [ ! -s "$work/render.png" ]; then
    echo "does not render: $file"; fail=1
  fi
done
exit $fail
