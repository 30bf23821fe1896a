#!/usr/bin/env bash
# Runs the bridge's end-to-end tests (tests/judge) against the Windows
# bridge executables under Wine: every run of the table through every
# protocol, the faults of the bridge's own input, the contestant's missing
# or oversized output and the time limit, the
# checker run as a child process (the only way it runs on Windows).
#
#   tests/wine/run_bridge.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
#
# Called by run_cases.sh, inside its Wine prefix and server (WINEPREFIX set).
set -euo pipefail

windows_build=$(realpath "$1") native_build=$(realpath "$2")
jobs=${KIT_JOBS:-8}

cmake --build "$windows_build" -j "$jobs" --target bridges >/dev/null
cmake --build "$native_build" -j "$jobs" --target front_e2e_test bridge_input_test bridge_output_test >/dev/null

export KIT_LAUNCHER=wine KIT_PROGRAM_DIR=$windows_build/bin KIT_EXE_SUFFIX=.exe
# Faults that only a POSIX file system can pose (a name byte the Windows
# code page does not carry) stay with the native run, and so do the Kattis
# standard-input tests (pipes, signals, sandboxes).
source "$(dirname "${BASH_SOURCE[0]}")/sharded.sh"
# A dangling link, a FIFO or a file its owner cannot read have no such form
# for a Windows program.
run_sharded wine-bridge \
    '*child:Faults/*:Outputs/*:ContestantOutputBound.*:JuryInput.*-*name_not_utf8*:*dangling_link:*fifo:*unreadable' \
    "$native_build/bin/front_e2e_test" "$native_build/bin/bridge_input_test" "$native_build/bin/bridge_output_test"
