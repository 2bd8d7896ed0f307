#!/usr/bin/env bash
# Builds KALMIRO twice (a normal build and an AddressSanitizer +
# UndefinedBehaviorSanitizer build) and runs every test on both; builds the
# browser page and tests it in Chromium.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs")

# The browser page, built with Emscripten, in a headless Chromium against the
# native program's pictures.
./web.sh --build > /dev/null
/usr/bin/python3 tests/web/browser_test.py build/test/kalmiro

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKALMIRO_SANITIZE=ON -DKALMIRO_BENCH=OFF \
  > /dev/null
cmake --build build/asan -j"$jobs"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")
