#!/usr/bin/env bash
# The one-file checker sources against the kit's own bridges, whole-process,
# side by side in one hyperfine run per task (median of RUNS, default 40):
# the testlib bridge on a 1000-stone / 1000-segment input, the checker in
# the bridge's own process (the default) and, in a second run, as a child
# process; then what a judge
# pays once, at import: compiling the file as CMS's Polygon loader does, and
# the sizes. The instruction counts (callgrind, every process of the run)
# are the steady figures; the wall times move with the machine's load.
# Prints a markdown table; its figure in docs/packages.md:
#   bench/publish docs/packages.md one-file --markdown -- bench/one_file/run.sh
#
#   bench/one_file/run.sh [BUILD_DIR [RUNS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
runs=${2:-40}
for tool in hyperfine valgrind; do
    command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
cmake --build "$build" --target bridges one_file_checkers >/dev/null
bin=$build/bin one=$build/checker_source/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk 'BEGIN { srand(7); print 1000; for (i = 0; i < 1000; i++) printf "%d %d %d\r\n", int(rand() * 100000), int(rand() * 1000), int(rand() * 100) }' >stones.in
printf '0\r\n' >stones.out
awk 'BEGIN { print 1000; for (i = 0; i < 1000; i++) printf "%d 0 %d 0\r\n", 2 * i, 2 * i + 2 }' >components.in
printf '1\r\n0 0\r\n' >components.out

median() {  # median FILE.json INDEX: milliseconds
    /usr/bin/python3 -c 'import json, sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["median"] * 1000))' "$@"
}
echo "| 1000 stones / segments, testlib call | stones | components |"
echo "|---|---|---|"
for task in stones components; do
    # The checker as a child is asked for by the environment, set for the
    # whole second run: an `env` before each command would add its own start.
    hyperfine -N -i -w 5 -r "$runs" --export-json "$task.json" --style none \
        "$bin/${task}_testlib $task.in $task.out $task.out" \
        "$one/${task}_testlib $task.in $task.out $task.out" >/dev/null 2>&1
    KIT_BRIDGE_IN_PROCESS=0 hyperfine -N -i -w 5 -r "$runs" --export-json "$task-child.json" --style none \
        "$bin/${task}_testlib $task.in $task.out $task.out" \
        "$one/${task}_testlib $task.in $task.out $task.out" >/dev/null 2>&1
    hyperfine -N -w 1 -r 3 --export-json "$task-compile.json" --style none \
        "g++ -x c++ -O2 -static -DCMS $build/checker_source/${task}_check.cpp -o $task-cms" >/dev/null 2>&1
done
instructions() {  # instructions PROGRAM TASK [ENV...]: summed over the run's processes
    local program=$1 task=$2
    shift 2
    env "$@" valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null \
        "$program" $task.in $task.out $task.out 2>&1 >/dev/null |
        awk '/Collected :/ { n += $NF } END { printf "%.2f M", n / 1e6 }'
}
irow() {  # irow WHAT BRIDGE_DIR [ENV...]
    local what=$1 dir=$2
    shift 2
    echo "| $what | $(instructions "$dir/stones_testlib" stones "$@") | $(instructions "$dir/components_testlib" components "$@") |"
}
irow "instructions, kit bridge \`<task>_testlib\` (the checker in the bridge's process)" "$bin"
irow "instructions, one-file \`<task>_testlib\`, the same" "$one"
irow "instructions, kit bridge, checker as a child (\`KIT_BRIDGE_IN_PROCESS=0\`)" "$bin" KIT_BRIDGE_IN_PROCESS=0
irow "instructions, one-file, the same" "$one" KIT_BRIDGE_IN_PROCESS=0
row() {  # row WHAT RUN INDEX: one line of both tasks' medians
    echo "| $1 | $(median stones$2.json "$3") ms | $(median components$2.json "$3") ms |"
}
row "wall median, kit bridge (the checker in the bridge's process)" "" 0
row "wall median, one-file, the same" "" 1
row "wall median, kit bridge, checker as a child" -child 0
row "wall median, one-file, the same" -child 1
seconds() { /usr/bin/python3 -c 'import sys; print("%.1f s" % (float(sys.argv[1]) / 1000))' "$(median "$1" 0)"; }
echo "| \`g++ -x c++ -O2 -static -DCMS <task>_check.cpp\` (CMS's import) | $(seconds stones-compile.json) | $(seconds components-compile.json) |"
size() { echo "$(($(stat -c %s "$1") / 1024)) KiB"; }
for task in stones components; do
    cp "$bin/${task}_cms" "kit-${task}_cms"
    strip --strip-debug "kit-${task}_cms"  # as the CMS package ships it
done
echo "| one-file source | $(size "$build/checker_source/stones_check.cpp") | $(size "$build/checker_source/components_check.cpp") |"
echo "| one-file checker built so / kit bridge \`<task>_cms\` without debug lines | $(size stones-cms) / $(size kit-stones_cms) | $(size components-cms) / $(size kit-components_cms) |"
