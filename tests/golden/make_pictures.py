#!/usr/bin/env python3
"""Writes the small pictures the golden cases place in the text (one colour each; only
their pixel size matters to the layout). Run from this folder: python3 make_pictures.py"""
import struct
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(path, width, height, rgb):
    row = b"\x00" + bytes(rgb) * width
    data = zlib.compress(row * height, 9)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
                chunk(b"IEND", b""))


png("pic-wide.png", 40, 10, (0x33, 0x66, 0x99))  # four times as wide as high
png("pic-tall.png", 10, 60, (0x99, 0x33, 0x33))  # six times as high as wide
