#!/usr/bin/env bash
# Installs what building, running and testing glyfant needs, if it is missing.
# Debian 12; runs apt-get only when a package is absent (as root, or through sudo).
#   scripts/install-deps.sh [--schriften-messen]
# --schriften-messen adds the fonts of the faces scripts/schriften_messen.sh
# measures outside the typeface collection.
set -euo pipefail

pakete=(
  g++ cmake make pkg-config
  libx11-dev libgtest-dev libbenchmark-dev libleptonica-dev
  xvfb x11-utils xdotool x11-apps imagemagick
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-urw-base35 xfonts-base xfonts-75dpi xfonts-100dpi
  libopenblas-dev zlib1g-dev ghostscript clang libclang-rt-14-dev python3
)
if [ "${1:-}" = --schriften-messen ]; then
  pakete+=(fonts-noto-core fonts-crosextra-carlito fonts-crosextra-caladea fonts-linuxlibertine fonts-ebgaramond)
fi

fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done

if [ ${#fehlend[@]} -eq 0 ]; then
  exit 0
fi

echo "Installiere: ${fehlend[*]}"
als_root=()
if [ "$(id -u)" != 0 ]; then als_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${als_root[@]}" apt-get update
"${als_root[@]}" apt-get install -y --no-install-recommends "${fehlend[@]}"
