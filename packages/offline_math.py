#!/usr/bin/python3
"""offline_math.py INDEX_HTML: problemtools' HTML statement with its formulas typeset offline.

problem2html's page loads MathJax from a CDN, so opened without a network it
shows the formulas as TeX source. This copies the few MathJax files that
typeset TeX as HTML (TeX input and the CommonHTML output in one combined
configuration, its fonts, the menu and zoom it loads after typesetting) into
a mathjax/ folder beside the page and points the page there. MathJax comes
from Debian's libjs-mathjax (/usr/share/javascript/mathjax; KIT_MATHJAX
names another copy of MathJax 2).
"""
import os
import re
import shutil
import sys
from pathlib import Path

CONFIG = "TeX-AMS_CHTML-full"
PARTS = ["MathJax.js", f"config/{CONFIG}.js", "jax/output/CommonHTML", "fonts/HTML-CSS/TeX/woff",
         "extensions/MathMenu.js", "extensions/MathZoom.js"]
CDN = re.compile(r'src="https://[^"]*/MathJax\.js\?config=[^"]*"')


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: offline_math.py INDEX_HTML")
    page = Path(sys.argv[1])
    source = Path(os.environ.get("KIT_MATHJAX", "/usr/share/javascript/mathjax"))
    if not (source / "MathJax.js").is_file():
        sys.exit(f"offline_math.py: MathJax not found at {source} (apt-get install libjs-mathjax; "
                 "KIT_MATHJAX=DIR names another copy)")
    text = page.read_text(encoding="utf-8")
    text, found = CDN.subn(f'src="mathjax/MathJax.js?config={CONFIG}"', text)
    if found != 1:
        sys.exit(f"offline_math.py: {page}: {found} MathJax scripts where one was expected")
    target = page.parent / "mathjax"
    for part in PARTS:
        origin, copy = source / part, target / part
        if origin.is_dir():
            shutil.copytree(origin, copy, dirs_exist_ok=True)
        else:
            copy.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(origin, copy)
    page.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
