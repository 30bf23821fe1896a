#!/usr/bin/env bash
# run.sh [BUILD_DIR]: times components_check against components_read_baseline,
# a program on the same library that only reads every number of both files,
# on the worst shapes of 1000 segments (make_inputs.sh). Whole-process runs,
# side by side; prints the median of each ($RUNS runs, default 50) and the
# ratio. Uses hyperfine when present, otherwise a plain loop of timed runs
# (whose figures then include the cost of starting `date`).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
runs=${RUNS:-50}

cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target components_check components_read_baseline >/dev/null
check=$build/bin/components_check baseline=$build/bin/components_read_baseline

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# median_ms COMMAND...: the median wall time of $runs runs, in milliseconds.
median_ms() {
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( end - start ))
  done | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) / 1e6 }'
}

printf '%-8s %12s %12s %7s\n' shape check_ms baseline_ms ratio
for shape in chain apart grid parallel; do
  "$here/make_inputs.sh" "$shape" "$work/$shape"
  files=("$work/$shape/input" "$work/$shape/answer")
  [ "$("$check" "${files[@]}")" = $'Korras\r' ] || { echo "$shape: the check did not accept" >&2; exit 1; }
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 5 --runs "$runs" --export-json "$work/$shape.json" \
      "$check ${files[*]}" "$baseline ${files[*]}" >/dev/null
    mapfile -t medians < <(sed -n 's/.*"median": *\([-0-9.e]*\).*/\1/p' "$work/$shape.json" | awk '{ printf "%.3f\n", $1 * 1000 }')
  else
    medians=("$(median_ms "$check" "${files[@]}")" "$(median_ms "$baseline" "${files[@]}")")
  fi
  awk -v s="$shape" -v c="${medians[0]}" -v b="${medians[1]}" 'BEGIN { printf "%-8s %12.3f %12.3f %7.2f\n", s, c, b, c / b }'
done
