# Sourced by the Wine scripts. run_sharded LABEL FILTER BINARY... runs the
# tests of each native GoogleTest BINARY that match FILTER, in $jobs shards
# side by side, shows only what did not pass and prints "LABEL: P passed,
# F failed". A test that failed, was skipped or never ran because its shard
# died counts as failed; the call fails unless every test passed. A test
# that failed is run once more, alone: under a heavily loaded machine Wine
# has been seen to end a process at its start with exit code 1 and no
# output. Such a test is named with both runs' output, and counts as passed
# only when its second run passes.
run_sharded() {
    local label=$1 filter=$2 logs binary shard n total=0 passed failed again
    shift 2
    logs=$(mktemp -d)
    for binary in "$@"; do
        for ((shard = 0; shard < jobs; shard++)); do
            GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
                "$binary" --gtest_brief=1 --gtest_filter="$filter" >"$logs/${binary##*/}.$shard" 2>&1 &
        done
    done
    wait || true
    for binary in "$@"; do
        n=$("$binary" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ' || true)
        total=$((total + n))
    done
    passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' "$logs"/* | awk '{n += $1} END {print n + 0}')
    failed=$((total - passed))
    grep -ahv '^\[  PASSED  \]\|^\[==========\]\|^Running main\|^Note: ' "$logs"/* || true
    if ((failed > 0)); then
        again=$(run_again_alone "$logs" "$@")
        passed=$((passed + again)) failed=$((failed - again))
    fi
    rm -rf "$logs"
    echo "$label: $passed passed, $failed failed"
    ((passed > 0 && failed == 0))
}

# run_again_alone LOGS BINARY...: runs each test that the shards'
# logs name as failed once more, one binary at a time with no other test
# beside it; prints how many of them passed.
run_again_alone() {
    local logs=$1 binary names again=0 n out
    shift
    for binary in "$@"; do
        names=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\).*/\1/p' "$logs/${binary##*/}".* | grep '\.' | sort -u | paste -sd: - || true)
        [[ -n $names ]] || continue
        echo "run again alone: $names" >&2
        out=$("$binary" --gtest_brief=1 --gtest_filter="$names" 2>&1 || true)
        echo "$out" >&2
        n=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' <<<"$out")
        again=$((again + ${n:-0}))
    done
    echo "$again"
}
