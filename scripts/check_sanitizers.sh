#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any report
# ends the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DBORVALE_SANITIZE=ON -DBORVALE_BUILD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-asan
# The long line cases run in the plain build: under the sanitizers their plain loop takes minutes.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -LE long
