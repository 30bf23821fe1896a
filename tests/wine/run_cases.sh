#!/usr/bin/env bash
# Runs the end-to-end fixtures (tests/cases) against the Windows .exe files
# under Wine, through the native fixture runner, and the fault scenarios of
# kit_probe.exe and the OEM table check when they were built.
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
    echo "Windows checks SKIPPED: ${missing[*]} not installed."
    echo "  Install with: apt-get install ${missing[*]}"
    exit 0
fi

# ---- Build ----
if [[ ! -f $windows_build/CMakeCache.txt ]]; then
    (cd "$root" && cmake --preset windows -B "$windows_build" >/dev/null)
fi
cmake --build "$windows_build" -j "$jobs" >/dev/null
for program in stones_check components_check speed_test; do
    [[ -f $windows_build/bin/$program.exe ]] || { echo "missing $windows_build/bin/$program.exe"; exit 1; }
done
[[ -f $native_build/CMakeCache.txt ]] || { echo "configure the native build first: $native_build"; exit 1; }
cmake --build "$native_build" -j "$jobs" --target e2e_cases >/dev/null

# ---- A Wine prefix of our own, for this run only ----
prefix=$(mktemp -d) logs=$(mktemp -d)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
# The runner finds the fixture folders when it starts; its shards run side
# by side, each showing only its failures.
total=$("$native_build/bin/e2e_cases" --gtest_list_tests --gtest_filter='Fixtures/Cases.*' | grep -c '^  ' || true)
for ((shard = 0; shard < jobs; shard++)); do
    GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
        "$native_build/bin/e2e_cases" --gtest_brief=1 --gtest_filter='Fixtures/Cases.*' >"$logs/$shard" 2>&1 &
done
wait || true
passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' "$logs"/* | awk '{n += $1} END {print n + 0}')
failed=$(cat "$logs"/* | grep -ac '^\[  \(FAILED  \|SKIPPED \)\] Fixtures/' || true)
grep -ahv '^\[  PASSED  \]\|^\[==========\]\|^Running main\|^Note: ' "$logs"/* || true
failed=$((total - passed > failed ? total - passed : failed))  # a shard that died counts too
echo "wine-cases: $passed passed, $failed failed"
((passed > 0 && failed == 0)) || status=1

# ---- Faults, stops and the report, when the probe was built ----
probe=$windows_build/bin/kit_probe.exe
if [[ -f $probe ]]; then
    # scenario, exit status, number in the report (- for no report). Wine
    # reports -2147483648 / -1 as a division by zero, as Linux does.
    scenarios=(
        "return 0 -" "halt 3 -" "deep 201 201" "error-256 255 256" "pending-then-stop 201 -"
        "int-divide 200 200" "int-overflow-divide 200 200" "double-underflow 0 -"
        "double-divide 200 200" "double-overflow 205 205" "double-invalid 207 207"
        "extended-divide 200 200" "extended-overflow 205 205" "extended-invalid 207 207"
        "segv 216 216" "stack 202 202" "stack-24mib 0 -" "illegal 217 217"
    )
    passed=0 failed=0
    out=$(mktemp)
    for row in "${scenarios[@]}"; do
        read -r name code number <<<"$row"
        set +e
        wine "$probe" "$name" </dev/null >"$out" 2>/dev/null
        got=$?
        set -e
        # The report's number, when its shape holds: line 1 with the address,
        # line 2 repeating it, one frame line or more, then an empty line.
        report=$(tr -d '\r' <"$out" | awk '
            match($0, /^Runtime error [0-9]+ at 0x[0-9A-F]+$/) && !n { n = $3; a = $5; s = 1; next }
            s == 1 { s = ($0 == "  " a) ? 2 : -1; next }
            s >= 2 && /^  0x[0-9A-F]+$/ && length($0) == 12 { s++; next }
            s >= 3 && $0 == "" { ok = 1 }
            s > 0 { s = -1 }
            END { if (ok && length(a) == 10) print n }')
        ok=1
        [[ $got == "$code" ]] || ok=0
        [[ ${report:--} == "$number" ]] || ok=0
        if ((ok)); then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            status=1
            echo "probe $name: exit $got (want $code), report ${report:--} (want $number)"
        fi
    done
    rm -f "$out"
    echo "wine-probe: $passed passed, $failed failed"
fi

# ---- The judge bridge's OEM table against Windows' converter, when built ----
oem_check=$windows_build/bin/oem_table_check.exe
if [[ -f $oem_check ]]; then
    if wine "$oem_check" </dev/null 2>/dev/null; then
        echo "wine-oem-table: passed"
    else
        echo "wine-oem-table: FAILED"
        status=1
    fi
fi

[[ ! -x $root/tests/wine/run_bridge.sh ]] || "$root/tests/wine/run_bridge.sh" "$windows_build" "$native_build" || status=1

elapsed=$((($(date +%s%N) - started) / 1000000))
echo "Wine run: $((elapsed / 1000)).$((elapsed % 1000 / 100)) s"
exit $status
