#!/usr/bin/env bash
# Runs the bridge's end-to-end tests (tests/judge) against the Windows
# bridge executables under Wine: every run of the table through every
# protocol, the faults of the bridge's own input and the time limit, the
# checker run as a child process (the only way it runs on Windows).
#
#   tests/wine/run_bridge.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
#
# Called by run_cases.sh, inside its Wine prefix and server (WINEPREFIX set).
set -euo pipefail

windows_build=$(realpath "$1") native_build=$(realpath "$2")
jobs=${KIT_JOBS:-8}

cmake --build "$windows_build" -j "$jobs" --target bridges >/dev/null
cmake --build "$native_build" -j "$jobs" --target front_e2e_test bridge_input_test >/dev/null

export KIT_LAUNCHER=wine KIT_PROGRAM_DIR=$windows_build/bin KIT_EXE_SUFFIX=.exe
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Faults that only a POSIX file system can pose (a name byte the Windows
# code page does not carry) stay with the native run.
filter='*child:Faults/*-*name_not_utf8*'
status=0
for test in front_e2e_test bridge_input_test; do
    for ((shard = 0; shard < jobs; shard++)); do
        GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
            "$native_build/bin/$test" --gtest_brief=1 --gtest_filter="$filter" >"$logs/$test.$shard" 2>&1 &
    done
done
wait || true

total=0
for test in front_e2e_test bridge_input_test; do
    n=$("$native_build/bin/$test" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ' || true)
    total=$((total + n))
done
passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' "$logs"/* | awk '{n += $1} END {print n + 0}')
failed=$((total - passed))  # a shard that died counts too
grep -ahv '^\[  PASSED  \]\|^\[==========\]\|^Running main\|^Note: ' "$logs"/* || true
echo "wine-bridge: $passed passed, $failed failed"
((passed > 0 && failed == 0)) || status=1
exit $status
