#!/usr/bin/env bash
# Searches random notes of at most 100 bytes for the slowest to convert, for SECONDS (default
# 60), and prints the ten slowest found with their times and the line engine's operations for
# each, the slowest last.
# With COMMANDS, at most that many commands a note (1: the slowest single command); with MODEL
# (a --model value), on that calculator's canvas.
#   bash scripts/search_slow_notes.sh [SECONDS] [SEED] [COMMANDS] [MODEL]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja > /dev/null
cmake --build build --target borvale_note_search > /dev/null
./build/borvale_note_search "${1:-60}" "${2:-1222}" "${3:-100}" "${4:-}"
