#!/usr/bin/env python3
"""Reads borvale's BMP preview with Pillow and checks it against the calculator picture file.

usage: check_bmp.py BORVALE_EXE NOTES_TXT [--required]

Exits 77 (skipped) when Pillow is missing, unless --required is given.
"""
import os
import subprocess
import sys
import tempfile

WHITE = (255, 255, 255)
RED = (255, 0, 0)


def main():
    exe, notes = sys.argv[1], os.path.abspath(sys.argv[2])
    try:
        from PIL import Image
    except ImportError:
        print("Pillow (python3-pil) is not installed")
        return 1 if "--required" in sys.argv else 77

    with tempfile.TemporaryDirectory() as work:
        subprocess.run([exe, notes, "notes"], cwd=work, check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(work, "notes.86i"), "rb") as f:
            picture = f.read()[70:70 + 1008]
        image = Image.open(os.path.join(work, "notes.bmp"))
        image.load()
        if image.format != "BMP" or image.size != (128, 63):
            print(f"unexpected image: {image.format} {image.size}")
            return 1
        rgb = image.convert("RGB")
        set_pixels = 0
        for y in range(63):
            for x in range(128):
                is_set = picture[y * 16 + x // 8] & (0x80 >> (x % 8)) != 0
                expected = WHITE if is_set else RED
                if rgb.getpixel((x, y)) != expected:
                    print(f"pixel ({x}, {y}) is {rgb.getpixel((x, y))}, expected {expected}")
                    return 1
                set_pixels += is_set
        if set_pixels == 0:
            print("the example drew nothing")
            return 1
        print(f"{set_pixels} set pixels agree between notes.bmp and notes.86i")
    return 0


if __name__ == "__main__":
    sys.exit(main())
