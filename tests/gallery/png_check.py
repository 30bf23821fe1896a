#!/usr/bin/python3
"""png_check.py PNG: exit 0 when the screenshot shows something.

Decodes the PNG itself (8-bit RGB or RGBA, not interlaced, as Chromium
writes it) and fails when fewer than 1% of the pixels differ from the most
common colour, or when the picture holds fewer than 16 colours: a blank or
nearly blank page.
"""
import collections
import struct
import sys
import zlib


def rows(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: a PNG layout this check does not read")
    step = 3 if colour == 2 else 4
    raw, stride, previous = zlib.decompress(b"".join(chunks)), width * step, bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        yield [bytes(line[i:i + 3]) for i in range(0, stride, step)]


def main():
    counts = collections.Counter()
    for row in rows(sys.argv[1]):
        counts.update(row)
    total = sum(counts.values())
    common = counts.most_common(1)[0][1]
    drawn = 1 - common / total
    print(f"{sys.argv[1]}: {len(counts)} colours, {100 * drawn:.1f}% of the pixels drawn")
    sys.exit(0 if drawn >= 0.01 and len(counts) >= 16 else 1)


if __name__ == "__main__":
    main()
