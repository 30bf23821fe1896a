#!/usr/bin/env bash
# The documentation test's runner on small repositories of its own: it must
# run sh blocks from the top folder in order, show text blocks only, name
# every block it does not run, and fail on a failing command or tag, or on
# a newcomer's machine (tests/support/newcomer.sh) on a block that leans on
# a skipped one or on an optional tool it does not name.
set -euo pipefail
runner=$(cd "$(dirname "$0")" && pwd)/run.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# repo NAME: a git repository holding README.md from standard input.
repo() {
  mkdir "$work/$1"
  cat >"$work/$1/README.md"
  git -C "$work/$1" init -q
  git -C "$work/$1" add README.md
  git -C "$work/$1" -c user.name=t -c user.email=t@t commit -qm docs
}
fail() { echo "runner test FAILED: $*"; cat "$work/out"; exit 1; }

repo good <<'MD'
```sh
mkdir made && cd made && touch inside
```
```text
false
```
```sh long
false
```
```sh run-by-ci
false
```
```sh
test -f made/inside && test -z "$(ls -A "$HOME")"
```
MD
KIT_DOCS_LONG=0 KIT_DOCS_BENCH=0 "$runner" --root "$work/good" >"$work/out" 2>&1 || fail "a good README failed"
grep -q '^ok      README.md:1 ' "$work/out" || fail "block at line 1 not run"
grep -q '^ok      README.md:13 ' "$work/out" || fail "block at line 13 not run from the top folder, with a fresh HOME"
grep -q '^not run README.md:7: a long run' "$work/out" || fail "long block not named"
grep -q '^not run README.md:10: run by CI' "$work/out" || fail "run-by-ci block not named"

repo bad <<'MD'
```sh
true
```
```sh
echo the output shows
false
```
```sh
echo never reached > reached
```
MD
if "$runner" --root "$work/bad" >"$work/out" 2>&1; then fail "a failing command passed"; fi
grep -q '^FAILED  README.md:4 after .*: exit status 1' "$work/out" || fail "the failing block is not named"
grep -q 'the output shows' "$work/out" || fail "the failing block's output is not shown"
! grep -q 'README.md:9' "$work/out" || fail "the document went on after a failure"

repo typo <<'MD'
```sh needs=wind
true
```
MD
if "$runner" --root "$work/typo" >"$work/out" 2>&1; then fail "an unknown need passed"; fi
grep -q "unknown need 'wind'" "$work/out" || fail "the unknown need is not named"

repo required <<'MD'
```sh needs=problemtools
verifyproblem --help >/dev/null
```
MD
if KIT_PROBLEMTOOLS=$work/none KIT_REQUIRE_PROBLEMTOOLS=1 "$runner" --root "$work/required" >"$work/out" 2>&1; then
  fail "a required tool that is missing passed"
fi
grep -q "FAILED  README.md:1: problemtools not found at $work/none (KIT_REQUIRE_PROBLEMTOOLS=1 is set)" "$work/out" ||
  fail "the missing tool and its switch are not named"
KIT_PROBLEMTOOLS=$work/none KIT_REQUIRE_PROBLEMTOOLS=0 "$runner" --root "$work/required" >"$work/out" 2>&1 || fail "an optional tool made it fail"
grep -q "not run README.md:1: problemtools not found at $work/none (KIT_REQUIRE_PROBLEMTOOLS=1 makes this a failure)" \
  "$work/out" || fail "the skip does not name the switch"
repo found <<'MD'
```sh needs=problemtools
test "$KIT_PROBLEMTOOLS" = "$FAKE_TOOLS" && test -x "$(command -v verifyproblem)"
```
MD
mkdir -p "$work/shared/tools/problemtools/problemtools"  # beside the repository, not beside its clone
env -u KIT_PROBLEMTOOLS FAKE_TOOLS="$work/shared/tools/problemtools" "$runner" --root "$work/found" >"$work/out" 2>&1 ||
  fail "the blocks do not find problemtools where the test found it"
grep -q '^ok      README.md:1 ' "$work/out" || fail "the block with problemtools found was not run"

repo transcripts <<'MD'
```console
$ mkdir -p a/b && cd a
$ ls; false
b
$ echo "exit $?"
exit 1
$ printf 'one\r\ntwo\r\nthree\r\n'; ls nothing 2>/dev/null || echo "status $?"
one
...
status 2
```
MD
"$runner" --root "$work/transcripts" >"$work/out" 2>&1 || fail "a true transcript failed"
grep -q '^ok      README.md:1 ' "$work/out" || fail "the transcript was not run"

repo wrong <<'MD'
```console
$ echo right >&2
wrong
```
MD
if "$runner" --root "$work/wrong" >"$work/out" 2>&1; then fail "a false transcript passed"; fi
grep -q '^FAILED  README.md:1 .*the transcript differs' "$work/out" || fail "the false transcript is not named"
grep -A1 '  printed:' "$work/out" | grep -q '      right' || fail "what was printed is not shown"
# A newcomer's machine: a block that leans on a skipped one, or on an optional
# tool without saying so, fails; the optional tools are off the path, git is
# on it, and a required switch set before does not turn the skip into a failure.
repo newcomer <<'MD'
```sh needs=problemtools
touch packages-made
```
```sh
git --version >/dev/null && ! command -v rsvg-convert && ! command -v pdflatex
```
```sh
test -f packages-made
```
MD
if (export KIT_REQUIRE_PROBLEMTOOLS=1 && source "$(dirname "$runner")/../support/newcomer.sh" &&
    newcomer_env "$work/newcomer-bin" && "$runner" --root "$work/newcomer") >"$work/out" 2>&1; then
  fail "a block that needs a skipped one passed on a newcomer's machine"
fi
grep -q "^not run README.md:1: problemtools not found at $work/newcomer-bin/absent" "$work/out" ||
  fail "the skipped block is not named"
grep -q '^ok      README.md:4 ' "$work/out" || fail "the optional tools are on a newcomer's path, or git is not"
grep -q '^FAILED  README.md:7 ' "$work/out" || fail "the block after the skipped one did not fail"
echo "runner test passed"
