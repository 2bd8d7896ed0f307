# Debian packages the scripts need; installed when missing.
RUN_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev console-setup-linux libncurses-dev
              libchafa-dev)
# The browser build: Emscripten (with Node.js and clang), CMake, and Python to
# serve the page.
WEB_PACKAGES=(cmake make emscripten nodejs python3)
# The page is tested in Debian's Chromium, driven by Selenium.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" "${WEB_PACKAGES[@]}" libgtest-dev googletest libbenchmark-dev
               xvfb xdotool tmux imagemagick netpbm bc python3-sympy python3-numpy python3-scipy
               python3-shapely primesieve chromium chromium-driver python3-selenium)
BENCH_PACKAGES=("${TEST_PACKAGES[@]}" libmuparser-dev primesieve clang libclang-rt-14-dev
                gnuplot-nox)

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2> /dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" > /dev/null
}
