#!/usr/bin/env bash
# One full conversion of the example under valgrind memcheck: no errors, no leaks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja
cmake --build build --target borvale
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
valgrind --error-exitcode=1 --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
  --suppressions="$root/scripts/valgrind.supp" \
  "$root/build/borvale" "$root/examples/notes.txt" notes
