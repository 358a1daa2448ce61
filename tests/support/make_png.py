#!/usr/bin/env python3
"""Writes a PNG of any layout with Python's own zlib, its samples drawn at
random (seeded): one IDAT of rows with filter 0, a palette of random colours
for colour type 3.

usage: make_png.py OUT.png COLOUR DEPTH WIDTH HEIGHT [--trns] [--colours N] [--seed N]
  COLOUR     0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  --trns     a transparency chunk: for a palette, alpha for its first half;
             for grey and RGB, the first pixel's value made transparent
  --colours  the palette's size (default 2^DEPTH; fewer leaves indices beyond it)
"""
import argparse
import random
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("colour", type=int)
    p.add_argument("depth", type=int)
    p.add_argument("width", type=int)
    p.add_argument("height", type=int)
    p.add_argument("--trns", action="store_true")
    p.add_argument("--colours", type=int)
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    rng = random.Random(a.seed)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[a.colour]
    row_bytes = (a.width * channels * a.depth + 7) // 8
    rows = [bytes(rng.randrange(256) for _ in range(row_bytes)) for _ in range(a.height)]
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", a.width, a.height, a.depth, a.colour, 0, 0, 0))
    if a.colour == 3:
        colours = a.colours if a.colours is not None else 1 << a.depth
        png += chunk(b"PLTE", bytes(rng.randrange(256) for _ in range(3 * colours)))
        if a.trns:
            png += chunk(b"tRNS", bytes(rng.randrange(256) for _ in range(colours // 2 + 1)))
    elif a.trns:
        # The first pixel's samples, widened to 16 bits as tRNS holds them.
        if a.depth < 8:
            first = [rows[0][0] >> (8 - a.depth)]
        else:
            size = a.depth // 8
            first = [int.from_bytes(rows[0][i * size:(i + 1) * size], "big") for i in range(channels)]
        png += chunk(b"tRNS", struct.pack(">%dH" % len(first), *first))
    png += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows))) + chunk(b"IEND", b"")
    with open(a.out, "wb") as f:
        f.write(png)


main()
