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
  build_generated hexdots_app_icons hexdots_app_screenshots
  # Debian's Emscripten finds its JavaScript parser among Debian's Node.js modules.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DHEXDOTS_HOST_ASSET_DIR="$ROOT/build/assets" >/dev/null
  cmake --build "$ROOT/build-web" -j"$(nproc)"
}

# The pictures, sounds and sample feed of the normal tree (build/), which the sanitizer trees
# copy rather than generate again with instrumented generators and the page build takes as its
# host's; further generated targets of build/ may be named.
build_generated() {
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build" --target hexdots_assets hexdots_sample_feed "$@" -j"$(nproc)"
}

# CMake keeps the compiler a folder was first configured with: a folder made with another one
# (build-sanitize/ was a g++ folder) is made anew.
fresh_for_compiler() {
  local dir="$1" compiler="$2" cached
  [ -f "$dir/CMakeCache.txt" ] || return 0
  cached="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")"
  [ "$(basename "$cached")" = "$compiler" ] && return 0
  echo "$dir was configured with another compiler than $compiler: making it anew"
  rm -rf "$dir"
}

# A sanitizer tree: clang, only what the suite and the fuzz targets need, the generated files
# of build/.
configure_sanitizer_tree() {
  local dir="$1"
  shift
  build_generated
  fresh_for_compiler "$dir" clang++
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHEXDOTS_SUITE_ONLY=ON -DHEXDOTS_GENERATED_FROM="$ROOT/build" "$@" >/dev/null
}

# AddressSanitizer + UndefinedBehaviorSanitizer (clang), in build-sanitize/: every test, and the
# fuzz targets with libFuzzer's coverage (which costs the tests little), so one compile serves
# both.
configure_sanitize() {
  configure_sanitizer_tree "$ROOT/build-sanitize" -DHEXDOTS_SANITIZE=ON -DHEXDOTS_FUZZ=ON
}

build_sanitize() {
  configure_sanitize
  cmake --build "$ROOT/build-sanitize" -j"$(nproc)"
}

# ThreadSanitizer build of every test (clang), in build-tsan/.
build_thread_sanitize() {
  configure_sanitizer_tree "$ROOT/build-tsan" -DHEXDOTS_THREAD_SANITIZE=ON
  cmake --build "$ROOT/build-tsan" -j"$(nproc)"
}

# The fuzz targets, in the sanitizer tree.
build_fuzz() {
  configure_sanitize
  cmake --build "$ROOT/build-sanitize" -j"$(nproc)" --target fuzz_all
}
