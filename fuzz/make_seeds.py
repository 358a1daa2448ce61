#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: small valid files of each
format (and a few that stop early), one folder per target under corpus/.
Run by hand when a format changes; the seeds are committed. Seeds made by
other programs (GDAL, ImageMagick) are copied from tests/data."""

import io
import os
import shutil
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
TEST_DATA = os.path.join(HERE, "..", "tests", "data")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp932"))


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


# Data files.
put("data-file", "one-by-one.ts2", crlf(["試験", "標高", "m", "1", "1", "1", "0.1", "0.1", "--------", "12.5"]))
put("data-file", "three-by-two.ts2",
    crlf(["R", "V", "U", "0", "3", "2", "1.5", "1", "--------", "1", "-2.5", "1.234568E07", "INF", "-INF", "NAN"]))
put("data-file", "cr-only.ts2", "R\rV\rU\r1\r2\r1\r1E-50\r1\r--------\r5E-05\r-0.25\r")
put("data-file", "lf-and-junk.ts2", "R\nV\nU\n1\n2\n2\n 3 km\n4\nx\n1 a\n2\n+3\n4e2\n\x1a")

# ESRI ASCII grids.
put("ascii-grid", "cellsize.asc", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 50\nNODATA_value -9999\n1 2 -9999\n4.5 -5 6\n")
put("ascii-grid", "dxdy-centre.asc", "NCOLS 2\r\nNROWS 2\r\nXLLCENTER 1.5\r\nYLLCENTER 2\r\nDX 10\r\nDY 20\r\n1E-50 2\r\n3 INF\r\n")
for name in ("nan.asc", "allnan.asc"):
    shutil.copy(os.path.join(TEST_DATA, "gdal", name), os.path.join(CORPUS, "ascii-grid", "gdal-" + name))


# Elevation meshes: the header record and the records of the present rows.
def mesh(n, present, value):
    corners = "0350000139000003540001400000"
    header = ("H" * 29 + corners + " ").encode() + "富士 山".encode("cp932").ljust(20)
    flags = "".join("1" if y in present else "0" for y in range(1, n + 1))
    records = ["R" * 9 + "".join(value(x, y).rjust(5) for x in range(1, n + 1)) for y in present]
    return header.ljust(225) + crlf([flags] + records).encode()


for target, n in (("mesh-50m", 200), ("mesh-250m", 320), ("mesh-1km", 80)):
    put(target, "two-rows.mem", mesh(n, [2, 5], lambda x, y: "-9999" if x % 7 == 0 else str(x * y)))
    put(target, "header-only.mem", mesh(n, [], lambda x, y: ""))

# The 5 m mesh and the detailed land use: a name line, then the first rows.
rows5m = [" " * 10 + "".join(("-9999" if (x + y) % 5 == 0 else str(x * y % 30000)).rjust(5) for x in range(1, 401))
          for y in range(1, 4)]
put("mesh-5m", "first-rows.lem", "5339451401.lem\n" + crlf(rows5m))
rowsDdi = ["TDU    " + "".join(str((x * y) % 18 + 1).rjust(2) for x in range(1, 401)) for y in range(1, 4)]
put("detailed-land-use", "first-rows.tdu", "53394611.tdu\n" + crlf(rowsDdi))
record = "5339" + "1234" + "".join(str(i % 16 + 1).rjust(2) for i in range(100))
corner = "5339" + "7799" + "".join(str(i % 16 + 1).rjust(2) for i in range(100))
put("land-use-100m", "two-records.lus", "5339.lus\n" + crlf([record, corner]))
put("land-use-100m", "end-mark.lus", "6441.lus\n" + crlf([record]) + "\x1a")

# GTOPO30 and GLCC: name, centre and size lines, then the file's first bytes.
cells = b"".join(struct.pack(">h", -9999 if i % 9 == 0 else i * 3) for i in range(2400))
put("gtopo30", "north-west.dem", b"E100N40.DEM\n39 101\n57600000\n" + cells)
put("gtopo30", "south-east.dem", b"w180s10.dem\n-59 -141\n57600000\n" + cells)
put("glcc", "default.img", b"35 135\n933120000\n" + bytes(i % 24 for i in range(4000)))
put("glcc", "north-west.img", b"89 -179\n933120000\n" + bytes(i % 24 for i in range(4000)))


# SRTM: the centre line, then the tile's header and its first rows.
def srtm_header(xll="134.99958333333", yll="34.99958333333"):
    return ("ncols         6000\r\nnrows         6000\r\nxllcorner     %s\r\nyllcorner     %s\r\n"
            "cellsize      0.00083333333333333\r\nNODATA_value  -9999\r\n" % (xll, yll))


row = " ".join("-9999" if x == 3 else str(x) for x in range(600)) + "\r\n"
put("srtm", "window-start.asc", "39 45 135 15\n" + srtm_header() + row + row.replace("5", "nan", 1))
put("srtm", "south-west.asc", "30 15 4 45\n" + srtm_header("-5.00041667", "-35.00041667") + row)
put("srtm", "middle.asc", "37 30 137 30\n" + srtm_header())


# Pictures: BMPs of every depth the import takes, bottom-up and top-down.
def bmp(width, height, bpp, pixel, top_down=False):
    palette, index = [], {}
    if bpp <= 8:
        for y in range(height):
            for x in range(width):
                c = pixel(x, y)
                if c not in index:
                    index[c] = len(palette)
                    palette.append(c)
        palette += [(0, 0, 0)] * ((1 << bpp) - len(palette))
    row_bytes = (width * bpp + 31) // 32 * 4
    pixels = b""
    for i in range(height):
        y = i if top_down else height - 1 - i
        row, bits, used = b"", 0, 0
        for x in range(width):
            r, g, b = pixel(x, y)
            if bpp <= 8:
                bits = bits << bpp | index[(r, g, b)]
                used += bpp
                if used == 8:
                    row += bytes([bits])
                    bits = used = 0
            elif bpp == 16:
                row += struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))
            else:
                row += bytes([b, g, r]) + (b"\0" if bpp == 32 else b"")
        if used:
            row += bytes([bits << (8 - used)])
        pixels += row.ljust(row_bytes, b"\0")
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bpp, 0, len(pixels),
                       2835, 2835, len(palette), 0)
    info += b"".join(bytes([b, g, r, 0]) for r, g, b in palette)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


for bpp in (1, 4, 8, 16, 24, 32):
    two = lambda x, y: (255, 255, 255) if (x + y) % 2 else (0, 0, 0)
    sixteen = lambda x, y: ((x % 4) * 60, y * 60, 9)  # 4 x 4 colours for a 4-bit palette
    pixel = two if bpp == 1 else sixteen
    put("picture", "%d-bit.bmp" % bpp, bmp(6, 4, bpp, pixel))
    put("picture", "%d-bit-top-down.bmp" % bpp, bmp(6, 4, bpp, pixel, top_down=True))
for name in ("rle8.bmp", "v5_24.bmp", "mono.bmp"):
    shutil.copy(os.path.join(TEST_DATA, "imagemagick", name), os.path.join(CORPUS, "picture", "imagemagick-" + name))

# Legend and lookup files.
put("legend-file", "legend.txt", crlf(["1\t1\t255\t森林", "2\t1", "3\t2\t$FF00\t水田\tほか", "0\t16\t16711680\t"]))
put("lookup-file", "three.txt", crlf(["10", " 20 junk", "30"]))
put("lookup-file", "blank-end.txt", "1\n2\n\n  \n")

# Sidecars of a data file: the world file, a line "%%", the .prj.
WGS84 = ('GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],PRIMEM["Greenwich",0],'
         'UNIT["degree",0.0174532925199433],AUTHORITY["EPSG","4326"]]')
put("sidecars", "srtm-window.txt", "0.00083333333333333\r\n0\r\n0\r\n-0.00083333333333333\r\n"
    "135.08333333333\r\n39.91583333333\r\n\n%%\n" + WGS84)
put("sidecars", "rotated.txt", "30\n0.5\n0\n-30\n500015\n4000075\n\n%%\n" + WGS84)
put("sidecars", "world-only.txt", "30 0 0 -30 500015 4000075")

# Clipboard texts for Paste (UTF-8, as the clipboard gives them): a
# spreadsheet's block, an editor's text, what Copy writes, tokens that are no
# value (each stops the paste, so each has a text of its own).
def paste(name, text):
    put("paste", name, text.encode("utf-8"))


paste("spreadsheet.txt", crlf(["1\t2\t3", "-4.5\t0\t.25", "7\t8\t9"]))
paste("editor-lf.txt", "10\t20\n30\t40\n 50 \t60")
paste("cr-only.txt", "1\r2\t3\r4\r")
paste("e-notation.txt", crlf(["1.234568E07\t5E-05\t-3.4E38", "+1e-50\t2.5e+3\t1E39"]))
paste("not-finite.txt", crlf(["INF\t-INF\tNAN"]))
paste("empty-token.txt", "1\t\t2\n")
paste("blanks-comma-points.txt", "1 2\t1,5\t1.2.3\t-\n")
paste("full-width.txt", "\uff11\uff12\t\u5024\r\n")
paste("too-long.txt", "1\t" + "9" * 300 + "\r\n")


# FG-GML elevation models (UTF-8, as the survey writes them), cut down to 3 x 2
# cells: the plain layout, a start point with an early end, text the XML parser
# decodes; then an archive of two of them, and elevation tiles.
def dem_xml(mesh, lower, upper, tuples, start="0 0", line_end="\n", low="0 0", high="2 1"):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<Dataset xmlns:gml="http://www.opengis.net/gml/3.2" xmlns="http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema" '
             'gml:id="Dataset1">',
             '<DEM gml:id="DEM001">', "<type>5mメッシュ（標高）</type>", "<mesh>%s</mesh>" % mesh,
             '<coverage gml:id="DEM001-3">', "<gml:boundedBy>", '<gml:Envelope srsName="fguuid:jgd2011.bl">',
             "<gml:lowerCorner>%s</gml:lowerCorner>" % lower, "<gml:upperCorner>%s</gml:upperCorner>" % upper,
             "</gml:Envelope>", "</gml:boundedBy>", "<gml:gridDomain>", '<gml:Grid dimension="2" gml:id="DEM001-4">',
             "<gml:limits>", "<gml:GridEnvelope>", "<gml:low>%s</gml:low>" % low, "<gml:high>%s</gml:high>" % high,
             "</gml:GridEnvelope>", "</gml:limits>", "</gml:Grid>", "</gml:gridDomain>", "<gml:rangeSet>",
             "<gml:DataBlock>", "<gml:tupleList>"] + tuples + [
             "</gml:tupleList>", "</gml:DataBlock>", "</gml:rangeSet>", "<gml:coverageFunction>", "<gml:GridFunction>",
             '<gml:sequenceRule order="+x-y">Linear</gml:sequenceRule>', "<gml:startPoint>%s</gml:startPoint>" % start,
             "</gml:GridFunction>", "</gml:coverageFunction>", "</coverage>", "</DEM>", "</Dataset>"]
    return "".join(line + line_end for line in lines).encode("utf-8")


SW, NE = "35.666666667 139.75", "35.675 139.7625"
six = ["地表面,12.34", "表層面,-0.5", "データなし,-9999.", "海水面,-9999.", "内水面,3.5", "地表面,1e2"]
put("fgdem-xml", "three-by-two.xml", dem_xml("53394600", SW, NE, six))
put("fgdem-xml", "start-point-crlf.xml", dem_xml("53394600", SW, NE, six[:3], start="1 1", line_end="\r\n"))
put("fgdem-xml", "decoded-text.xml", dem_xml("53394600", SW, NE, ["地表面,&#x31;2", "<![CDATA[地表面,2]]>",
                                                                  "地表面,3<!-- x -->4"]))
archive = io.BytesIO()
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("FG-GML-5339-46-00-DEM5A-20161001.xml", dem_xml("53394600", SW, NE, six))
    z.writestr("FG-GML-5339-46-01-DEM5A-20161001.xml",
               dem_xml("53394601", "35.666666667 139.7625", "35.675 139.775", six[::-1]))
    z.writestr("readme.txt", "DEM5A\n")
put("fgdem-zip", "two-models.zip", archive.getvalue())
for name in ("tile-rgb.png", "tile-rgba.png"):
    shutil.copy(os.path.join(TEST_DATA, "imagemagick", name), os.path.join(CORPUS, "elevation-tile", "imagemagick-" + name))


# Hostile inputs, each refused with a message: a grid envelope of the whole
# 32-bit range and one of 2^31 x 1 cells; a model without a value; models far
# apart whose cells the reduction leaves out; a model three archives deep.
put("fgdem-xml", "huge-grid-envelope.xml",
    dem_xml("53394600", SW, NE, six, low="-2147483648 -2147483648", high="2147483647 2147483647"))
put("fgdem-xml", "wide-grid-envelope.xml", dem_xml("53394600", SW, NE, six, high="2147483647 0"))
put("fgdem-xml", "no-value.xml", dem_xml("53394600", SW, NE, ["データなし,-9999."] * 6))


def zip_of(entries):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as z:
        for name, contents in entries:
            z.writestr(zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0)), contents)
    return data.getvalue()


put("fgdem-zip", "far-apart.zip", zip_of([("a.xml", dem_xml("A", "35 139", "35.00002 139.00003", six)),
                                          ("b.xml", dem_xml("B", "35.99998 139.99997", "36 140", six))]))
put("fgdem-zip", "three-deep.zip",
    zip_of([("l2.zip", zip_of([("l1.zip", zip_of([("m.xml", dem_xml("53394600", SW, NE, six))]))]))]))


# Elevation tiles and pictures that libpng refuses or warns about, a tile
# without a value, interlaced ones.
def png_chunk(kind, data, crc=None):
    crc = zlib.crc32(kind + data) if crc is None else crc
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def png(width, height, depth, colour, rows, palette=None, alpha=None, before_pixels=b""):
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
    if palette is not None:
        data += png_chunk(b"PLTE", palette)
    if alpha is not None:
        data += png_chunk(b"tRNS", alpha)
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows))
    return data + before_pixels + png_chunk(b"IDAT", pixels) + png_chunk(b"IEND", b"")


tile_rgb = open(os.path.join(TEST_DATA, "imagemagick", "tile-rgb.png"), "rb").read()
put("elevation-tile", "cut.png", tile_rgb[:300])
put("elevation-tile", "header-4294967295.png",
    b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 4294967295, 4294967295, 8, 2, 0, 0, 0)))
put("elevation-tile", "palette-beyond.png",
    png(256, 256, 8, 3, [bytes(x % 4 for x in range(256))] * 256, palette=bytes([0, 0, 5, 0, 0, 6])))
put("elevation-tile", "text-chunk-crc.png",
    png(256, 256, 8, 2, [bytes(256 * 3)] * 256, before_pixels=png_chunk(b"tEXt", b"a\0b", crc=1)))
put("elevation-tile", "transparent.png", png(256, 256, 8, 6, [bytes([0, 0, 5, 0] * 256)] * 256))
shutil.copy(os.path.join(TEST_DATA, "imagemagick", "tile-interlaced.png"),
            os.path.join(CORPUS, "elevation-tile", "imagemagick-tile-interlaced.png"))
put("picture", "png-cut.png", tile_rgb[:600])
put("picture", "png-palette-beyond.png", png(4, 2, 2, 3, [bytes([0b00011011])] * 2, palette=bytes([1, 2, 3, 4, 5, 6])))
shutil.copy(os.path.join(TEST_DATA, "imagemagick", "palette4-interlaced.png"),
            os.path.join(CORPUS, "picture", "imagemagick-palette4-interlaced.png"))


# Recovery files: the data file as Save writes it, then the record of what
# its text cannot hold, then the footer (the record's length, its CRC-32,
# "T2RECEND"); little-endian, texts as a 64-bit length and UTF-8 bytes, cells
# as their block, their form (1: runs of bits and count) and their words.
def text(s):
    b = s.encode("utf-8")
    return struct.pack("<Q", len(b)) + b


def cells(box, runs, words):
    return struct.pack("<4iBQ", *box, runs, len(words)) + struct.pack("<%dI" % len(words), *words)


def recovery(lines, values, record):
    data = crlf(lines + ["--------"] + values).encode("cp932")
    return data + record + struct.pack("<QI", len(record), zlib.crc32(record)) + b"T2RECEND"


def float_bits(v):
    return struct.unpack("<I", struct.pack("<f", v))[0]


header = text("T2RECOV1") + struct.pack("<q", 1718000000) + text("/data/a.ts2") + text("a.ts2")
three_by_two = (header + text("試験") + text("標高") + text("m") + struct.pack("<3i", 1, 3, 2)
                + struct.pack("<2I", float_bits(1.5), 0x80000000) + b"\x01\x01" + text("LOCAL_CS[\"x\"]")
                + text("") + struct.pack("<4d", 0, 300, 100, 100)
                + cells((1, 1, 3, 2), 0, [float_bits(1), 0x7fa00001, 0x80000000, float_bits(2.5), 1, 0xffc0beef])
                + b"\x00" + cells((1, 1, 3, 2), 1, [float_bits(-1), 3, 0, 3]))
put("recovery-file", "three-by-two.ts2",
    recovery(["試験", "標高", "m", "1", "3", "2", "1.5", "0"], ["1", "NAN", "0", "2.5", "1.401298E-45", "NAN"],
             three_by_two))
new_grid = (header + text("") * 3 + struct.pack("<3i", 0, 2, 2) + struct.pack("<2I", float_bits(10), float_bits(10))
            + b"\x00\x00" + cells((1, 1, 2, 2), 1, [0, 4]) + b"\x01")
put("recovery-file", "new-grid.ts2", recovery(["", "", "", "0", "2", "2", "10", "10"], ["0"] * 4, new_grid))
put("recovery-file", "cut.ts2", recovery(["", "", "", "0", "2", "2", "10", "10"], ["0"] * 4, new_grid)[:-5])
