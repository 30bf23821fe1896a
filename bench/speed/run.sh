#!/usr/bin/env bash
# run.sh [BUILD_DIR]: shows that speed_test runs its whole workload, no more
# and no less, and that the time it prints is the time the work takes.
#
# 1. Work count. callgrind counts the executions of every instruction of
#    main_body (the workload is inlined there) and the calls it makes. The
#    counts are printed beside the disassembly and summed by kind: draws
#    (calls of random_below), 16-bit loads, 16-bit stores and register
#    additions, each against the number one run must do.
# 2. Time. $RUNS whole-process runs (default 15) with standard input at its
#    end: the printed time beside the wall time of the process, per run and
#    as median, minimum and maximum.
#
# Its figure in docs/speed.md: bench/publish docs/speed.md speed-test -- bench/speed/run.sh
set -euo pipefail
export LC_ALL=C  # the program writes OEM bytes
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
runs=${RUNS:-15}

cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target speed_test >/dev/null
program=$build/bin/speed_test

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Work count (callgrind, one run) =="
valgrind --tool=callgrind --dump-instr=yes --dump-line=no --compress-pos=no --compress-strings=no \
  --callgrind-out-file="$work/callgrind.out" "$program" </dev/null >/dev/null 2>"$work/callgrind.log"
objdump -d --no-show-raw-insn -C "$program" | awk '/<main_body\(\)>:/,/^$/' >"$work/main_body.s"

# One pass draws 100 values and forms 1 + 2 + ... + 100 = 5050 sums.
awk -v draws=1000000 -v sums=50500000 -v zeros=1000000 '
  FNR == NR {  # the disassembly: address -> instruction
    if (match($0, /^ *[0-9a-f]+:/)) {
      address = substr($0, RSTART, RLENGTH - 1); sub(/^ */, "", address)
      text = substr($0, RLENGTH + 1); gsub(/\t/, " ", text); sub(/^ */, "", text)
      instruction["0x" address] = text
      order[++n] = "0x" address
    }
    next
  }
  /^fn=/ { in_body = ($0 == "fn=main_body()"); call_cost = 0; next }
  /^cfn=/ { callee = substr($0, 5); next }
  /^calls=/ { split(substr($0, 7), c, " "); if (in_body) calls[callee] += c[1]; call_cost = 1; next }
  in_body && /^0x[0-9a-f]+ / {
    if (call_cost) { call_cost = 0; next }  # inclusive cost of the call just named
    executed[$1] += $2
  }
  END {
    printf "%14s  %-8s %s\n", "executions", "address", "instruction (main_body, run 10000+ times)"
    for (i = 1; i <= n; i++) {  # in the order of the disassembly
      a = order[i]; text = instruction[a]; count = executed[a] + 0
      if (count >= 10000) printf "%14d  %-8s %s\n", count, a, text
      split(text, part, " "); op = part[1]; operands = part[2]
      if (op ~ /^mov[zs]wl$/ && operands ~ /\(/) loads += count
      if ((op == "mov" && operands ~ /^%([a-d]x|[sd]i|r[0-9]+w),.*\(/) || (op == "movw" && operands ~ /\(/)) stores += count
      if (op ~ /^add/ && operands !~ /^\$/) adds += count
    }
    drawn = calls["random_below(int)"] + 0
    printf "\n%-42s %14s %14s\n", "kind", "counted", "one run needs"
    printf "%-42s %14d %14d\n", "draws (calls of random_below)", drawn, draws
    printf "%-42s %14d %14d\n", "16-bit loads (movzwl/movswl from memory)", loads, 2 * sums
    printf "%-42s %14d %14d\n", "16-bit stores", stores, sums + zeros + draws
    printf "%-42s %14d %14d\n", "additions of two registers or memory", adds, sums
    exact = drawn == draws && loads == 2 * sums && stores == sums + zeros + draws && adds == sums
    print exact ? "every count is exactly what the workload needs" : "COUNTS DIFFER from the workload"
    exit exact ? 0 : 1
  }' "$work/main_body.s" "$work/callgrind.out"

if perf stat -e instructions:u true >/dev/null 2>&1; then
  perf stat -x, -e instructions:u -o "$work/perf.txt" "$program" </dev/null >/dev/null
  # Where the machine gives no counter (a container, a VM), perf writes "<not supported>": no figure then.
  awk -F, '/instructions/ && $1 ~ /^[0-9]+$/ { printf "user-mode instructions of one whole run (perf stat): %d\n", $1 }' "$work/perf.txt"
fi

echo
echo "== Time ($runs runs, standard input at its end) =="
printf '%4s %10s %10s %12s\n' run printed_s wall_s wall-printed
for run in $(seq "$runs"); do
  start=$EPOCHREALTIME
  "$program" </dev/null >"$work/out"
  end=$EPOCHREALTIME
  printed=$(sed -n 's/^Sellel arvutil .* programm \(-\{0,1\}[0-9]*\.[0-9][0-9]\) sekundit\r$/\1/p' "$work/out")
  [ -n "$printed" ] || { echo "run $run: no time in the output" >&2; exit 1; }
  awk -v r="$run" -v p="$printed" -v s="$start" -v e="$end" \
    'BEGIN { w = e - s; printf "%4d %10.2f %10.4f %12.4f\n", r, p, w, w - p }'
done | tee "$work/times"
awk '
  function median(v, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { p[NR] = $2; w[NR] = $3; d[NR] = $4
    if (NR == 1 || $2 < pmin) pmin = $2; if (NR == 1 || $2 > pmax) pmax = $2
    if (NR == 1 || $3 < wmin) wmin = $3; if (NR == 1 || $3 > wmax) wmax = $3
    if (NR == 1 || $4 < dmin) dmin = $4; if (NR == 1 || $4 > dmax) dmax = $4 }
  END {
    printf "\n%-14s %10s %10s %10s\n", "", "median", "min", "max"
    printf "%-14s %10.2f %10.2f %10.2f\n", "printed_s", median(p, NR), pmin, pmax
    printf "%-14s %10.4f %10.4f %10.4f\n", "wall_s", median(w, NR), wmin, wmax
    printf "%-14s %10.4f %10.4f %10.4f\n", "wall-printed", median(d, NR), dmin, dmax
    tracks = dmin >= -0.02 && dmax <= 0.02
    print tracks ? "the printed time is within 0.02 s of the wall time in every run" : "THE PRINTED TIME STRAYS more than 0.02 s"
    exit tracks ? 0 : 1
  }' "$work/times"
