#!/usr/bin/env bash
# Installs into a staging folder, renders the manual page without warnings, and builds the
# Debian package, whose contents must be the executable and the manual page alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja && cmake --build build
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build --prefix "$stage/usr"
test -x "$stage/usr/bin/borvale"
test -f "$stage/usr/share/man/man1/borvale.1"

warnings=$(MANWIDTH=80 man --warnings -l "$stage/usr/share/man/man1/borvale.1" 2>&1 > /dev/null)
if [ -n "$warnings" ]; then
  echo "the manual page renders with warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi

(cd build && cpack -G DEB > /dev/null)
package=$(ls build/borvale_*.deb)
dpkg-deb --info "$package"
files=$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ {print $6}')
echo "$files"
expected=$'./usr/bin/borvale\n./usr/share/man/man1/borvale.1'
if [ "$files" != "$expected" ]; then
  echo "the package should hold the executable and the manual page alone" >&2
  exit 1
fi
