#!/usr/bin/env bash
# The problem packages through the judges' own code: scripts/make-packages
# writes both tasks; Kattis problemtools' verifyproblem judges each Kattis
# package with all its parts; CMS's own loader, checker step and scoring
# (the CMS client) load, check and judge each CMS and Polygon folder;
# check_cms.py and subtasks.py hold the CMS folders to CMS's rules for a
# checker and each test to its subtask's constraint; layout.py holds the
# zips to what problem.xml names, the tests to one order, the statements to
# the limits; drift.py shows that make-packages' own checks stop a solution
# or a test set that drifts.
#
#   tests/packages/run.sh [NATIVE_BUILD_DIR]
#
# problemtools is found at ../shared/tools/problemtools beside the repository
# (KIT_PROBLEMTOOLS overrides), the CMS client at ../shared/tools/cms
# (KIT_CMS_CLIENT overrides). Without problemtools (make-packages renders the
# statements with it) the script says so and exits 0, or 1 when
# KIT_REQUIRE_PROBLEMTOOLS=1; without the CMS client it skips the CMS runs
# the same way, or fails when KIT_REQUIRE_CMS_CLIENT=1 (CI sets both).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
source "$root/tests/support/problemtools.sh"
source "$root/tests/support/cms_client.sh"
find_problemtools "$root" "Package checks"
# make-packages renders the statements with problemtools, which needs LaTeX and plasTeX.
statement_tools=""
command -v pdflatex >/dev/null || statement_tools="pdflatex (texlive-latex-base and the rest, see docs/build.md)"
"$python" -c 'import plasTeX' 2>/dev/null || statement_tools+="${statement_tools:+, }plasTeX (python3-plastex)"
command -v pdftotext >/dev/null || statement_tools+="${statement_tools:+, }pdftotext (poppler-utils)"
[[ -f ${KIT_MATHJAX:-/usr/share/javascript/mathjax}/MathJax.js ]] || statement_tools+="${statement_tools:+, }MathJax (libjs-mathjax)"
if [[ -n $statement_tools ]]; then
    [[ ${KIT_REQUIRE_PROBLEMTOOLS:-0} == 1 ]] && { echo "Package checks FAILED: no $statement_tools (KIT_REQUIRE_PROBLEMTOOLS=1)."; exit 1; }
    echo "Package checks SKIPPED: no $statement_tools; KIT_REQUIRE_PROBLEMTOOLS=1 makes this a failure."
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/tests/support/check.sh"
tasks=(stones components)
out=$work/out
have_cms_client=0
find_cms_client "$root" "The CMS client checks" && have_cms_client=1

KIT_BUILD_DIR=$build "$root/scripts/make-packages" "$out"
echo "the packages as shipped:"
check "no file names this machine's source or build folder" bash -c "! grep -rlF -e '$root' -e '$build' '$out'"
KIT_BUILD_DIR=$build "$root/scripts/make-packages" "$work/again" >/dev/null
# The invocation matrix holds the measured times, as a PDF the time it was made.
check "a second run writes the same tests, sources and pages, byte for byte" \
    diff -r -x '*.zip' -x '*.pdf' -x invocations.html "$out" "$work/again"
for task in "${tasks[@]}"; do
    pdf=$out/statements/$task/problem.pdf
    check "the $task statement holds its subtasks" bash -c "pdftotext '$pdf' - | grep -q Subtasks"
    for kind in kattis cms polygon; do
        check "$task-$kind.zip holds the package at its top" \
            bash -c "$python -m zipfile -l '$out/$task-$kind.zip' | grep -qE '^(problem.yaml|task.yaml|problem.xml) '"
    done
done
"$python" "$here/check_cms.py" "$out/cms/stones" "$out/cms/components" || failed=1
"$python" "$here/subtasks.py" "$out/cms/stones" "$out/cms/components" || failed=1
"$python" "$here/layout.py" "$out" "${tasks[@]}" || failed=1
echo "make-packages' own checks on a drifted solution and test set:"
"$python" "$here/drift.py" "$out" "$build/bin" || failed=1
"$python" "$here/figure.py" "$out" "$build/bin" "${tasks[@]}" || failed=1

# verifyproblem, every part, both packages at once: each in a folder of its
# own, since the statement's LaTeX class is written beside the package.
for task in "${tasks[@]}"; do
    mkdir -p "$work/verify-$task"
    cp -r "$out/kattis/$task" "$work/verify-$task/"
    (cd "$work" && PYTHONPATH=$tools "$python" -m problemtools.verifyproblem "$work/verify-$task/$task" \
        >"$work/$task.log" 2>&1; echo $? >"$work/$task.status") &
done

# The CMS client: both formats of both tasks, beside verifyproblem.
if ((have_cms_client)); then
    export CMS_CLIENT_VENV=${CMS_CLIENT_VENV:-$build/cms-client-venv}
    "$cms_client" --help >/dev/null  # makes its venv once, before the runs in parallel
    echo "the CMS client on both formats of both tasks:"
    "$python" "$here/cms_runs.py" "$cms_client" "$out" || failed=1
fi

wait
for task in "${tasks[@]}"; do
    problem=$out/kattis/$task
    log=$work/$task.log
    echo "verifyproblem on the $task package, all its parts:"
    check "it finds no error" grep -q "^$task tested: 0 errors" "$log"
    check "verifyproblem exits 0" test "$(cat "$work/$task.status")" = 0
    check "it renders the statement" grep -qE "Checking statement" "$log"
    # Every submission gets its folder's verdict.
    for folder in accepted:AC wrong_answer:WA time_limit_exceeded:TLE run_time_error:RTE; do
        for sub in "$problem/submissions/${folder%%:*}"/*; do
            [[ -e $sub ]] || continue
            v=${folder#*:}
            check "$(basename "$sub") gets $v" grep -qE "$v submission $(basename "$sub") .*OK: $v" "$log"
        done
    done
    check "every catalogue solution is among the submissions" test \
        "$(ls "$problem"/submissions/*/*.cpp | wc -l)" = "$(ls "$root/packages/$task"/solutions/*.cpp | wc -l)"
    grep -E 'submission|tested|ERROR|WARNING' "$log" | sed 's/^/    /'
done

if ((failed)); then
    for task in "${tasks[@]}"; do echo "--- $task.log"; cat "$work/$task.log" 2>/dev/null || true; done
fi
echo "packages: $([[ $failed == 0 ]] && echo passed || echo FAILED)"
exit $failed
