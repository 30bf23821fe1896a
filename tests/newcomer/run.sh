#!/usr/bin/env bash
# scripts/run-tests as on a newcomer's machine, with only the README's
# required packages (tests/support/newcomer.sh): every optional check must
# say it is skipped, and everything else, the docs' commands among them,
# must pass without the tools it skipped.
#
#   tests/newcomer/run.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/tests/support/newcomer.sh"
newcomer_env "$work/bin"
"$root/scripts/run-tests"
