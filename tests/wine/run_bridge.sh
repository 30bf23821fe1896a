#!/usr/bin/env bash
# Runs the bridge's end-to-end tests (tests/judge) against the Windows
# bridge executables under Wine: every run of the table through every
# protocol, the faults of the bridge's own input, the contestant's missing
# or oversized output and the time limit, the checker run as a child
# process (the only way it runs on Windows). The same tests then run
# against the one-file checker sources, compiled as a judge compiles them
# for Windows (x86_64-w64-mingw32-g++ -O2 -static [-DCMS ...]), with every
# fixture's verdict of the table.
#
#   tests/wine/run_bridge.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
#
# Called by run_cases.sh, inside its Wine prefix and server (WINEPREFIX set).
set -euo pipefail

windows_build=$(realpath "$1") native_build=$(realpath "$2")
jobs=${KIT_JOBS:-8}

cmake --build "$windows_build" -j "$jobs" --target bridges >/dev/null
cmake --build "$native_build" -j "$jobs" --target front_e2e_test bridge_input_test bridge_output_test bridge_names_test judge_tests \
    stones_checker_source components_checker_source >/dev/null

one_file=$windows_build/checker_source/bin
mkdir -p "$one_file"
for task in stones components; do
    for protocol in testlib cms kattis ejudge; do
        define=-D${protocol^^}
        [[ $protocol == testlib ]] && define=
        x86_64-w64-mingw32-g++ -x c++ -O2 -static $define -Wall -Wextra -Wpedantic -Werror \
            "$native_build/checker_source/${task}_check.cpp" -o "$one_file/${task}_$protocol.exe" &
    done
done
for _ in 1 2 3 4 5 6 7 8; do wait -n || { echo "a one-file checker did not compile"; exit 1; }; done

export KIT_LAUNCHER=wine KIT_PROGRAM_DIR=$windows_build/bin KIT_EXE_SUFFIX=.exe
# Faults that only a POSIX file system can pose (a name byte the Windows
# code page does not carry) stay with the native run, and so do the Kattis
# standard-input tests (pipes, signals, sandboxes).
source "$(dirname "${BASH_SOURCE[0]}")/sharded.sh"
# A dangling link, a FIFO or a file its owner cannot read have no such form
# for a Windows program.
bridge_tests='*child:Faults/*:Outputs/*:ContestantOutputBound.*:JuryInput.*:Layouts/*-*name_not_utf8*:*dangling_link:*fifo:*unreadable'
status=0
run_sharded wine-bridge "$bridge_tests" \
    "$native_build/bin/front_e2e_test" "$native_build/bin/bridge_input_test" "$native_build/bin/bridge_output_test" \
    "$native_build/bin/bridge_names_test" ||
    status=1
KIT_PROGRAM_DIR=$one_file KIT_ONE_FILE_DIR=$one_file KIT_BRIDGE_DIR=$windows_build/bin run_sharded wine-one-file \
    "${bridge_tests/-/:FixtureVerdicts.OneFile*-}" \
    "$native_build/bin/front_e2e_test" "$native_build/bin/bridge_input_test" "$native_build/bin/bridge_output_test" \
    "$native_build/bin/bridge_names_test" "$native_build/bin/judge_tests" || status=1
exit $status
