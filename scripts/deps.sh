# Shared by scripts/test, scripts/play and scripts/web: install missing Debian packages, then build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsdl2-mixer-dev libcurl4-openssl-dev libsqlite3-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core fonts-comfortaa
  zlib1g-dev libdeflate-dev libpng-dev libjpeg62-turbo-dev libwebp-dev libmp3lame-dev
  libmpg123-dev clang libclang-rt-14-dev python3)
# The browser build: Debian's Emscripten (its own clang, binaryen and sysroot), Node.js,
# cwebp for the page's large pictures, and fontTools with brotli for its WOFF2 fonts.
WEB_PACKAGES=(emscripten webp python3-fonttools python3-brotli)
# The browser tests drive Debian's Chromium; nothing downloads a browser of its own.
BROWSER_PACKAGES=(chromium)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing() {
  install_packages "${PACKAGES[@]}"
}

build() {
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build" -j"$(nproc)"
}

# Emscripten, Node.js with npm (any Node.js already there serves), and web/'s npm packages
# as web/package-lock.json pins them.
install_web() {
  install_packages "${WEB_PACKAGES[@]}"
  command -v node >/dev/null || install_packages nodejs
  command -v npm >/dev/null || install_packages npm
  (cd "$ROOT/web" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
}

# The pictures, sounds, app icons and screenshots come from the desktop build (and the sample
# feed scripts/web serves); the page is built in build-web/.
build_web() {
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build" --target hexdots_assets hexdots_app_icons hexdots_app_screenshots \
    hexdots_sample_feed -j"$(nproc)"
  # Debian's Emscripten finds its JavaScript parser among Debian's Node.js modules.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DHEXDOTS_HOST_ASSET_DIR="$ROOT/build/assets" >/dev/null
  cmake --build "$ROOT/build-web" -j"$(nproc)"
}

# AddressSanitizer + UndefinedBehaviorSanitizer build of everything, in build-sanitize/.
build_sanitize() {
  cmake -S "$ROOT" -B "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHEXDOTS_SANITIZE=ON >/dev/null
  cmake --build "$ROOT/build-sanitize" -j"$(nproc)"
}

# ThreadSanitizer build of everything (clang), in build-tsan/.
build_thread_sanitize() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHEXDOTS_THREAD_SANITIZE=ON >/dev/null
  cmake --build "$ROOT/build-tsan" -j"$(nproc)"
}

# The fuzz targets (clang, libFuzzer, ASan + UBSan), in build-fuzz/.
build_fuzz() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHEXDOTS_SANITIZE=ON -DHEXDOTS_FUZZ=ON >/dev/null
  cmake --build "$ROOT/build-fuzz" -j"$(nproc)" --target fuzz_all
}
