#!/usr/bin/env python3
"""Reads borvale's --png screen with Pillow and checks it against the calculator picture file,
for every calculator model.

usage: check_png.py BORVALE_EXE NOTES_TXT [--required]

Every canvas pixel is a block (6 x 7 on the TI-85/86) whose middle is dark where the picture's
pixel is set and light where it is clear, and whose last column and row are the grid line.
Exits 77 (skipped) when Pillow is missing, unless --required is given.
"""
import os
import sys
import tempfile

from models import MODELS, check_colour_screens, picture_of, run_borvale


def brightness(rgb):
    return sum(rgb) / 3


def main():
    exe, notes = sys.argv[1], os.path.abspath(sys.argv[2])
    try:
        from PIL import Image
    except ImportError:
        print("Pillow (python3-pil) is not installed")
        return 1 if "--required" in sys.argv else 77

    for option, extension, offset, width, height, (block_width, block_height) in MODELS:
        with tempfile.TemporaryDirectory() as work:
            run_borvale(exe, notes, work, option, ["--png"])
            picture = picture_of(os.path.join(work, "notes" + extension), offset, width, height)
            screen = Image.open(os.path.join(work, "notes.png"))
            screen.load()
            size = (width * block_width, height * block_height)
            if screen.format != "PNG" or screen.size != size:
                print(f"--model {option}: unexpected image: {screen.format} {screen.size}")
                return 1
            screen = screen.convert("RGB")
            grid = screen.getpixel((block_width - 1, block_height - 1))
            set_pixels = 0
            for y in range(height):
                for x in range(width):
                    middle = screen.getpixel((x * block_width + (block_width - 1) // 2,
                                              y * block_height + (block_height - 1) // 2))
                    corner = screen.getpixel(((x + 1) * block_width - 1,
                                              (y + 1) * block_height - 1))
                    dark = brightness(middle) < 100
                    if dark != picture[y][x] or corner != grid:
                        print(f"--model {option}: block ({x}, {y}) is {middle}, the picture's "
                              f"pixel is {'set' if picture[y][x] else 'clear'}")
                        return 1
                    set_pixels += picture[y][x]
            if set_pixels == 0:
                print(f"--model {option}: the example drew nothing")
                return 1
            print(f"--model {option}: {set_pixels} set pixels agree between notes.png and "
                  f"notes{extension}")
    return check_colour_screens(Image, exe, notes, "png", ["--png"])


if __name__ == "__main__":
    sys.exit(main())
