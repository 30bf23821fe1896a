#!/usr/bin/env bash
# make_inputs.sh SHAPE FOLDER: writes FOLDER/input (1000 segments, CR LF) and
# FOLDER/answer, a right answer, so that every check runs to "Korras".
#   chain  one zigzag chain touching end to end, listed in shuffled order so
#          that each labelling step tests many unlabelled segments
#   apart  1000 short segments far from each other: 1000 components, named
#          in reverse order
#   grid   500 horizontal and 500 vertical segments, every pair crossing
#   parallel  1000 parallel diagonals whose boxes all overlap: every pair
#          needs the orientation test, the worst case of the pair scan
#   wide   the same over coordinates more than 32767 apart, where the
#          checker tests each pair on its own instead of eight at once
#   fan    1000 segments of slopes that all differ, every box overlapping
#          every other and no two segments meeting: 1000 components that
#          no one direction tells apart
set -euo pipefail
shape=$1 folder=$2
mkdir -p "$folder"
awk -v shape="$shape" -v input="$folder/input" -v answer="$folder/answer" 'BEGIN {
  n = 1000
  printf "%d\r\n", n > input
  if (shape == "chain") {
    srand(1)
    for (i = 0; i < n; i++) order[i] = i
    for (i = n - 1; i > 0; i--) { j = int(rand() * (i + 1)); t = order[i]; order[i] = order[j]; order[j] = t }
    for (k = 0; k < n; k++) { i = order[k]; printf "%d %d %d %d\r\n", i, i % 2, i + 1, (i + 1) % 2 > input }
    printf "1\r\n0 0\r\n" > answer
  } else if (shape == "apart") {
    for (i = 1; i <= n; i++) printf "%d %d %d %d\r\n", 30 * i, i % 7, 30 * i + 20, i % 7 + 10 > input
    printf "%d\r\n", n > answer
    for (i = n; i >= 1; i--) printf "%d %d\r\n", 30 * i + 20, i % 7 + 10 > answer
  } else if (shape == "parallel") {
    for (i = 1; i <= n; i++) printf "%d 0 %d 1000\r\n", i, i + 1000 > input
    printf "%d\r\n", n > answer
    for (i = n; i >= 1; i--) printf "%d 1000\r\n", i + 1000 > answer
  } else if (shape == "wide") {
    for (i = 1; i <= n; i++) printf "%d -20000 %d 20000\r\n", 20 * i - 30000, 20 * i + 10000 > input
    printf "%d\r\n", n > answer
    for (i = n; i >= 1; i--) printf "%d 20000\r\n", 20 * i + 10000 > answer
  } else if (shape == "fan") {
    for (i = 1; i <= n; i++) printf "-3000 %d 3000 %d\r\n", i, 2000 + 2 * i > input
    printf "%d\r\n", n > answer
    for (i = n; i >= 1; i--) printf "3000 %d\r\n", 2000 + 2 * i > answer
  } else if (shape == "grid") {
    for (i = 0; i < n / 2; i++) printf "0 %d 1000 %d\r\n", 2 * i, 2 * i > input
    for (i = 0; i < n / 2; i++) printf "%d 0 %d 1000\r\n", 2 * i, 2 * i > input
    printf "1\r\n998 0\r\n" > answer
  } else {
    print "unknown shape: " shape > "/dev/stderr"; exit 1
  }
}'
