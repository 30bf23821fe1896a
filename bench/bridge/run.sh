#!/usr/bin/env bash
# The bridge's overhead against the bare checker, whole-process, side by
# side in one hyperfine run (median of RUNS, default 40): each checker on the
# shipped example and on a 1000-stone / 1000-segment input, bare and behind
# each front end (the checker as a child process), and testlib with the
# checker forced into the bridge's own process.
#
#   bench/bridge/run.sh [BUILD_DIR [RUNS]]
#
# Its figure in docs/bridge.md: bench/publish docs/bridge.md bridge -- bench/bridge/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
runs=${2:-40}
command -v hyperfine >/dev/null || { echo "hyperfine is not installed"; exit 1; }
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
awk 'BEGIN { srand(7); print 1000; for (i = 0; i < 1000; i++) printf "%d %d %d\r\n", int(rand() * 100000), int(rand() * 1000), int(rand() * 100) }' >"$work/stones_large.in"
printf '0\r\n' >"$work/stones_large.out"
awk 'BEGIN { print 1000; for (i = 0; i < 1000; i++) printf "%d 0 %d 0\r\n", 2 * i, 2 * i + 2 }' >"$work/components_large.in"
printf '1\r\n0 0\r\n' >"$work/components_large.out"

cd "$work"
for task in stones components; do
    for size in small large; do
        in=${task}_$size.in out=${task}_$size.out
        echo "== $task, $size input"
        hyperfine -N -i -w 5 -r "$runs" --export-json "$task-$size.json" --style basic \
            -n bare "$bin/${task}_check $in $out" \
            -n testlib "$bin/${task}_testlib $in $out $out" \
            -n testlib-in-process "env KIT_BRIDGE_IN_PROCESS=1 $bin/${task}_testlib $in $out $out" \
            -n ejudge "$bin/${task}_ejudge $in $out" \
            -n cms "$bin/${task}_cms $in $out $out" \
            -n kattis "sh -c '$bin/${task}_kattis $in $out feedback < $out'" \
            -n kattis-shell-baseline "sh -c '$bin/${task}_check $in $out < $out'" \
            >/dev/null 2>&1
        /usr/bin/python3 - "$task-$size.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
bare = results[0]["median"]
for r in results:
    print(f"  {r['command']:22} median {r['median'] * 1000:7.2f} ms  {r['median'] / bare:5.2f}x bare")
PY
    done
done
