#!/usr/bin/env bash
# make_stones.sh SHAPE FOLDER: writes FOLDER/input (1000 stones, CR LF) and
# FOLDER/answer, which lists every stone in increasing order, so that the
# answer's value is worked out over the whole table.
#   spread     centres spread over 10 million, radii up to 10000: each stone
#              overlaps a neighbour or two
#   nested     centres within 100, radii 1000..41000: nearly every pair nests
#   equal      1000 copies of one interval
#   staircase  centres 10 apart, radius 6000: every pair overlaps, so every
#              pair can extend a chain
set -euo pipefail
shape=$1 folder=$2
mkdir -p "$folder"
awk -v shape="$shape" -v input="$folder/input" -v answer="$folder/answer" 'BEGIN {
  n = 1000
  srand(1)
  printf "%d\r\n", n > input
  for (i = 1; i <= n; i++) {
    if (shape == "spread") { c = int(rand() * 1e7); r = int(rand() * 1e4); g = int(rand() * 2e4) }
    else if (shape == "nested") { c = int(rand() * 100); r = 1000 + int(rand() * 40000); g = int(rand() * 1e6) }
    else if (shape == "equal") { c = 0; r = 100; g = 50 }
    else if (shape == "staircase") { c = 10 * i; r = 6000; g = int(rand() * 1e6) }
    else { print "unknown shape: " shape > "/dev/stderr"; exit 1 }
    printf "%d %d %d\r\n", c, r, g > input
  }
  printf "%d\r\n", n > answer
  for (i = 1; i <= n; i++) printf "%d\r\n", i > answer
}'
