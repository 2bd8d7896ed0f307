#!/usr/bin/env bash
# Builds KALMIRO (Release, into build/) and starts it with the given arguments:
# in its window, or in the terminal when there is no display.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${RUN_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKALMIRO_BENCH=OFF > /dev/null
cmake --build build --target kalmiro -j"$(nproc)" > /dev/null
# Without a display but in a terminal (a server reached over SSH, a console),
# the program runs in the terminal, unless the command line chose already.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -t 0 ] && [ -t 1 ]; then
  chosen=false
  for arg in "$@"; do
    case "$arg" in
      --terminal | --headless | --help | --version) chosen=true ;;
    esac
  done
  if ! $chosen; then
    echo "No display: KALMIRO runs in this terminal (kalmiro --terminal)." >&2
    exec build/kalmiro --terminal "$@"
  fi
fi
exec build/kalmiro "$@"
