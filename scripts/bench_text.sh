#!/usr/bin/env bash
# Plain text end to end: converts 64 MB of random plain text (printable characters but the
# colon, spaces, a line feed now and then) with the borvale executable, RUNS times (default 5),
# and prints the median in MB/s. Then the clear font against the tiny one: a megabyte of such
# text in each, and a megabyte of random UTF-8 text (the same with the clear font's symbols
# mixed in) in the clear font, each run 10 RUNS times in turn, with the medians and their ratio
# to the tiny font's.
#   bash scripts/bench_text.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake -S . -B build -G Ninja > /dev/null
cmake --build build --target borvale > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$PWD/build/borvale" "$runs" <<'PY'
import os, random, statistics, subprocess, sys, time
work, borvale, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
size = 64 << 20
random.seed(1222)
alphabet = bytes(c for c in range(32, 127) if c != ord(":")) * 3 + b" " * 40 + b"\n" * 6
text = bytes(random.choices(alphabet, k=size))
path = os.path.join(work, "random.txt")
with open(path, "wb") as f:
    f.write(text)
times = []
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run([borvale, path, "random"], cwd=work, stdout=subprocess.DEVNULL, check=True)
    times.append(time.perf_counter() - start)
median = statistics.median(times)
print(f"64 MB of random plain text: median {median * 1e3:.1f} ms over {runs} runs, "
      f"{size / 1e6 / median:.0f} MB/s")

megabyte = 1 << 20
ascii_path = os.path.join(work, "ascii.txt")
with open(ascii_path, "wb") as f:
    f.write(bytes(random.choices(alphabet, k=megabyte)))
symbols = ("αβγδεζηθκλμνξπστφχψωΓΔΘΛΞΠΣΦΨΩ√∫∞≈≠≡≤≥±×÷·°′∂∇∈∉∪∩⊂∀∃¬∧∨⊥∥∠∝ℝℕℤℚℂ→←↑↓↔⇒⇔"
           "⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻ⁿ₀₁₂₃₄₅₆₇₈₉àáâäåæçèéêëìíîïñòóôöøùúûüßÀÉÖÜÇÑ€£¥")
characters = [chr(c) for c in alphabet] + list(symbols)
utf8 = bytearray()
while len(utf8) < megabyte:
    utf8 += random.choice(characters).encode()
utf8_path = os.path.join(work, "utf8.txt")
with open(utf8_path, "wb") as f:
    f.write(bytes(utf8))
commands = {
    "tiny, ASCII": [borvale, ascii_path, "tiny"],
    "clear, ASCII": [borvale, "--font", "clear", ascii_path, "clear"],
    "clear, UTF-8": [borvale, "--font", "clear", utf8_path, "utf8"],
}
megabyte_times = {name: [] for name in commands}
for _ in range(10 * runs):
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        megabyte_times[name].append(time.perf_counter() - start)
tiny = statistics.median(megabyte_times["tiny, ASCII"])
for name, measured in megabyte_times.items():
    median = statistics.median(measured)
    print(f"a megabyte of random text, {name}: median {median * 1e3:.2f} ms, "
          f"{median / tiny:.2f} x the tiny font's")
PY
