#!/usr/bin/env python3
"""Draws the application icon and writes it as a Windows .ico file.

A teal tile with rounded corners carrying a white check mark over a faint copy of itself (a
found duplicate), at every size the icon group needs. Shapes are signed distance fields, so
each pixel's coverage comes from one sample and the edges are smooth at 16 px too.

Usage: make_icon.py OUTPUT.ico
"""
import math
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
PNG_FROM = 256  # larger images are stored as PNG, as Windows expects; smaller ones as bitmaps

TEAL = (14, 138, 136)
WHITE = (255, 255, 255)
GHOST_OPACITY = 0.45

# All geometry in units of the icon's side.
TILE_MARGIN = 1 / 16
TILE_RADIUS = 0.2
CHECK = ((0.26, 0.54), (0.43, 0.70), (0.75, 0.36))
CHECK_WIDTH = 0.12
GHOST_SHIFT = (-0.07, -0.09)


def rounded_tile_distance(x, y):
    half = 0.5 - TILE_MARGIN - TILE_RADIUS
    qx = abs(x - 0.5) - half
    qy = abs(y - 0.5) - half
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - TILE_RADIUS


def segment_distance(x, y, a, b):
    abx, aby = b[0] - a[0], b[1] - a[1]
    t = ((x - a[0]) * abx + (y - a[1]) * aby) / (abx * abx + aby * aby)
    t = min(1.0, max(0.0, t))
    return math.hypot(x - a[0] - t * abx, y - a[1] - t * aby)


def check_distance(x, y, shift=(0.0, 0.0)):
    points = [(px + shift[0], py + shift[1]) for px, py in CHECK]
    nearest = min(segment_distance(x, y, points[i], points[i + 1]) for i in range(len(points) - 1))
    return nearest - CHECK_WIDTH / 2


def coverage(distance, size):
    return min(1.0, max(0.0, 0.5 - distance * size))


def blend(under, over, amount):
    return tuple(u + (o - u) * amount for u, o in zip(under, over))


def pixel(size, column, row):
    """Straight (not premultiplied) RGBA of one pixel, row 0 at the top."""
    x, y = (column + 0.5) / size, (row + 0.5) / size
    alpha = coverage(rounded_tile_distance(x, y), size)
    if alpha == 0.0:
        return (0, 0, 0, 0)
    colour = blend(TEAL, WHITE, GHOST_OPACITY * coverage(check_distance(x, y, GHOST_SHIFT), size))
    colour = blend(colour, WHITE, coverage(check_distance(x, y), size))
    return tuple(round(c) for c in colour) + (round(alpha * 255),)


def image(size):
    return [[pixel(size, column, row) for column in range(size)] for row in range(size)]


def bitmap_bytes(rows):
    """A 32-bit device-independent bitmap with its AND mask, as icon resources store it."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = bytearray()
    for row in reversed(rows):  # bitmaps run bottom-up
        for r, g, b, a in row:
            colours += bytes((b, g, r, a))
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for column, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[column // 8] |= 0x80 >> (column % 8)
        mask += line
    return header + bytes(colours) + bytes(mask)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_bytes(rows):
    size = len(rows)
    raw = b"".join(b"\x00" + bytes(channel for px in row for channel in px) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def icon_file(sizes):
    images = [png_bytes(image(s)) if s >= PNG_FROM else bitmap_bytes(image(s)) for s in sizes]
    directory = struct.pack("<HHH", 0, 1, len(sizes))
    offset = len(directory) + 16 * len(sizes)
    entries = b""
    for size, data in zip(sizes, images):
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(icon_file(SIZES))


if __name__ == "__main__":
    main()
