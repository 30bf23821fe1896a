# Sourced by the Wine scripts. run_sharded LABEL FILTER BINARY... runs the
# tests of each native GoogleTest BINARY that match FILTER, in $jobs shards
# side by side, shows only what did not pass and prints "LABEL: P passed,
# F failed". A test that failed, was skipped or never ran because its shard
# died counts as failed; the call fails unless every test passed.
run_sharded() {
    local label=$1 filter=$2 logs binary shard n total=0 passed failed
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
    rm -rf "$logs"
    echo "$label: $passed passed, $failed failed"
    ((passed > 0 && failed == 0))
}
