#!/usr/bin/env python3
"""Runs two borvale executables on the same random notes and compares everything they do.

Usage: compare_builds.py OLD NEW [NOTES] [SEED]

Each note is converted by both, for every model, plainly, with --pages, with --png and with
both (and --show on some), in directories of their own; the exit status, standard output,
standard error and every file written must be the same, byte for byte. Prints the number of
runs compared and ends 1 at the first difference, which it shows.
"""
import os
import random
import subprocess
import sys
import tempfile

MODELS = [None, "85", "86", "82", "83", "83p", "84p", "89", "92", "92p", "v200", "84pce",
          "84pcse"]
NAMES = ["pic01", "ab", "Pic5", "notes", "dir/sub", "1abc", "x" * 12]


def random_note(rng):
    parts = []
    for _ in range(rng.randint(0, 12)):
        kind = rng.random()
        if kind < 0.4:
            words = ["note", "F = m a", "E=mc^2", "abc", "0123456789", "Hello, world!", "x_1",
                     "(a+b)/2", "\t", "\n", "\r\n", "\x0c", "\x1a", "\x80\xff"]
            parts.append(rng.choice(words))
        elif kind < 0.9:
            letter = rng.choice("lacbhvtgLACBHVTGzx")
            count = rng.randint(0, 5)

            def number():
                pick = rng.random()
                if pick < 0.6:
                    return str(rng.randint(-20, 260))
                if pick < 0.8:
                    return str(rng.randint(-100000, 100000))
                return str(rng.choice([2**31 - 1, -2**31, 2**32, 65536, -1]))
            parts.append(":" + letter + " " + " ".join(number() for _ in range(count)) +
                         rng.choice([":", ":", "\n"]))
        else:
            parts.append("".join(chr(rng.randint(32, 126)) for _ in range(rng.randint(1, 200))))
    if rng.random() < 0.1:  # a note of many pages
        parts.append(("line of text\n" * rng.randint(1, 40) + "\x0c") * rng.randint(1, 12))
    return "".join(parts).encode("latin-1")


def run(exe, directory, args):
    done = subprocess.run([exe] + args, cwd=directory, capture_output=True, timeout=60)
    files = {}
    for root, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, directory)] = f.read()
    return done.returncode, done.stdout, done.stderr, files


def main():
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    notes = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 40)
    compared = 0
    for i in range(notes):
        note = random_note(rng)
        name = rng.choice(NAMES)
        for model in MODELS:
            for flags in ([], ["--pages"], ["--png"], ["--pages", "--png"]):
                args = list(flags)
                if model is not None:
                    args += ["--model", model]
                if model in ("84pce", "84pcse") and rng.random() < 0.3:
                    args += ["--color", rng.choice(["red", "white", "navy"])]
                if rng.random() < 0.05:
                    args.append("--show")
                args += ["note.txt", name]
                results = []
                for exe in (old, new):
                    with tempfile.TemporaryDirectory() as directory:
                        os.makedirs(os.path.join(directory, "dir"))
                        with open(os.path.join(directory, "note.txt"), "wb") as f:
                            f.write(note)
                        results.append(run(exe, directory, args))
                compared += 1
                if results[0] != results[1]:
                    print(f"difference on note {i}, {args}: {note!r}")
                    for label, result in zip(("old", "new"), results):
                        print(label, result[0], result[1][:300], result[2][:300],
                              sorted(result[3]))
                    sys.exit(1)
    print(f"{compared} runs of {notes} notes compared: the same status, output and files")


if __name__ == "__main__":
    main()
