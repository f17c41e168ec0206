# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the PNG images that Chromium and pdftoppm write: 8-bit RGB or RGBA,
not interlaced. Enough to look at pixels of a screenshot without extra
packages."""

import struct
import zlib


class Image:
    def __init__(self, width, height, channels, rows):
        self.width = width
        self.height = height
        self.channels = channels
        self._rows = rows

    def pixel(self, x, y):
        """(r, g, b) at column x, row y."""
        row = self._rows[y]
        start = x * self.channels
        return tuple(row[start : start + 3])

    def count(self, colour, left=0, top=0, right=None, bottom=None):
        """How many pixels of exactly this colour lie in [left, right) × [top, bottom)."""
        right = self.width if right is None else right
        bottom = self.height if bottom is None else bottom
        return sum(
            1 for y in range(top, bottom) for x in range(left, right) if self.pixel(x, y) == colour
        )

    def bounding_box(self, colour):
        """(left, top, right, bottom) of all pixels of this colour, or None."""
        xs, ys = [], []
        for y in range(self.height):
            row = self._rows[y]
            for x in range(self.width):
                start = x * self.channels
                if tuple(row[start : start + 3]) == colour:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG image")
    pos = 8
    header = None
    compressed = bytearray()
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour_type}")
    raw = zlib.decompress(bytes(compressed))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up_left = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, previous[i], up_left)) & 0xFF
        rows.append(line)
        previous = line
    return Image(width, height, channels, rows)
