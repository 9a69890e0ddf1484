#!/usr/bin/env bash
# The fixed cost of a run against its floor. Builds borvale and bench/floor.c (a C program that
# does exactly a run's file work and nothing else), runs both in alternation on a typical note
# (120 lines of text with a few drawings) RUNS times (default 300), and prints the medians and
# their ratio; then the instructions of one run of borvale, counted by callgrind.
#   bash scripts/bench_startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
cmake -S . -B build -G Ninja > /dev/null
cmake --build build --target borvale > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" bench/floor.c

python3 - "$work" "$PWD/build/borvale" "$runs" <<'PY'
import os, random, statistics, subprocess, sys, time
work, borvale, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
random.seed(20261222)
words = ("force mass acceleration velocity momentum energy work power joule newton watt "
         "kg m s F = m * a, 9.8 (approx)").split()
lines = [" ".join(random.choice(words) for _ in range(6)) for _ in range(120)]
for row, command in ((10, ":l 0 0 127 62:"), (40, ":b 2 2 60 20:"), (80, ":c 64 31 20:"),
                     (100, ":a 10 50 100 10:")):
    lines[row] += command
with open(os.path.join(work, "note.txt"), "w") as f:
    f.write("\n".join(lines) + "\n")
commands = {"floor": [os.path.join(work, "floor"), "note.txt", "notes"],
            "borvale": [borvale, "note.txt", "notes"]}
times = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, cwd=work, stdout=subprocess.DEVNULL, check=True)
        times[name].append(time.perf_counter() - start)
floor, run = statistics.median(times["floor"]), statistics.median(times["borvale"])
print(f"typical note ({os.path.getsize(os.path.join(work, 'note.txt'))} bytes), {runs} runs each")
print(f"floor median   {floor * 1e3:.3f} ms")
print(f"borvale median {run * 1e3:.3f} ms")
print(f"ratio          {run / floor:.3f}")
PY

if command -v valgrind > /dev/null; then
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=callgrind.out \
    "$OLDPWD/build/borvale" note.txt notes > /dev/null 2> callgrind.log)
  grep -o 'Collected : [0-9]*' "$work/callgrind.log" | sed 's/Collected : /instructions of one run: /'
fi
