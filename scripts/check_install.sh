#!/usr/bin/env bash
# Installs into a staging folder, checks the manual page with man and mandoc, builds the Debian
# package and checks it with lintian: its contents must be the executable, the manual page and
# the two files Debian wants beside them, and lintian must report no error and no warning.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja
cmake --build build
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build --prefix "$stage/usr"
test -x "$stage/usr/bin/borvale"
page="$stage/usr/share/man/man1/borvale.1.gz"
test -f "$page"

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
if [ -n "$warnings" ]; then
  echo "the manual page renders with warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi
mandoc -Tlint -W warning build/borvale.1

rm -f build/borvale_*.deb
(cd build && cpack -G DEB > /dev/null)
package=$(ls build/borvale_*.deb)
dpkg-deb --info "$package"
files=$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ {print $6}')
echo "$files"
expected=$'./usr/bin/borvale\n./usr/share/doc/borvale/changelog.gz\n./usr/share/doc/borvale/copyright\n./usr/share/man/man1/borvale.1.gz'
if [ "$files" != "$expected" ]; then
  echo "the package should hold the executable, the manual page, the changelog and the copyright" >&2
  exit 1
fi

tags=$(lintian --pedantic "$package" 2> /dev/null | grep -E '^[EW]: ' || true)
if [ -n "$tags" ]; then
  echo "lintian reports errors or warnings:" >&2
  echo "$tags" >&2
  exit 1
fi
echo "lintian --pedantic: no errors, no warnings"
