#!/usr/bin/env bash
# Builds KALMIRO for the browser into build/web (static files: the page,
# kalmiro.js, kalmiro.wasm, the documentation and the prime table) and serves
# that folder on http://127.0.0.1:8080. With --build it only builds.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${WEB_PACKAGES[@]}"

# Debian's Emscripten finds its JavaScript parser (acorn) through NODE_PATH;
# Node.js runs the build-time tools, which read and write real files.
export NODE_PATH=/usr/share/nodejs
out="$PWD/build/web"
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DKALMIRO_BENCH=OFF \
  -DKALMIRO_WEB_DIR="$out" "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" \
  > /dev/null
cmake --build build/web-build --target kalmiro -j"$(nproc)"

if [ "${1:-}" = "--build" ]; then
  exit 0
fi
port="${KALMIRO_WEB_PORT:-8080}"
echo "KALMIRO is served on http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 scripts/serve_web.py "$out" "$port"
