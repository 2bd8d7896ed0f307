#!/usr/bin/env bash
# Builds KALMIRO twice (a normal build and an AddressSanitizer +
# UndefinedBehaviorSanitizer build) and runs every test on both.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs")

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKALMIRO_SANITIZE=ON -DKALMIRO_BENCH=OFF \
  > /dev/null
cmake --build build/asan -j"$jobs"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")
