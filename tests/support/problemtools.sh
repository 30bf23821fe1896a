# Sourced by the scripts that run Kattis problemtools as a real client.
#
#   find_problemtools ROOT WHAT
#
# sets `tools` (../shared/tools/problemtools beside the repository ROOT, or
# KIT_PROBLEMTOOLS) and `python` (Debian's /usr/bin/python3, which has
# python3-yaml). Without either, it says that WHAT was skipped and exits 0,
# or says that it failed and exits 1 when KIT_REQUIRE_PROBLEMTOOLS=1 (CI).
find_problemtools() {
    local root=$1 what=$2 missing=""
    tools=${KIT_PROBLEMTOOLS:-$root/../shared/tools/problemtools}
    python=/usr/bin/python3
    if [[ ! -d $tools/problemtools ]]; then
        missing="problemtools not found at $tools (KIT_PROBLEMTOOLS=DIR names its place)"
    elif ! "$python" -c 'import yaml' 2>/dev/null; then
        missing="python3-yaml not installed (apt-get install python3-yaml)"
    fi
    [[ -z $missing ]] && return 0
    if [[ ${KIT_REQUIRE_PROBLEMTOOLS:-0} == 1 ]]; then
        echo "$what FAILED: $missing (KIT_REQUIRE_PROBLEMTOOLS=1)."
        exit 1
    fi
    echo "$what SKIPPED: $missing; KIT_REQUIRE_PROBLEMTOOLS=1 makes this a failure."
    exit 0
}
