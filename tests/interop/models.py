"""The calculator models the Pillow checks run borvale for, with where each one's calculator file
keeps its picture: the option (None for a run without --model), the file's extension, the
offset of the picture bytes, the canvas's width and height, and the PNG's block size. The
colour screens are in COLOUR_MODELS: their pictures are 265 x 165 nibbles, rows of 133 bytes."""
import os
import subprocess
import tempfile

MODELS = [
    (None, ".86i", 70, 128, 63, (6, 7)),
    ("85", ".85i", 70, 128, 63, (6, 7)),
    ("86", ".86i", 73, 128, 63, (6, 7)),
    ("82", ".82i", 72, 95, 63, (6, 6)),
    ("83", ".83i", 72, 95, 63, (6, 6)),
    ("83p", ".8xi", 74, 95, 63, (6, 6)),
    ("84p", ".8xi", 74, 95, 63, (6, 6)),
    ("89", ".89i", 92, 159, 77, (5, 5)),
    ("92", ".92i", 92, 239, 103, (4, 4)),
    ("92p", ".9xi", 92, 239, 103, (4, 4)),
    ("v200", ".v2i", 92, 239, 103, (4, 4)),
]

COLOUR_MODELS = [("84pce", ".8ci", 74), ("84pcse", ".8ci", 74)]
SCREEN = (265, 165)
# The colours of the nibbles borvale writes: 0 transparent, shown as white, and 3 black.
COLOURS = {0: (255, 255, 255), 3: (0, 0, 0)}


def run_borvale(exe, notes, work, option, extra=()):
    """Runs borvale for the model in `work`; returns the calculator file's picture rows."""
    args = [exe, *extra]
    if option is not None:
        args += ["--model", option]
    subprocess.run(args + [notes, "notes"], cwd=work, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def picture_of(path, offset, width, height):
    """Whether each pixel of the calculator file is set, as rows of booleans."""
    with open(path, "rb") as f:
        data = f.read()
    row_bytes = (width + 7) // 8
    picture = data[offset:offset + row_bytes * height]
    return [[picture[y * row_bytes + x // 8] & (0x80 >> (x % 8)) != 0 for x in range(width)]
            for y in range(height)]


def nibbles_of(path, offset):
    """The colour screen's nibbles of a calculator file, as rows of colour indices."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = SCREEN
    row_bytes = (width + 1) // 2
    screen = data[offset:offset + row_bytes * height]
    return [[(screen[y * row_bytes + x // 2] >> (4 if x % 2 == 0 else 0)) & 0x0F
             for x in range(width)] for y in range(height)]


def check_colour_screens(Image, exe, notes, image_extension, extra=()):
    """For each colour screen, the image borvale writes (notes.bmp or notes.png) is the screen of
    its calculator file, each nibble in its colour. Returns 0, or 1 after a line on what differs."""
    for option, extension, offset in COLOUR_MODELS:
        with tempfile.TemporaryDirectory() as work:
            run_borvale(exe, notes, work, option, extra)
            screen = nibbles_of(os.path.join(work, "notes" + extension), offset)
            image = Image.open(os.path.join(work, "notes." + image_extension))
            image.load()
            if image.size != SCREEN:
                print(f"--model {option}: unexpected image: {image.format} {image.size}")
                return 1
            rgb = image.convert("RGB")
            inked = 0
            for y in range(SCREEN[1]):
                for x in range(SCREEN[0]):
                    expected = COLOURS.get(screen[y][x])
                    if expected is None or rgb.getpixel((x, y)) != expected:
                        print(f"--model {option}: pixel ({x}, {y}) is {rgb.getpixel((x, y))}, "
                              f"its nibble {screen[y][x]}")
                        return 1
                    inked += screen[y][x] != 0
            if inked == 0 or inked % 4 != 0:
                print(f"--model {option}: {inked} inked screen pixels")
                return 1
            print(f"--model {option}: {inked} inked screen pixels agree between "
                  f"notes.{image_extension} and notes{extension}")
    return 0
