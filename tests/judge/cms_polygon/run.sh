#!/usr/bin/env bash
# CMS's own Polygon loader and checker step as real clients of the one-file
# checker sources: for each task a minimal Polygon folder holds the task's
# <task>_check.cpp as files/check.cpp, which the loader compiles itself
# (g++ -x c++ -O2 -static -DCMS). It must load as a Batch task with a static
# checker as comparator and 100 points; CMS's checker step must give 1.0 to
# a correct answer, 0.0 with the checker's own text to a wrong and to a
# garbage one, and fail (never score) on a jury input the checker cannot read.
#
#   tests/judge/cms_polygon/run.sh [NATIVE_BUILD_DIR]
#
# The CMS client is found at ../shared/tools/cms beside the repository
# (KIT_CMS_CLIENT names another folder). Without it or its Debian packages the
# script says so and exits 0, or 1 when KIT_REQUIRE_CMS_CLIENT=1 (CI).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/tests/support/cms_client.sh"
find_cms_client "$root" "CMS Polygon check" || exit 0
client=$cms_client

cmake --build "$build" --target stones_checker_source components_checker_source >/dev/null

source "$root/tests/support/check.sh"

# polygon NAME TASK INPUT ANSWER: a Polygon folder with one test and the
# task's checker source.
polygon() {
    local dir=$work/$1
    mkdir -p "$dir/tests" "$dir/files"
    cat >"$dir/problem.xml" <<EOF
<?xml version="1.0" encoding="utf-8" standalone="no"?>
<problem revision="1" short-name="$1">
  <names><name language="english" value="$1"/></names>
  <judging input-file="" output-file="">
    <testset name="tests">
      <time-limit>1000</time-limit>
      <memory-limit>268435456</memory-limit>
      <test-count>1</test-count>
      <input-path-pattern>tests/%02d</input-path-pattern>
      <answer-path-pattern>tests/%02d.a</answer-path-pattern>
    </testset>
  </judging>
</problem>
EOF
    printf "$3" >"$dir/tests/01"
    printf "$4" >"$dir/tests/01.a"
    cp "$build/checker_source/$2_check.cpp" "$dir/files/check.cpp"
}

# judged DIR NAME ANSWER: CMS's checker step on the answer, started in the
# background; the report in $work/NAME.log, the exit status in NAME.status.
judged() {
    printf "$3" >"$work/$2.out"
    (
        code=0
        "$client" -S check "$work/$1" 0 "$work/$2.out" >"$work/$2.log" 2>&1 || code=$?
        echo $code >"$work/$2.status"
    ) &
}
field() { grep -q "^$2: *$3\$" "$work/$1.log"; }

# run TASK INPUT ACCEPTED WRONG GARBAGE BROKEN_INPUT: every client call on
# the task's folders, side by side (each compiles the checker again).
run() {
    polygon "$1" "$1" "$2" "$3"
    polygon "$1-broken" "$1" "$6" "$3"
    ("$client" -S info "$work/$1" >"$work/$1-info.log" 2>&1 || true) &
    judged "$1" "$1-accepted" "$3"
    judged "$1" "$1-wrong" "$4"
    judged "$1" "$1-garbage" "$5"
    judged "$1-broken" "$1-broken" "$3"
}

# verdicts TASK WRONG_TEXT GARBAGE_TEXT
verdicts() {
    local t=$1
    echo "cms-client info on the $t Polygon folder:"
    check "it loads with the polygon_task loader" field "$t-info" loader "polygon_task.*"
    check "Batch with the checker as comparator" field "$t-info" "task type" "Batch \['alone', \['', ''\], 'comparator'\]"
    check "the checker is static" field "$t-info" "checker static" yes
    check "the maximum score is 100" field "$t-info" "max score" "100.0 .*"
    echo "cms-client check on the $t Polygon folder:"
    check "a correct answer scores 1.0" field "$t-accepted" outcome 1.0
    check "the checker exits 0 on every answer" \
        bash -c 'for f; do grep -qx 0 "$f" || exit 1; done' - "$work/$t"-{accepted,wrong,garbage}.status
    check "with CMS's own text for success" field "$t-accepted" text "Output is correct"
    check "a wrong answer scores 0.0" field "$t-wrong" outcome 0.0
    check "with the checker's text" field "$t-wrong" text "$2"
    check "a garbage answer scores 0.0" field "$t-garbage" outcome 0.0
    check "with the checker's text" field "$t-garbage" text "$3"
    check "a jury input the checker cannot read fails the checker" grep -qx '[1-9][0-9]*' "$work/$t-broken.status"
    check "and scores nothing" bash -c "! grep -q '^outcome: *[0-9]' '$work/$t-broken.log'"
}

run stones '3\r\n0 2 10\r\n3 2 10\r\n2 0 7\r\n' '3\r\n3 1 2\r\n' '2\r\n1 2\r\n' 'garbage\r\n' \
    '3\r\n0 2 ten\r\n'
run components '3\r\n0 0 4 4\r\n0 4 4 0\r\n10 0 14 0\r\n' '2\r\n0 0\r\n14 0\r\n' '1\r\n0 0\r\n' \
    '2\r\n0 zero\r\n' '2\r\n0 0 4 x\r\n'
wait
verdicts stones "Wrong answer: the value of the listed stones is not the best value" \
    "Presentation error: the answer file holds a malformed number or ends too early"
verdicts components "Wrong answer: wrong number of components" \
    "Presentation error: the answer file holds a malformed number or too few lines"

if ((failed)); then
    echo "CMS Polygon check FAILED (logs kept in $work)"
    trap - EXIT
    exit 1
fi
echo "CMS Polygon check passed."
