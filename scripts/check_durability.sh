#!/usr/bin/env bash
# One conversion under strace: each of the two renames into place must be followed by an fsync
# of the directory that holds the output, before anything else is written.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja
cmake --build build --target borvale
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
cd "$work"
strace -f -o trace -e trace=openat,rename,renameat,renameat2,fsync \
  "$root/build/borvale" "$root/examples/notes.txt" out/notes > /dev/null
# After a rename: the directory opened (O_DIRECTORY), then that descriptor synced.
awk '
  /rename/ { pending = 1; renames++; next }
  pending && /openat\(AT_FDCWD, "out\/", .*O_DIRECTORY/ { dir = $NF; next }
  pending && dir != "" && $0 ~ ("fsync\\(" dir "\\) += 0") { synced++; pending = 0; dir = ""; next }
  pending && /O_TMPFILE|O_CREAT/ { exit 1 }
  END { if (renames != 2 || synced != 2 || pending) exit 1; print "renames: " renames ", directory syncs after them: " synced }
' trace || { echo "a rename into out/ was not followed by an fsync of out/" >&2; cat trace >&2; exit 1; }
