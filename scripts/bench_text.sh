#!/usr/bin/env bash
# Plain text end to end: converts 64 MB of random plain text (printable characters but the
# colon, spaces, a line feed now and then) with the borvale executable, RUNS times (default 5),
# and prints the median in MB/s.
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
PY
