#!/usr/bin/env bash
# Kattis problemtools as a real client of the bridge: verifyproblem judges
# the fixture problem (components/) with components_kattis as its output
# validator. A correct submission must be accepted and a wrong one get WA;
# with a jury input the checker cannot read added, the run must show the
# output validator's failure (JE), never WA. The same problem again with the
# one-file checker source (components_check_kattis.cpp) as the validator,
# which problemtools compiles itself.
#
#   tests/judge/kattis_client/run.sh [NATIVE_BUILD_DIR]
#
# problemtools is found at ../shared/tools/problemtools beside the repository
# (KIT_PROBLEMTOOLS overrides). Without it or without python3-yaml the script
# says so and exits 0, or 1 when KIT_REQUIRE_PROBLEMTOOLS=1 (CI).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
source "$root/tests/support/problemtools.sh"
find_problemtools "$root" "Kattis client check"

cmake --build "$build" --target components_kattis components_checker_source >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# verify NAME [SETUP]: copies the fixture to $work/NAME with the bridge as its
# output validator, runs SETUP in it, then verifyproblem; its output is in
# $work/NAME.log and its exit status in $work/NAME.status.
verify() {
    local problem=$work/$1
    cp -r "$here/components" "$problem"
    cp "$build/bin/components_kattis" "$problem/output_validators/bridge/run"
    [[ -z ${2:-} ]] || (cd "$problem" && $2)
    set +e
    (cd "$work" && PYTHONPATH=$tools "$python" -m problemtools.verifyproblem "$problem" -p config data submissions) \
        >"$work/$1.log" 2>&1
    echo $? >"$work/$1.status"
    set -e
}

source "$root/tests/support/check.sh"

verify sound
echo "verifyproblem on the sound problem:"
check "it finds no error" grep -q 'tested: 0 errors' "$work/sound.log"
check "the correct submission is accepted" grep -qE 'AC submission components\.cpp .*OK: AC' "$work/sound.log"
check "the wrong submission gets WA" grep -qE 'WA submission every_segment\.cpp .*OK: WA' "$work/sound.log"
check "verifyproblem exits 0" test "$(cat "$work/sound.status")" = 0

add_broken_case() {  # a jury input whose third number is no number
    printf '2\n0 0 4 x\n1 1 2 2\n' >data/secret/broken.in
    printf '1\n0 0\n' >data/secret/broken.ans
}
verify broken add_broken_case
echo "verifyproblem with a jury input the checker cannot read:"
check "the correct submission gets JE" grep -qE 'AC submission components\.cpp .*got JE' "$work/broken.log"
check "it is the output validator's failure" grep -qE 'output validator .* exited with status 1' "$work/broken.log"
check "no submission is judged WA for it" bash -c "! grep -qE 'AC submission components\.cpp .*(OK: |got )WA' '$work/broken.log'"
check "verifyproblem reports errors" test "$(cat "$work/broken.status")" != 0

one_file_validator() {  # the bridge's source in place of the built bridge
    rm output_validators/bridge/*
    cp "$build/checker_source/components_check_kattis.cpp" output_validators/bridge/
}
verify onefile one_file_validator
echo "verifyproblem with the one-file checker source as output validator:"
check "it finds no error" grep -q 'tested: 0 errors' "$work/onefile.log"
check "the correct submission is accepted" grep -qE 'AC submission components\.cpp .*OK: AC' "$work/onefile.log"
check "the wrong submission gets WA" grep -qE 'WA submission every_segment\.cpp .*OK: WA' "$work/onefile.log"
check "verifyproblem exits 0" test "$(cat "$work/onefile.status")" = 0

if ((failed)); then
    for log in sound broken onefile; do
        echo "--- $log.log"; cat "$work/$log.log"
    done
fi
echo "kattis-client: $([[ $failed == 0 ]] && echo passed || echo FAILED)"
exit $failed
