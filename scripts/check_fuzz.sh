#!/usr/bin/env bash
# Fuzzes the whole conversion for a bounded time (seconds, default 120), starting from the seed
# corpus, the example and every input that once found a fault. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBORVALE_FUZZ=ON -DBORVALE_BUILD_TESTS=OFF \
  -DBORVALE_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz
mkdir -p build-fuzz/corpus build-fuzz/artifacts
# The regression inputs first, each once.
./build-fuzz/conversion_fuzzer -runs=0 fuzz/corpus fuzz/regressions examples
./build-fuzz/conversion_fuzzer -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ \
  build-fuzz/corpus fuzz/corpus fuzz/regressions examples
