#!/usr/bin/env bash
# Builds KALMIRO (Release, into build/) and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${RUN_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKALMIRO_BENCH=OFF > /dev/null
cmake --build build --target kalmiro -j"$(nproc)" > /dev/null
exec build/kalmiro "$@"
