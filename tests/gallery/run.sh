#!/usr/bin/env bash
# The test gallery and the statements' figures as a jury sees them.
# scripts/make-packages writes the packages and OUT/gallery; then
# - every picture of the gallery parses as XML and rsvg-convert renders it
#   without a word on standard error;
# - headless Chromium opens index.html from the file system: the page's own
#   count says that every picture loaded (and says so too of a copy with one
#   picture taken away, so the count can fail), and a screenshot of it is
#   not blank;
# - each picture's caption gives its test number, in the packages' order;
# - Chromium opens invocations.html: a row for every catalogue solution,
#   each with a verdict and a time for every test, none marked as differing
#   from its header (matrix_check.py), and its screenshot is not blank;
# - problem2pdf and problem2html render each statement with its figure: an
#   image in the PDF, an <img> whose file is there in the HTML; and Chromium
#   typesets the packages' HTML statement's formulas without a network.
#
#   tests/gallery/run.sh [NATIVE_BUILD_DIR]
#
# Chromium is `chromium` on the path, or KIT_CHROMIUM. Without it or
# rsvg-convert the script says so and exits 0, or 1 when
# KIT_REQUIRE_BROWSER=1 (CI). The statements need problemtools, as
# tests/packages/run.sh does (KIT_REQUIRE_PROBLEMTOOLS).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$root/build/default}")
chromium=${KIT_CHROMIUM:-$(command -v chromium || true)}

missing=""
[[ -n $chromium && -x $chromium ]] || missing="chromium not found (apt-get install chromium, or set KIT_CHROMIUM)"
command -v rsvg-convert >/dev/null || missing="rsvg-convert not found (apt-get install librsvg2-bin)"
if [[ -n $missing ]]; then
    if [[ ${KIT_REQUIRE_BROWSER:-0} == 1 ]]; then
        echo "Gallery checks FAILED: $missing (KIT_REQUIRE_BROWSER=1)."
        exit 1
    fi
    echo "Gallery checks SKIPPED: $missing; set KIT_REQUIRE_BROWSER=1 to make this a failure."
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/tests/support/check.sh"

# browser ARGS... PAGE: one headless run in a profile of its own.
browser() {
    local profile
    profile=$(mktemp -d "$work/profile.XXXXXX")
    local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
                 --disable-component-update --disable-sync --user-data-dir="$profile")
    [[ $(id -u) == 0 ]] && flags+=(--no-sandbox)  # root has no user namespace sandbox to enter
    "$chromium" "${flags[@]}" "$@" 2>>"$work/chromium.log"
}

# loaded_count GALLERY: the page's own count, "images broken", once loaded.
loaded_count() {
    browser --virtual-time-budget=15000 --dump-dom "file://$1/index.html" |
        sed -n 's/.*<body data-images="\([0-9]*\)" data-broken="\([0-9]*\)".*/\1 \2/p'
}

renders_quietly() {  # every SVG: XML, and rendered with nothing on stderr
    local svg bad=0
    for svg in "$1"/*/*.svg; do
        /usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$svg" || { echo "    not XML: $svg"; bad=1; }
        if ! rsvg-convert -o "$work/picture.png" "$svg" 2>"$work/rsvg.err" || [[ -s $work/rsvg.err ]]; then
            echo "    rsvg-convert on $svg: $(cat "$work/rsvg.err")"
            bad=1
        fi
    done
    return $bad
}

KIT_BUILD_DIR=$build "$root/scripts/make-packages" "$work/out" >/dev/null
gallery=$work/out/gallery
pictures=$(find "$gallery" -name '*.svg' | wc -l)
echo "the gallery ($pictures pictures):"
check "it holds a picture of every test" test "$pictures" = "$(find "$work/out/kattis" -path '*/data/*' -name '*.in' | wc -l)"
check "every picture parses as XML and renders without a warning" renders_quietly "$gallery"
check "Chromium loads every picture" test "$(loaded_count "$gallery")" = "$pictures 0"
cp -r "$gallery" "$work/broken"
rm "$(find "$work/broken" -name '*.svg' | sort | head -1)"
check "a missing picture is counted as broken" test "$(loaded_count "$work/broken")" = "$pictures 1"
browser --hide-scrollbars --window-size=1280,2000 --screenshot="$work/gallery.png" "file://$gallery/index.html" >/dev/null
check "the screenshot is not blank" /usr/bin/python3 "$here/png_check.py" "$work/gallery.png"
echo "the invocation matrix:"
browser --dump-dom "file://$gallery/invocations.html" >"$work/matrix.html"
/usr/bin/python3 "$here/matrix_check.py" "$work/out" <"$work/matrix.html" || failed=1
browser --hide-scrollbars --window-size=1600,3000 --screenshot="$work/matrix.png" "file://$gallery/invocations.html" >/dev/null
check "its screenshot is not blank" /usr/bin/python3 "$here/png_check.py" "$work/matrix.png"

# numbers_in_order TASK: the captions' test numbers are 01, 02, ... as the tests run.
numbers_in_order() {
    diff <(grep -o "<figure id=\"$1-[0-9]*\"" "$gallery/index.html" | grep -o '[0-9]*') \
        <(seq -w 1 "$(find "$work/out/kattis/$1" -path '*/data/*' -name '*.in' | wc -l)")
}
for task in stones components; do
    check "each $task picture has its test number beside it, in the packages' order" numbers_in_order "$task"
done

# typeset_offline PAGE: Chromium, every address out of reach (a proxy that is not there), typesets every formula of PAGE.
typeset_offline() {
    browser --proxy-server=127.0.0.1:9 --virtual-time-budget=15000 --dump-dom "file://$1" >"$work/dom.html"
    grep -q 'class="mjx-chtml' "$work/dom.html" && ! grep -q 'tex2jax_process">\$' "$work/dom.html"
}

statements() {
    source "$root/tests/support/problemtools.sh"
    find_problemtools "$root" "Statement figure checks"
    for task in stones components; do
        local problem=$work/out/kattis/$task
        echo "the $task statement:"
        check "its figure is in the package" test -s "$problem/problem_statement/sample1.png"
        (cd "$work" && PYTHONPATH=$tools "$python" -m problemtools.problem2pdf -o "$work/$task.pdf" "$problem") \
            >"$work/$task.pdf.log" 2>&1 || cat "$work/$task.pdf.log"
        check "problem2pdf shows it" bash -c "pdfimages -list '$work/$task.pdf' | tail -n +3 | grep -q ."
        (cd "$work" && PYTHONPATH=$tools "$python" -m problemtools.problem2html -d "$work/$task-html" "$problem") \
            >"$work/$task.html.log" 2>&1 || cat "$work/$task.html.log"
        local img
        img=$(sed -n 's/.*<img src="\([^"]*\)"[^>]*style="width:[0-9.]*%".*/\1/p' "$work/$task-html/index.html" | head -1)
        check "problem2html shows it" test -n "$img" -a -s "$work/$task-html/$img"
        check "the packages' HTML statement typesets its formulas offline" \
            typeset_offline "$work/out/statements/$task/html/index.html"
    done
    return $failed
}
( statements ) || failed=1

echo "gallery: $([[ $failed == 0 ]] && echo passed || echo FAILED)"
exit $failed
