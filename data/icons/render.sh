#!/usr/bin/env bash
# Renders the program's icon from its SVG source into the PNG sizes a desktop needs, and the
# 16 x 16 one as raw RGBA bytes that the build embeds for the application-icon menu.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "pulsarion-$size.png" pulsarion.svg
done
# 16 x 16 x 4 bytes, row by row, red, green, blue, alpha.
/usr/bin/convert pulsarion-16.png -depth 8 rgba:pulsarion-16.rgba
