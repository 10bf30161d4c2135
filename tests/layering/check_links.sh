#!/bin/sh
# Fails when a display-free program links a display library.
#   check_links.sh PROGRAM
program=$1
found=$(ldd "$program" | grep -E 'libSDL2|libX11|libxcb|libcairo|libfontconfig|libfreetype' || true)
if [ -n "$found" ]; then
  echo "$program links the display:"
  echo "$found"
  exit 1
fi
echo "$program links no display library"
