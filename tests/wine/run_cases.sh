#!/usr/bin/env bash
# Runs the end-to-end fixtures (tests/cases) against the Windows .exe files
# under Wine, through the native fixture runner; the fault scenarios of
# kit_probe.exe, with its whole exit codes, a blank command line and a
# console; the OEM table check; and the bridge's tests (run_bridge.sh).
#
#   tests/wine/run_cases.sh [WINDOWS_BUILD_DIR [NATIVE_BUILD_DIR]]
#
# Defaults: build/windows and build/default. The Windows build is configured
# by the windows preset when new; the native build, which holds the fixture
# runner, must be configured already. Both are brought up to date here.
# Without the cross compiler or Wine the script says so and exits 0, or 1
# when KIT_REQUIRE_WINE=1 (CI).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
windows_build=$(realpath -m "${1:-$root/build/windows}")
native_build=$(realpath -m "${2:-$root/build/default}")
jobs=${KIT_JOBS:-8}

missing=()
command -v x86_64-w64-mingw32-g++ >/dev/null || missing+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null || missing+=(wine64 wine)
if ((${#missing[@]} > 0)); then
    if [[ ${KIT_REQUIRE_WINE:-0} == 1 ]]; then
        echo "Windows checks FAILED: ${missing[*]} not installed (KIT_REQUIRE_WINE=1)."
        exit 1
    fi
    echo "Windows checks SKIPPED: ${missing[*]} not installed; KIT_REQUIRE_WINE=1 makes this a failure."
    echo "  Install with: apt-get install ${missing[*]}"
    exit 0
fi

# ---- Build ----
if [[ ! -f $windows_build/CMakeCache.txt ]]; then
    (cd "$root" && cmake --preset windows -B "$windows_build" >/dev/null)
fi
cmake --build "$windows_build" -j "$jobs" >/dev/null
for program in stones_check components_check speed_test kit_probe wine_spawn oem_table_check; do
    [[ -f $windows_build/bin/$program.exe ]] || { echo "missing $windows_build/bin/$program.exe"; exit 1; }
done
[[ -f $native_build/CMakeCache.txt ]] || { echo "configure the native build first: $native_build"; exit 1; }
cmake --build "$native_build" -j "$jobs" --target e2e_cases >/dev/null

# ---- A Wine prefix of our own, for this run only ----
prefix=$(mktemp -d) logs=$(mktemp -d)
# Without its debugger, Wine ends a process on an unhandled exception at once.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix" "$logs"
}
trap cleanup EXIT
started=$(date +%s%N)
wineserver -p 60  # one server for all the runs that follow
wine wineboot --init </dev/null >/dev/null 2>&1

# ---- The fixtures ----
export KIT_LAUNCHER=wine KIT_PROGRAM_DIR=$windows_build/bin KIT_EXE_SUFFIX=.exe KIT_PATH_STYLE=windows
status=0
# The runner finds the fixture folders when it starts.
source "$root/tests/wine/sharded.sh"
run_sharded wine-cases 'Fixtures/Cases.*' "$native_build/bin/e2e_cases" || status=1

# ---- Faults, stops and the report ----
# report_of FILE prints the report's number and its count of frame lines
# when its shape holds: line 1 with the address, line 2 repeating it, one
# frame line or more, then an empty line. Terminal controls and CRs go first.
report_of() {
    sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\x1b\][^\x07]*\x07//g' "$1" | tr -d '\r' | awk '
        match($0, /^Runtime error [0-9]+ at 0x[0-9A-F]+$/) && !n { n = $3; a = $5; s = 1; next }
        s == 1 { s = ($0 == "  " a) ? 2 : -1; next }
        s >= 2 && /^  0x[0-9A-F]+$/ && length($0) == 12 { s++; next }
        s >= 3 && $0 == "" { ok = 1; frames = s - 2 }
        s > 0 { s = -1 }
        END { if (ok && length(a) == 10) print n, frames }'
}

probe=$windows_build/bin/kit_probe.exe
# The probe runs under spawn.exe, which reads its whole exit code as
# Windows keeps it (the status of the wine process holds 8 bits).
spawn=$windows_build/bin/wine_spawn.exe
windows_probe=$(winepath -w "$probe")
# scenario, exit code, number in the report (- for no report). Wine
# reports -2147483648 / -1 as a division by zero, as Linux does; an
# unhandled breakpoint ends with its exception code, 0x80000003.
scenarios=(
    "return 0 -" "halt 3 -" "deep 201 201" "error-256 256 256" "pending-then-stop 201 -"
    "int-divide 200 200" "int-overflow-divide 200 200" "double-underflow 0 -"
    "double-divide 200 200" "double-overflow 205 205" "double-invalid 207 207"
    "extended-divide 200 200" "extended-overflow 205 205" "extended-invalid 207 207"
    "segv 216 216" "null-call 216 216" "non-canonical 216 216" "non-canonical-call 216 216" "stack 202 202" "big-frame 202 202"
    "stack-24mib 0 -" "illegal 217 217" "privileged 217 217" "privileged-register 217 217"
    "single-step 217 217" "breakpoint 2147483651 -"
    "extended-denormal 216 216" "double-denormal 216 216"
    "extended-underflow 206 206" "double-underflow-trap 206 206"
)
passed=0 failed=0
out=$logs/probe.out
check() {  # check NAME OK MESSAGE
    if (($2)); then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        status=1
        echo "probe $1: $3"
    fi
}
for row in "${scenarios[@]}"; do
    read -r name code number <<<"$row"
    wine "$spawn" "$windows_probe" "kit_probe $name" </dev/null >"$out" 2>/dev/null || true
    got=$(tr -d '\r' <"$out" | sed -n 's/^exit \([0-9]*\)$/\1/p' | tail -1)
    report=$(report_of "$out" | cut -d' ' -f1)
    ok=0
    [[ $got == "$code" && ${report:--} == "$number" ]] && ok=1
    check "$name" $ok "exit ${got:-none} (want $code), report ${report:--} (want $number)"
done

# A command line of blanks only: no arguments, not even the program's path.
wine "$spawn" "$windows_probe" "   " </dev/null >"$out" 2>/dev/null || true
ok=0
[[ $(cat "$out") == $'-1\r\n-1=0:\r\n0=0:\r\nexit 0\r' ]] && ok=1
check "blank command line" $ok "$(tr '\r\n' '|~' <"$out")"

# On a console (Wine makes one on a terminal) the report stops at 9 frame lines.
set +e
script -qec "wine '$probe' deep" /dev/null </dev/null >"$out" 2>&1
got=$?
set -e
report=$(report_of "$out")
ok=0
[[ $got == 201 && $report == "201 9" ]] && ok=1
check "deep on a console" $ok "exit $got (want 201), report and frame lines ${report:--} (want 201 9)"
echo "wine-probe: $passed passed, $failed failed"

# ---- The judge bridge's OEM table against Windows' converter ----
if wine "$windows_build/bin/oem_table_check.exe" </dev/null 2>/dev/null; then
    echo "wine-oem-table: passed"
else
    echo "wine-oem-table: FAILED"
    status=1
fi

"$root/tests/wine/run_bridge.sh" "$windows_build" "$native_build" || status=1

elapsed=$((($(date +%s%N) - started) / 1000000))
echo "Wine run: $((elapsed / 1000)).$((elapsed % 1000 / 100)) s"
exit $status
