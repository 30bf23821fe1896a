#!/usr/bin/python3
"""figure.py OUT_DIR BIN_DIR TASK...: each statement's figure as it prints.

- The figure the package ships (problem_statement/sample1.png) is the
  drawing tool's compact form of the first sample: drawn again here with
  `TASK_draw --figure` and converted as make-packages converts it, the
  PNG must come out the same, pixel for pixel.
- Every text of the figure, at the size it prints: its font size in the
  SVG's pixels, times the PNG's pixels per SVG pixel, over the image's
  placed pixels per inch in the rendered PDF (pdfimages -list), at least
  7.5 pt: three quarters of the body's 10 pt.
- The figure lies within the text's margins: its placed width is at most
  the widest line of the page's text (pdftotext -bbox).
- The HTML statement gives the figure its share of the page's width, as
  the PDF does (plasTeX writes an empty width for a bare \textwidth).
- The components figure is not mostly blank: its largest blank rectangle
  covers at most BLANK_LIMIT of it (a plane scaled to reach one far point
  leaves three quarters of the figure empty).
Prints one line per figure and one per fault; exit status 1 when there is one.
"""
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "gallery"))
from png_check import rows  # noqa: E402

LEAST_PT, BLANK_LIMIT, CELL = 7.5, 0.4, 8
ROOT = Path(__file__).resolve().parent.parent.parent
faults = []


def fault(text):
    faults.append(text)
    print(f"FAILED: {text}")


def png_size(path):
    return struct.unpack(">II", path.read_bytes()[16:24])


def pixels(path):
    return [row for row in rows(str(path))]


def svg_texts(svg):
    root = ET.fromstring(svg)
    texts = [(float(e.get("font-size")), "".join(e.itertext())) for e in root.iter("{http://www.w3.org/2000/svg}text")]
    return float(root.get("width")), texts


def placed_ppi(pdf):
    """The x-ppi of the one image in the PDF, as pdfimages lists it."""
    listing = subprocess.run(["pdfimages", "-list", str(pdf)], capture_output=True, text=True, check=True).stdout
    images = [line.split() for line in listing.splitlines()[2:] if line.split()]
    if len(images) != 1:
        fault(f"{pdf}: {len(images)} images, not the one figure")
        return None
    return float(images[0][12])


def text_width_pt(pdf):
    """The widest extent of the first page's words: the text's width."""
    page = subprocess.run(["pdftotext", "-f", "1", "-l", "1", "-bbox", str(pdf), "-"],
                          capture_output=True, text=True, check=True).stdout
    boxes = [(float(a), float(b)) for a, b in re.findall(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"', page)]
    return max(b for _, b in boxes) - min(a for a, _ in boxes)


def blank_share(path):
    """The largest blank rectangle of the PNG, as a share of its area: cut
    into CELL x CELL cells, a cell is inked by a pixel with a channel darker
    than 200 (the frame and the dashed cut lines are lighter), and the
    rectangle of blank cells is found row by row over the heights of blank
    columns above each cell."""
    inked = {}
    for y, row in enumerate(pixels(path)):
        for x, rgb in enumerate(row):
            if min(rgb) < 200:
                inked[(x // CELL, y // CELL)] = True
    width, height = png_size(path)
    columns, rows_ = -(-width // CELL), -(-height // CELL)
    heights, best = [0] * columns, 0
    for y in range(rows_):
        heights = [0 if (x, y) in inked else h + 1 for x, h in enumerate(heights)]
        stack = []  # (first column, height), heights increasing
        for x, h in enumerate(heights + [0]):
            start = x
            while stack and stack[-1][1] >= h:
                start, top = stack.pop()
                best = max(best, top * (x - start))
            stack.append((start, h))
    return best / (columns * rows_)


def check(out, bin_dir, task):
    png = out / "kattis" / task / "problem_statement" / "sample1.png"
    svg = subprocess.run([str(bin_dir / f"{task}_draw"), "--figure", str(ROOT / "packages" / task / "sample/1.in")],
                         capture_output=True, check=True).stdout
    with tempfile.TemporaryDirectory() as work:
        again = Path(work) / "again.png"
        (Path(work) / "figure.svg").write_bytes(svg)
        subprocess.run(["rsvg-convert", "--zoom", "2", "-o", str(again), str(Path(work) / "figure.svg")], check=True)
        if png_size(again) != png_size(png) or pixels(again) != pixels(png):
            fault(f"{task}: the shipped figure is not `{task}_draw --figure` of the first sample")
    svg_width, texts = svg_texts(svg)
    png_width, _ = png_size(png)
    for pdf in (out / "statements" / task / "problem.pdf", out / "kattis" / task / "problem.pdf"):
        ppi = placed_ppi(pdf)
        if ppi is None:
            continue
        size, words = min(texts)
        smallest = size * png_width / svg_width * 72 / ppi
        placed, text_width = png_width * 72 / ppi, text_width_pt(pdf)
        print(f"{pdf.relative_to(out)}: figure {placed:.0f} pt wide of the text's {text_width:.0f} pt,"
              f" its smallest text {smallest:.2f} pt ('{words}', {size:g} px of {svg_width:g})")
        if smallest < LEAST_PT:
            fault(f"{pdf.relative_to(out)}: the figure's '{words}' prints at {smallest:.2f} pt, under {LEAST_PT} pt")
        if placed > text_width + 1:
            fault(f"{pdf.relative_to(out)}: the figure is {placed:.0f} pt wide, past the text's {text_width:.0f} pt")
    html = (out / "statements" / task / "html" / "index.html").read_text(encoding="utf-8")
    width = re.search(r'<img src="[^"]*" alt="[^"]*sample1[^"]*" style="width:([\d.]*)%?"', html)
    if not width or not width.group(1):
        fault(f"statements/{task}/html/index.html: the figure has no width")
    if task == "components":
        share = blank_share(png)
        print(f"{task}: the figure's largest blank rectangle covers {100 * share:.0f}% of it")
        if share > BLANK_LIMIT:
            fault(f"{task}: a blank rectangle covers {100 * share:.0f}% of the figure, over {100 * BLANK_LIMIT:.0f}%")


def main():
    out, bin_dir, tasks = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3:]
    for task in tasks:
        check(out, bin_dir, task)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
