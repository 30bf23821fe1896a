#!/usr/bin/env bash
# run.sh [BUILD_DIR]: how long a picture of a test at N = 1000 takes, and
# how large it is: hyperfine over whole-process runs of stones_draw and
# components_draw on the generators' N = 1000 inputs with the reference
# answer, as make-gallery runs them, and /usr/bin/time -v for the peak
# memory. Prints a markdown table; bench/publish puts it into
# docs/drawing.md:
#
#   bench/publish docs/drawing.md drawing --markdown -- bench/drawing/run.sh
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/default}
for tool in hyperfine /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "run.sh: $tool not found (apt-get install hyperfine time)" >&2; exit 1; }
done

cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target stones_draw components_draw stones_generate stones_solve components_generate \
    components_solve >/dev/null
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "| picture (N = 1000, with the reference answer) | mean ± σ | min | peak memory | SVG size |"
echo "|---|---|---|---|---|"
for case in "stones random 1" "stones chain 2" "stones nested 2" "components random 3" "components wide 2"; do
    read -r task shape seed <<<"$case"
    "$bin/${task}_generate" "$shape" "$seed" 1000 >"$work/input"
    "$bin/${task}_solve" <"$work/input" >"$work/answer"
    # No shell between: the picture goes through a pipe, as make-gallery reads it.
    hyperfine -N --output=pipe --warmup 3 --runs 50 --style none --export-json "$work/run.json" \
        "$bin/${task}_draw $work/input $work/answer" >/dev/null
    /usr/bin/time -v "$bin/${task}_draw" "$work/input" "$work/answer" 2>"$work/time.txt" >"$work/picture.svg"
    /usr/bin/python3 - "$work/run.json" "$work/time.txt" "$work/picture.svg" "$task $shape" <<'PY'
import json, os, re, sys
r = json.load(open(sys.argv[1]))["results"][0]
peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", open(sys.argv[2]).read()).group(1)
size = os.path.getsize(sys.argv[3])
print(f"| {sys.argv[4]} | {r['mean'] * 1000:.1f} ms ± {r['stddev'] * 1000:.1f} | {r['min'] * 1000:.1f} ms "
      f"| {int(peak) / 1024:.1f} MiB | {size / 1024:.0f} KiB |")
PY
done
