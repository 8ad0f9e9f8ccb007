#!/usr/bin/env python3
"""Turns a window dump made by xwd into a PNG and tells how much the picture holds.

    xwd_png.py IN.xwd OUT.png [X Y W H]

Prints "WIDTH HEIGHT COLOURS" for the whole picture and, when a region is given, a fourth
number: the share (0..1) of the region's pixels that have the region's most common colour.
A window that shows nothing has one or two colours; a region of plain panel has a share near 1.
Only true-colour dumps of 24 or 32 bits a pixel are read, which is what a 24-bit X server gives.
"""

import struct
import sys
import zlib
from collections import Counter

HEADER = struct.Struct(">25I")


def read_xwd(path):
    data = open(path, "rb").read()
    if len(data) < HEADER.size:
        raise ValueError("too short for a window dump")
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _bitmap_unit, _bit_order, _bitmap_pad, bits_per_pixel, bytes_per_line, _visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _map_entries, ncolors,
     *_rest) = HEADER.unpack_from(data)
    if version != 7 or pixmap_format != 2:
        raise ValueError(f"not a version 7 ZPixmap dump (version {version}, format {pixmap_format})")
    if bits_per_pixel not in (24, 32):
        raise ValueError(f"{bits_per_pixel} bits a pixel are not read")
    start = header_size + 12 * ncolors
    if len(data) < start + bytes_per_line * height:
        raise ValueError("the dump ends before its last line")
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [(mask, shift(mask)) for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        if (bits_per_pixel == 32 and order == "little"
                and (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF)):
            # The usual case: B, G, R, pad in memory; reorder by slicing, not pixel by pixel.
            rgb = bytearray(width * 3)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
        else:
            rgb = bytearray()
            for x in range(width):
                pixel = int.from_bytes(line[x * step:(x + 1) * step], order)
                rgb += bytes(((pixel & mask) >> s) & 0xFF for mask, s in shifts)
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 6))
           + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(png)


def pixels(rows, x0, y0, w, h):
    for row in rows[y0:y0 + h]:
        part = row[3 * x0:3 * (x0 + w)]
        for i in range(0, len(part), 3):
            yield part[i:i + 3]


def main(argv):
    if len(argv) not in (3, 7):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        width, height, rows = read_xwd(argv[1])
    except (OSError, ValueError) as error:
        print(f"{argv[1]}: {error}", file=sys.stderr)
        return 1
    write_png(argv[2], width, height, rows)
    colours = len(set(pixels(rows, 0, 0, width, height)))
    result = [str(width), str(height), str(colours)]
    if len(argv) == 7:
        x, y, w, h = (int(v) for v in argv[3:7])
        x, y = max(0, x), max(0, y)
        w, h = max(0, min(w, width - x)), max(0, min(h, height - y))
        counts = Counter(pixels(rows, x, y, w, h))
        total = sum(counts.values())
        share = counts.most_common(1)[0][1] / total if total else 0.0
        result.append(f"{share:.3f}")
    print(" ".join(result))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
