#!/usr/bin/env bash
# run.sh [BUILD_DIR]: times components_check against components_read_baseline,
# a program on the same library that only reads every number of both files,
# on the worst shapes of 1000 segments (make_inputs.sh). Whole-process runs,
# side by side; prints the median of each ($RUNS runs, default 50) and the
# ratio. Uses hyperfine when present, otherwise (or with INTERLEAVE=1) a
# loop that runs the two programs in turn and times each run from the shell,
# so that on a machine shared with other work both see the same load.
#
# Its figure in docs/speed.md:
#   bench/publish docs/speed.md components -- env INTERLEAVE=1 RUNS=200 bench/components/run.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
runs=${RUNS:-50}

cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target components_check components_read_baseline >/dev/null
check=$build/bin/components_check baseline=$build/bin/components_read_baseline

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# elapsed_us COMMAND...: the wall time of one run in microseconds, timed by
# the shell itself (no process started for the clock).
elapsed_us() {
  local start=${EPOCHREALTIME/[.,]/} end
  "$@" >/dev/null
  end=${EPOCHREALTIME/[.,]/}
  echo $(( end - start ))
}

# median_ms: the median of the microsecond figures on standard input, in ms.
median_ms() {
  sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) / 1e3 }'
}

# interleaved_medians FILES...: runs the check and the baseline in turn,
# $runs times each after 5 warm-up rounds, and prints both medians.
interleaved_medians() {
  local k
  for k in $(seq $(( runs + 5 ))); do
    if (( k > 5 )); then
      elapsed_us "$check" "$@" >>"$work/check.us"
      elapsed_us "$baseline" "$@" >>"$work/baseline.us"
    else
      "$check" "$@" >/dev/null; "$baseline" "$@" >/dev/null
    fi
  done
  median_ms <"$work/check.us"; echo
  median_ms <"$work/baseline.us"; echo
  rm -f "$work/check.us" "$work/baseline.us"
}

printf '%-8s %12s %12s %7s\n' shape check_ms baseline_ms ratio
for shape in ${SHAPES:-chain apart grid parallel wide}; do
  "$here/make_inputs.sh" "$shape" "$work/$shape"
  files=("$work/$shape/input" "$work/$shape/answer")
  [ "$("$check" "${files[@]}")" = $'Korras\r' ] || { echo "$shape: the check did not accept" >&2; exit 1; }
  if command -v hyperfine >/dev/null && [ -z "${INTERLEAVE:-}" ]; then
    hyperfine -N --warmup 5 --runs "$runs" --export-json "$work/$shape.json" \
      "$check ${files[*]}" "$baseline ${files[*]}" >/dev/null
    mapfile -t medians < <(sed -n 's/.*"median": *\([-0-9.e]*\).*/\1/p' "$work/$shape.json" | awk '{ printf "%.3f\n", $1 * 1000 }')
  else
    mapfile -t medians < <(interleaved_medians "${files[@]}")
  fi
  awk -v s="$shape" -v c="${medians[0]}" -v b="${medians[1]}" 'BEGIN { printf "%-8s %12.3f %12.3f %7.2f\n", s, c, b, c / b }'
done
