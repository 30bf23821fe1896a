#!/usr/bin/env bash
# The bridge's overhead against the bare checker, whole-process, side by
# side in one hyperfine run per input (median of RUNS, default 40): each
# checker on the shipped example and on a 1000-stone / 1000-segment input,
# bare and behind each front end (the checker in the bridge's own process),
# testlib with the checker as a child (a run of its own), and the Kattis
# front end with its team output on standard input, from a regular file
# (read in place) and from a pipe. The Kattis runs need a shell for the
# redirection, so testlib runs through the same `sh -c exec` beside them:
# "Kattis - testlib" is the difference of those two (each the mean of two
# medians, one at each end of the run), and in brackets the difference of
# their mean user + system times, which a loaded machine moves less.
#
#   bench/bridge/run.sh [BUILD_DIR [RUNS]]
#
# Then the largest output the bridge reads, 128 MiB of blanks, through each
# checker's testlib front end (median of 5): the default time limit must
# cover it with room to spare.
#
# Prints both tables and publishes them in docs/bridge.md (bench/publish).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
runs=${2:-40}
command -v hyperfine >/dev/null || { echo "hyperfine is not installed" >&2; exit 1; }
cmake --build "$build" --target stones_check components_check bridges >/dev/null
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/feedback"

# Inputs: the examples, and large ones (random stones; a chain of touching segments).
cp "$root/examples/stones/best_chain/input" "$work/stones_small.in"
cp "$root/examples/stones/best_chain/answer" "$work/stones_small.out"
cp "$root/examples/components/accepted/input" "$work/components_small.in"
cp "$root/examples/components/accepted/answer" "$work/components_small.out"
awk 'BEGIN { srand(7); printf "1000\r\n"; for (i = 0; i < 1000; i++) printf "%d %d %d\r\n", int(rand() * 100000), int(rand() * 1000), int(rand() * 100) }' >"$work/stones_large.in"
printf '0\r\n' >"$work/stones_large.out"
awk 'BEGIN { printf "1000\r\n"; for (i = 0; i < 1000; i++) printf "%d 0 %d 0\r\n", 2 * i, 2 * i + 2 }' >"$work/components_large.in"
printf '1\r\n0 0\r\n' >"$work/components_large.out"

table=$work/table.md
{
    echo "| medians of $runs runs, ms | bare checker | testlib | testlib, checker as a child | ejudge | CMS | testlib (sh) | Kattis, file (sh) | Kattis − testlib | Kattis, pipe (sh) |"
    echo "|---|---|---|---|---|---|---|---|---|---|"
} >"$table"
cd "$work"
for task in stones components; do
    for size in small large; do
        in=${task}_$size.in out=${task}_$size.out
        # Each run gets an empty feedback folder, as a judge gives it: replacing
        # the last run's files would cost the truncation instead.
        testlib_sh="sh -c 'exec $bin/${task}_testlib $in $out $out < $out'"
        kattis_sh="sh -c 'exec $bin/${task}_kattis $in $out feedback < $out'"
        # The pair to compare runs first and last in the order A B ... B A,
        # so that a load that drifts during the run does not favour either.
        hyperfine -N -i -w 5 -r "$runs" --export-json "$task-$size.json" --style none \
            --prepare "rm -f $work/feedback/judgemessage.txt $work/feedback/teammessage.txt" \
            "$testlib_sh" "$kattis_sh" \
            "$bin/${task}_check $in $out" \
            "$bin/${task}_testlib $in $out $out" \
            "$bin/${task}_ejudge $in $out" \
            "$bin/${task}_cms $in $out $out" \
            "sh -c 'cat $out | exec $bin/${task}_kattis $in $out feedback'" \
            "$kattis_sh" "$testlib_sh" \
            >/dev/null 2>&1
        # The checker as a child, asked for by the environment of a run of its
        # own: an `env` before the command would add its own start.
        KIT_BRIDGE_IN_PROCESS=0 hyperfine -N -i -w 5 -r "$runs" --export-json "$task-$size-child.json" \
            --style none "$bin/${task}_testlib $in $out $out" >/dev/null 2>&1
        /usr/bin/python3 - "$task-$size.json" "$task-$size-child.json" "$task, $size input" >>"$table" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
child = json.load(open(sys.argv[2]))["results"][0]["median"] * 1000
m = [r["median"] * 1000 for r in results]
cpu = [(r["user"] + r["system"]) * 1000 for r in results]
testlib_sh, kattis_sh = (m[0] + m[8]) / 2, (m[1] + m[7]) / 2
cpu_difference = (cpu[1] + cpu[7] - cpu[0] - cpu[8]) / 2
cells = [f"{c:.2f}" for c in [m[2], m[3], child, m[4], m[5], testlib_sh, kattis_sh]]
cells += [f"{kattis_sh - testlib_sh:+.2f} ({cpu_difference:+.2f} CPU)", f"{m[6]:.2f}"]
print(f"| {sys.argv[3]} | " + " | ".join(cells) + " |")
PY
    done
done
cat "$table"
"$root/bench/publish" "$root/docs/bridge.md" bridge bench/bridge/run.sh <"$table"

head -c $((128 << 20)) /dev/zero | tr '\0' ' ' >blanks.out
huge=$work/huge.md
{
    echo "| 128 MiB of blanks as the answer, median of 5 | seconds | verdict |"
    echo "|---|---|---|"
} >"$huge"
for task in stones components; do
    in=${task}_small.in
    verdict=$("$bin/${task}_testlib" "$in" blanks.out "$in" 2>&1 | head -c 80 || true)
    hyperfine -N -i -w 1 -r 5 --export-json "$task-huge.json" --style none "$bin/${task}_testlib $in blanks.out $in" \
        >/dev/null 2>&1
    /usr/bin/python3 - "$task-huge.json" "${task}_testlib" "$verdict" >>"$huge" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))["results"][0]["median"]
print(f"| {sys.argv[2]} | {m:.2f} | {sys.argv[3]} |")
PY
done
cat "$huge"
"$root/bench/publish" "$root/docs/bridge.md" bridge-128mib bench/bridge/run.sh <"$huge"
