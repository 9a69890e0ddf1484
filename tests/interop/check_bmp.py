#!/usr/bin/env python3
"""Reads borvale's BMP preview with Pillow and checks it against the calculator picture file,
for every calculator model.

usage: check_bmp.py BORVALE_EXE NOTES_TXT [--required]

Exits 77 (skipped) when Pillow is missing, unless --required is given.
"""
import os
import sys
import tempfile

from models import MODELS, check_colour_screens, picture_of, run_borvale

WHITE = (255, 255, 255)
RED = (255, 0, 0)


def main():
    exe, notes = sys.argv[1], os.path.abspath(sys.argv[2])
    try:
        from PIL import Image
    except ImportError:
        print("Pillow (python3-pil) is not installed")
        return 1 if "--required" in sys.argv else 77

    for option, extension, offset, width, height, _ in MODELS:
        with tempfile.TemporaryDirectory() as work:
            run_borvale(exe, notes, work, option)
            picture = picture_of(os.path.join(work, "notes" + extension), offset, width, height)
            image = Image.open(os.path.join(work, "notes.bmp"))
            image.load()
            if image.format != "BMP" or image.size != (width, height):
                print(f"--model {option}: unexpected image: {image.format} {image.size}")
                return 1
            rgb = image.convert("RGB")
            set_pixels = 0
            for y in range(height):
                for x in range(width):
                    expected = WHITE if picture[y][x] else RED
                    if rgb.getpixel((x, y)) != expected:
                        print(f"--model {option}: pixel ({x}, {y}) is {rgb.getpixel((x, y))}, "
                              f"expected {expected}")
                        return 1
                    set_pixels += picture[y][x]
            if set_pixels == 0:
                print(f"--model {option}: the example drew nothing")
                return 1
            print(f"--model {option}: {set_pixels} set pixels agree between notes.bmp and "
                  f"notes{extension}")
    return check_colour_screens(Image, exe, notes, "bmp")


if __name__ == "__main__":
    sys.exit(main())
