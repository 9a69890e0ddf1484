#!/usr/bin/env bash
# The web page: builds the module and the page (build-web/site), checks the module against the
# native borvale in node, then runs the page in Debian's Chromium through playwright-core (from
# the npm registry, its version locked in tests/web/package-lock.json; no browser download).
# Prints the page's budgets and keeps a screenshot in build-web/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
cmake --build build-web
cmake -S . -B build -G Ninja
cmake --build build --target borvale
node tests/web/differential.mjs build-web/site/borvale.wasm build/borvale .
(cd tests/web && npm ci --no-audit --no-fund)
node tests/web/browser.mjs build-web/site build/borvale build-web/screenshot.png
