#!/usr/bin/env bash
# Cross-builds borvale.exe with MinGW-w64 and runs it under wine: on the example, on the example
# with CR LF line ends and on a text cut short by 0x1A, each twice (so that the second run
# replaces the files of the first). The three files (with --png) must be byte-identical to the
# native build's, and the executable may load no DLL but the system's own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DBORVALE_BUILD_TESTS=OFF -DBORVALE_BUILD_BENCHMARKS=OFF
cmake --build build-windows
dlls=$(x86_64-w64-mingw32-objdump -p build-windows/borvale.exe | sed -n 's/^\s*DLL Name: //p')
for dll in $dlls; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll | advapi32.dll | api-ms-win-*) ;;
    *) echo "borvale.exe needs $dll beside it" >&2; exit 1 ;;
  esac
done
cmake -S . -B build -G Ninja
cmake --build build --target borvale

work=$(mktemp -d)
trap 'wineserver -k 2> /dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$work/native" "$work/windows"
cp examples/notes.txt "$work/notes.txt"
sed 's/$/\r/' examples/notes.txt > "$work/crlf.txt"
printf 'shown :b 1 1 20 5:\r\n\x1a:c 64 31 20:not shown' > "$work/eof.txt"

for name in notes crlf eof; do
  (cd "$work/native" && "$root/build/borvale" --png "../$name.txt" "$name" > /dev/null)
  for run in 1 2; do
    (cd "$work/windows" &&
      wine "$root/build-windows/borvale.exe" --png "../$name.txt" "$name" > /dev/null)
  done
  tiPic=$name.86i
  if [ ${#name} -lt 5 ]; then tiPic=${name}00000.86i; fi
  for file in "$tiPic" "$name.bmp" "$name.png"; do
    cmp "$work/native/$file" "$work/windows/$file"
  done
  echo "windows build: $name.txt gives the same three files"
done
if ls "$work/windows"/.borvale-* > /dev/null 2>&1; then
  echo "windows build left a temporary file behind" >&2
  exit 1
fi
