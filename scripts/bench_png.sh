#!/usr/bin/env bash
# The size of the screen PNG (--png) against the optimisers of the same pixels: for every model,
# the bundled example and random notes (text, lines, boxes, circles and arrows), borvale's PNG,
# then Pillow's optimised save, optipng -o7 and zopflipng of it, each checked to hold the same
# pixels. Prints a line a model and the totals, and ends 1 when a borvale PNG is larger than
# zopflipng's. The optimisers are Debian's (optipng, zopfli, python3-pil); one that is not
# installed is left out of the table.
#   bash scripts/bench_png.sh [NOTES]   (default 12 random notes a model)
set -euo pipefail
cd "$(dirname "$0")/.."
notes=${1:-12}
cmake -S . -B build -G Ninja > /dev/null
cmake --build build --target borvale > /dev/null
# Debian's python3, which python3-pil serves, before any other on the path.
python=$(command -v /usr/bin/python3 || command -v python3)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" - "$work" "$PWD/build/borvale" "$PWD/examples/notes.txt" "$notes" <<'PY'
import os, random, shutil, subprocess, sys
work, borvale, example, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
try:
    from PIL import Image
except ImportError:
    Image = None
optipng = shutil.which("optipng")
zopflipng = shutil.which("zopflipng")
models = ["", "82", "83p", "89", "92", "84pce"]  # one of each screen: the others share them
random.seed(20270101)

def random_note():
    note = ""
    while len(note) < 300:
        kind = random.randrange(6)
        if kind == 0:
            letter = random.choice("lbcag")
            numbers = " ".join(str(random.randrange(-20, 260)) for _ in range(4))
            note += f":{letter} {numbers}:"
        elif kind == 1:
            note += "\n"
        else:
            note += "Forces on a slope, F = m a "[random.randrange(10):]
    return note

def pixels(path):
    with Image.open(path) as image:
        return image.size, image.convert("RGB").tobytes()

columns = ["borvale"] + (["Pillow"] if Image else []) + (["optipng"] if optipng else []) + \
          (["zopflipng"] if zopflipng else [])
totals = dict.fromkeys(columns, 0)
larger = 0
print(f"{'model':8} {'notes':>5} " + " ".join(f"{c:>10}" for c in columns))
for model in models:
    sizes = dict.fromkeys(columns, 0)
    texts = [open(example, encoding="latin-1").read()] + [random_note() for _ in range(count)]
    for i, text in enumerate(texts):
        note = os.path.join(work, "note.txt")
        with open(note, "w", encoding="latin-1") as f:
            f.write(text)
        args = [borvale, "--png"] + (["--model", model] if model else []) + [note, "Pic1"]
        subprocess.run(args, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        png = next(os.path.join(work, f) for f in os.listdir(work) if f.endswith(".png"))
        made = {"borvale": png}
        if Image:
            made["Pillow"] = os.path.join(work, "pillow.out")
            with Image.open(png) as image:
                image.save(made["Pillow"], format="PNG", optimize=True)
        if optipng:
            made["optipng"] = os.path.join(work, "optipng.out")
            subprocess.run([optipng, "-quiet", "-o7", "-out", made["optipng"], png], check=True)
        if zopflipng:
            made["zopflipng"] = os.path.join(work, "zopflipng.out")
            subprocess.run([zopflipng, "-y", png, made["zopflipng"]],
                           stdout=subprocess.DEVNULL, check=True)
        if Image:
            ours = pixels(png)
            for name, path in made.items():
                if pixels(path) != ours:
                    sys.exit(f"{name}'s PNG of model {model or 'default'} note {i} has other pixels")
        for name, path in made.items():
            sizes[name] += os.path.getsize(path)
        if zopflipng and os.path.getsize(png) > os.path.getsize(made["zopflipng"]):
            larger += 1
            print(f"  larger than zopflipng's: model {model or 'default'}, note {i}: "
                  f"{os.path.getsize(png)} > {os.path.getsize(made['zopflipng'])} bytes")
        for path in made.values():
            os.remove(path)
    for name in columns:
        totals[name] += sizes[name]
    print(f"{model or 'default':8} {len(texts):5} " + " ".join(f"{sizes[c]:10}" for c in columns))
print(f"{'all':8} {len(models) * (count + 1):5} " + " ".join(f"{totals[c]:10}" for c in columns))
if zopflipng:
    print(f"borvale's PNG larger than zopflipng's: {larger} of {len(models) * (count + 1)}")
sys.exit(1 if larger else 0)
PY
