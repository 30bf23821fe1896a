#!/usr/bin/env bash
# bench/publish on a page of its own: the figure replaces only its block,
# stamped with the command; a failing benchmark or a page without the block
# leaves the page as it was.
set -euo pipefail
publish=$(cd "$(dirname "$0")/../.." && pwd)/bench/publish
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "publish test FAILED: $*"; cat "$work/page.md"; exit 1; }

printf '%s\n' 'before' '<!-- figure: one -->' 'old figure' '<!-- end figure: one -->' 'after' >"$work/page.md"
"$publish" "$work/page.md" one -- printf 'shape ratio\nchain 1.02\n'
grep -qx 'Measured by `printf '"'"'shape ratio\\nchain 1.02\\n'"'"'` on .*, load average .*:' "$work/page.md" ||
  fail "no stamp naming the command"
grep -qx 'chain 1.02' "$work/page.md" || fail "the figure is not in"
! grep -q 'old figure' "$work/page.md" || fail "the old figure stayed"
[ "$(head -1 "$work/page.md")" = before ] && [ "$(tail -1 "$work/page.md")" = after ] || fail "text outside the block changed"

cp "$work/page.md" "$work/kept.md"
if "$publish" "$work/page.md" one -- sh -c 'echo half a table; exit 3' 2>/dev/null; then fail "a failed run passed"; fi
cmp -s "$work/page.md" "$work/kept.md" || fail "a failed run changed the page"
if echo table | "$publish" "$work/page.md" missing 2>/dev/null; then fail "a page without the block passed"; fi
cmp -s "$work/page.md" "$work/kept.md" || fail "a page without the block was changed"

echo '| a | b |' | "$publish" "$work/page.md" one bench/some/run
grep -qx '| a | b |' "$work/page.md" && grep -q '^Measured by `bench/some/run` on ' "$work/page.md" ||
  fail "a table from standard input is not in, stamped with its source"
"$publish" "$work/page.md" one --markdown -- printf '| shape | ratio |\n|---|---|\n| chain | 1.02 |\n'
grep -qx '| chain | 1.02 |' "$work/page.md" && ! grep -q '^```' "$work/page.md" ||
  fail "a markdown table from a command is not in as it came"
grep -qx 'Measured by `printf .*` on .*, load average .*:' "$work/page.md" || fail "no stamp naming the command"
echo "publish test passed"
