# Sourced by the test scripts that print one line per assertion.
#
#   check DESCRIPTION COMMAND...
#
# runs COMMAND and prints "  ok: DESCRIPTION" or "  FAILED: DESCRIPTION";
# a failure sets failed=1, which the script turns into its exit status.
failed=0
check() {
    local what=$1
    shift
    if "$@"; then echo "  ok: $what"; else echo "  FAILED: $what"; failed=1; fi
}
