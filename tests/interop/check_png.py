#!/usr/bin/env python3
"""Reads borvale's --png screen with Pillow and checks it against the BMP preview.

usage: check_png.py BORVALE_EXE NOTES_TXT [--required]

Every canvas pixel is a 6 x 7 block whose middle is dark where the preview's pixel is set
(white) and light where it is clear (red). Exits 77 (skipped) when Pillow is missing, unless
--required is given.
"""
import os
import subprocess
import sys
import tempfile

WHITE = (255, 255, 255)


def brightness(rgb):
    return sum(rgb) / 3


def main():
    exe, notes = sys.argv[1], os.path.abspath(sys.argv[2])
    try:
        from PIL import Image
    except ImportError:
        print("Pillow (python3-pil) is not installed")
        return 1 if "--required" in sys.argv else 77

    with tempfile.TemporaryDirectory() as work:
        subprocess.run([exe, "--png", notes, "notes"], cwd=work, check=True,
                       stdout=subprocess.DEVNULL)
        preview = Image.open(os.path.join(work, "notes.bmp")).convert("RGB")
        screen = Image.open(os.path.join(work, "notes.png"))
        screen.load()
        if screen.format != "PNG" or screen.size != (768, 441):
            print(f"unexpected image: {screen.format} {screen.size}")
            return 1
        screen = screen.convert("RGB")
        set_pixels = 0
        for y in range(63):
            for x in range(128):
                is_set = preview.getpixel((x, y)) == WHITE
                middle = screen.getpixel((x * 6 + 2, y * 7 + 3))
                dark = brightness(middle) < 100
                if dark != is_set:
                    print(f"block ({x}, {y}) is {middle}, the preview's pixel is "
                          f"{'set' if is_set else 'clear'}")
                    return 1
                set_pixels += is_set
        if set_pixels == 0:
            print("the example drew nothing")
            return 1
        print(f"{set_pixels} set pixels agree between notes.png and notes.bmp")
    return 0


if __name__ == "__main__":
    sys.exit(main())
