#!/usr/bin/env bash
# The problem packages through real tools: scripts/make-packages writes both
# tasks; Kattis problemtools' verifyproblem judges each Kattis package (every
# submission must get the verdict its folder names, the input validator must
# accept every test, the output validator must accept every answer file);
# check_cms.py holds each CMS folder to CMS's rules for a checker.
#
#   tests/packages/run.sh [NATIVE_BUILD_DIR]
#
# problemtools is found at ../shared/tools/problemtools beside the repository
# (KIT_PROBLEMTOOLS overrides). Without it, or without /usr/bin/python3 with
# python3-yaml, the script says so and exits 0, or 1 when
# KIT_REQUIRE_PROBLEMTOOLS=1 (CI).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
source "$root/tests/support/problemtools.sh"
find_problemtools "$root" "Package checks"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {  # check DESCRIPTION COMMAND...: one assertion
    local what=$1
    shift
    if "$@"; then echo "  ok: $what"; else echo "  FAILED: $what"; failed=1; fi
}

KIT_BUILD_DIR=$build "$root/scripts/make-packages" "$work/out"
"$python" "$here/check_cms.py" "$work/out/cms/stones" "$work/out/cms/components" || failed=1
echo "the packages as shipped:"
check "no file names this machine's source or build folder" bash -c "! grep -rlF -e '$root' -e '$build' '$work/out'"
KIT_BUILD_DIR=$build "$root/scripts/make-packages" "$work/again" >/dev/null
check "a second run writes the same tests and sources, byte for byte" \
    diff -r -x '*.zip' "$work/out" "$work/again"

for task in stones components; do
    problem=$work/out/kattis/$task
    log=$work/$task.log
    set +e
    (cd "$work" && PYTHONPATH=$tools "$python" -m problemtools.verifyproblem "$problem" -p config validators data submissions) \
        >"$log" 2>&1
    status=$?
    set -e
    echo "verifyproblem on the $task package:"
    check "it finds no error" grep -q "^$task tested: 0 errors" "$log"
    check "verifyproblem exits 0" test "$status" = 0
    for sub in "$problem"/submissions/accepted/*; do
        check "$(basename "$sub") is accepted" grep -qE "AC submission $(basename "$sub") .*OK: AC" "$log"
    done
    for sub in "$problem"/submissions/wrong_answer/*; do
        check "$(basename "$sub") gets WA" grep -qE "WA submission $(basename "$sub") .*OK: WA" "$log"
    done
    check "the zip holds the package at its top" bash -c "unzip -l '$work/out/$task-kattis.zip' 2>/dev/null | grep -qE ' problem.yaml$' || $python -m zipfile -l '$work/out/$task-kattis.zip' | grep -qE '^problem.yaml '"
    grep -E 'submission|tested|ERROR|WARNING' "$log" | sed 's/^/    /'
done

if ((failed)); then
    for task in stones components; do echo "--- $task.log"; cat "$work/$task.log" 2>/dev/null || true; done
fi
echo "packages: $([[ $failed == 0 ]] && echo passed || echo FAILED)"
exit $failed
