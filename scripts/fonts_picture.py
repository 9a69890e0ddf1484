#!/usr/bin/env python3
"""Draws docs/fonts.png: the same note in the tiny font and in the clear one, side by side, each as
borvale's --png screen of the TI-85/86, and under them every character of the clear font on the
TI-92's screen. Needs Pillow (Debian: python3-pil).

Usage: /usr/bin/python3 scripts/fonts_picture.py BORVALE [OUT]
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

NOTE = ("Forces: F = m a\n"
        "E = m c^2, p = m v\n"
        "g = 9.81 m/s^2 (on Earth)\n"
        "v(t) = v0 + a t\n"
        "Newton's 3rd law: {a, b}\n")
CLEAR_NOTE = NOTE.replace(":", "\\:").replace("^2", "²") + "α+β=γ, √2≈1.41, x₁ → ∞\n"
TABLE = ("!\"#$%&'()*+,-./0123456789\\:;<=>?@\n"
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\\\]^_`\n"
         "abcdefghijklmnopqrstuvwxyz{|}~\n"
         "αβγδεζηθκλμνξπστφχψω ΓΔΘΛΞΠΣΦΨΩ\n"
         "√∫∞≈≠≡≤≥±×÷·°′∂∇∈∉∪∩⊂∀∃¬∧∨⊥∥∠∝\n"
         "ℝℕℤℚℂ →←↑↓↔⇒⇔ €£¥\n"
         "⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻ⁿ ₀₁₂₃₄₅₆₇₈₉\n"
         "àáâäåæçèéêëìíîïñòóôöøùúûüß ÀÉÖÜÇÑ\n")


def screen(borvale, work, name, note, *options):
    path = os.path.join(work, name + ".txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(note)
    subprocess.run([borvale, "--png", *options, path, os.path.join(work, name)], check=True,
                   stdout=subprocess.DEVNULL)
    return Image.open(os.path.join(work, name + ".png")).convert("RGB")


def main():
    borvale = os.path.abspath(sys.argv[1])
    out = sys.argv[2] if len(sys.argv) > 2 else "docs/fonts.png"
    with tempfile.TemporaryDirectory() as work:
        tiny = screen(borvale, work, "tiny", NOTE)
        clear = screen(borvale, work, "clear", CLEAR_NOTE, "--font", "clear")
        table = screen(borvale, work, "table", TABLE, "--font", "clear", "--model", "92")
    margin, label = 16, 28
    width = max(tiny.width + clear.width + 3 * margin, table.width + 2 * margin)
    height = label + tiny.height + 2 * margin + label + table.height + margin
    picture = Image.new("RGB", (width, height), (255, 255, 255))
    draw = ImageDraw.Draw(picture)
    draw.text((margin, 8), "--font tiny (the default), TI-85/86", fill=(0, 0, 0))
    draw.text((2 * margin + tiny.width, 8), "--font clear, TI-85/86", fill=(0, 0, 0))
    picture.paste(tiny, (margin, label))
    picture.paste(clear, (2 * margin + tiny.width, label))
    top = label + tiny.height + 2 * margin
    draw.text((margin, top - 4), "Every character of the clear font, on the TI-92's screen",
              fill=(0, 0, 0))
    picture.paste(table, (margin, top + label - 8))
    picture.save(out, optimize=True)


if __name__ == "__main__":
    main()
