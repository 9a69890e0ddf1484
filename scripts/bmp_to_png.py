#!/usr/bin/env python3
"""Turns a borvale BMP preview (4 bits per pixel, bottom-up) into a PNG scaled up by a whole factor.

usage: bmp_to_png.py preview.bmp picture.png [scale]
"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise SystemExit(f"{path}: not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, depth = struct.unpack_from("<iiHH", data, 18)
    if depth != 4:
        raise SystemExit(f"{path}: {depth} bits per pixel, expected 4")
    palette = [tuple(data[54 + 4 * i + 2 - c] for c in range(3)) for i in range(16)]
    row_bytes = (width * 4 + 31) // 32 * 4
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * row_bytes
        row = []
        for x in range(width):
            byte = data[start + x // 2]
            row.append(palette[byte >> 4 if x % 2 == 0 else byte & 0x0F])
        rows.append(row)
    return width, height, rows


def write_png(path, width, height, rows, scale):
    raw = bytearray()
    for row in rows:
        line = bytearray([0])
        for pixel in row:
            line += bytes(pixel) * scale
        raw += bytes(line) * scale

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    scale = int(sys.argv[3]) if len(sys.argv) == 4 else 4
    width, height, rows = read_bmp(sys.argv[1])
    write_png(sys.argv[2], width, height, rows, scale)


if __name__ == "__main__":
    main()
