#!/usr/bin/env bash
# make_hotspot.sh NAME LEFT TOP RIGHT BOTTOM FILE: writes a hotspot file of one area, which is one
# rectangle.
set -euo pipefail

# padded TEXT SIZE
padded() {
  printf '%s' "$1"
  head -c $(($2 - ${#1})) /dev/zero
}

# longs NUMBER...: 32 bits each, little-endian.
longs() {
  local number bit
  for number; do
    for bit in 0 8 16 24; do
      printf '%b' "$(printf '\\x%02x' $((number >> bit & 255)))"
    done
  done
}

{
  padded 'Trellan hotspots' 64
  longs 1
  padded "$1" 32
  longs 1 "${@:2:4}"
} >"$6"
