#!/usr/bin/python3
"""matrix_check.py OUT_DIR < DOM: the invocation matrix as Chromium shows it.

DOM is the page gallery/invocations.html after Chromium loaded it
(--dump-dom). For each task there must be a matrix with a row for every
solution of the package (Kattis submissions/ but for the reference) and in
each row a cell for every test of the package, each holding a verdict and a
time; and no mark of a solution that differs from its header.
"""
import re
import sys
from html.parser import HTMLParser
from pathlib import Path


class Tables(HTMLParser):
    """Rows of cells per table: [[(class, text)]]."""
    def __init__(self):
        super().__init__()
        self.tables, self.cell = [], None

    def handle_starttag(self, tag, attrs):
        if tag == 'table':
            self.tables.append([])
        elif tag == 'tr' and self.tables:
            self.tables[-1].append([])
        elif tag in ('td', 'th') and self.tables:
            self.cell = [dict(attrs).get('class', ''), '']
            self.tables[-1][-1].append(self.cell)

    def handle_endtag(self, tag):
        if tag in ('td', 'th', 'tr', 'table'):
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell[1] += data


def main():
    out, page = Path(sys.argv[1]), Tables()
    page.feed(sys.stdin.read())
    matrices = [t for t in page.tables if any(c[0].startswith('cell ') for row in t for c in row)]
    ok = True
    for task, table in zip(('stones', 'components'), matrices):
        tests = len(list((out / 'kattis' / task / 'data').glob('*/*.in')))
        solutions = len(list((out / 'kattis' / task / 'submissions').glob('*/*.cpp')))
        rows = [r for r in table if any(c[0].startswith('cell ') for c in r)]
        cells = [[c for c in r if c[0].startswith('cell ')] for r in rows]
        shown = all(len(r) == tests and all(re.fullmatch(r'(AC|WA|PE|TLE|RE)\d+\.\d\d', c[1]) for c in r)
                    for r in cells)
        good = len(rows) == solutions and shown
        print(f'  {"ok" if good else "FAILED"}: {task}: {len(rows)} rows of {solutions} solutions, '
              f'each a verdict and a time on all {tests} tests')
        ok &= good
    marks = sum('bad' in c[0].split() for t in page.tables for r in t for c in r)
    print(f'  {"ok" if marks == 0 and len(matrices) == 2 else "FAILED"}: {len(matrices)} matrices, '
          f'{marks} cells marked as differing from a header')
    sys.exit(0 if ok and marks == 0 and len(matrices) == 2 else 1)


if __name__ == '__main__':
    main()
