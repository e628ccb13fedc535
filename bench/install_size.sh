#!/usr/bin/env bash
# The installed size: installs BUILD (default build/) under a temporary prefix and prints, per
# kind of file, its bytes (apparent size) and its disk usage (allocated blocks), then the
# prefix's total as du counts it (directories included).
#   bench/install_size.sh [BUILD]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
PREFIX="$(mktemp -d)"
trap 'rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

kind() {
  case "$1" in
    bin/*) echo program ;;
    *.png | *.webp) echo pictures ;;
    *.wav | *.mp3) echo sounds ;;
    *.ttf | *.otf) echo fonts ;;
    *) echo other ;;
  esac
}

declare -A bytes=() blocks=()
while IFS=' ' read -r size kib path; do
  k="$(kind "$path")"
  bytes[$k]=$((${bytes[$k]:-0} + size))
  blocks[$k]=$((${blocks[$k]:-0} + kib * 1024))
done < <(cd "$PREFIX" && find . -type f -printf '%s %k %P\n')

printf '%-10s %12s %12s\n' "" "bytes" "disk usage"
for k in program pictures sounds fonts other; do
  printf '%-10s %12d %12d\n' "$k" "${bytes[$k]:-0}" "${blocks[$k]:-0}"
done
printf '%-10s %12d %12d\n' "total" "$(du -sb "$PREFIX" | cut -f1)" "$(du -sB1 "$PREFIX" | cut -f1)"
