#!/usr/bin/python3
"""edge_clear.py PNG: exit 0 when nothing is drawn at the picture's right
and bottom edges, the last 2 columns and rows: text or a shape that
reaches them was cut by the picture's size.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gallery"))
from png_check import rows  # noqa: E402


def main():
    lines = list(rows(sys.argv[1]))
    white = b"\xff\xff\xff"
    cut = [(x, y) for y, row in enumerate(lines) for x in range(len(row))
           if (x >= len(row) - 2 or y >= len(lines) - 2) and row[x] != white]
    if cut:
        print(f"{sys.argv[1]}: drawn at the edge, first at x {cut[0][0]}, y {cut[0][1]} "
              f"of {len(lines[0])} x {len(lines)}")
        sys.exit(1)


if __name__ == "__main__":
    main()
