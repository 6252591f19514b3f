#!/usr/bin/env bash
# Renders the program's icon at the sizes of the hicolor icon theme. The pictures are committed;
# run this again after changing package/icons/hnotes95.svg.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh librsvg2-bin optipng
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" package/icons/hnotes95.svg -o "package/icons/hnotes95-$size.png"
  optipng -quiet -o7 -strip all "package/icons/hnotes95-$size.png"
done
