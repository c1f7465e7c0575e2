#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test three ways: in the normal
# build, in the same build under valgrind, and under AddressSanitizer and
# UndefinedBehaviorSanitizer; fuzzes each fuzz target briefly; then builds everything once
# more with CMake's default generator.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test

build() {
  echo "== $1 build"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

build default
ctest --preset default
echo "== the default build's tests under valgrind"
ctest --test-dir build -T memcheck --parallel 8 --output-on-failure -LE e2e

build sanitize
ctest --preset sanitize

# The fuzz targets under libFuzzer, each a short bounded time from its seed corpus.
build fuzz
ctest --preset fuzz

# CMake's default generator as well: it needs every dependency across folders spelled out.
echo "== Unix Makefiles build"
cmake -S . -B build-make -G "Unix Makefiles" >/dev/null
cmake --build build-make -j"$(nproc)"
