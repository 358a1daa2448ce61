#!/usr/bin/env python3
"""Writes an elevation tile as a PNG with Python's own zlib, the way a simple
tile script does: one IDAT of rows with filter 0.

usage: make_tile.py OUT.png MODE PIXEL [SIZE]
  MODE   rgb | rgba | gray | rgb16 | palette
  PIXEL  a Python expression in x and y (from 0 at the top left) giving the
         pixel: (r, g, b) for rgb and palette, (r, g, b, a) for rgba, a grey
         level for gray, (r, g, b) of 16-bit samples for rgb16
  SIZE   the side in pixels (default 256)
"""
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    out, mode, expression = sys.argv[1:4]
    size = int(sys.argv[4]) if len(sys.argv) > 4 else 256
    pixel = eval("lambda x, y: " + expression)
    depth, colour = {"rgb": (8, 2), "rgba": (8, 6), "gray": (8, 0), "rgb16": (16, 2), "palette": (8, 3)}[mode]
    palette = []
    rows = b""
    for y in range(size):
        row = b"\0"
        for x in range(size):
            p = pixel(x, y)
            if mode == "gray":
                row += bytes([p])
            elif mode == "rgb16":
                row += struct.pack(">HHH", *p)
            elif mode == "palette":
                if p not in palette:
                    palette.append(p)
                row += bytes([palette.index(p)])
            else:
                row += bytes(p)
        rows += row
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, depth, colour, 0, 0, 0))
    if mode == "palette":
        png += chunk(b"PLTE", b"".join(bytes(p) for p in palette))
    png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


main()
