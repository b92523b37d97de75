#!/usr/bin/env bash
# Renders harder variants of the 10 pt text pages of the test set
# (tests/daten/testsatz/): NAME-text-rauschen.png with 3 % of the pixels
# flipped (grey value v becomes 255 - v, a fixed seed) and NAME-text-gedreht.png
# turned by 0.5 degrees (anti-aliased, white corners), and their list
# varianten.liste in the format of testsatz.liste (same learn files and truth).
#   scripts/testsatz_varianten.sh [VERZEICHNIS]
# Needs ImageMagick (convert).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
verz=${1:-$wurzel/tests/daten/testsatz}
grau=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time +set date:create +set date:modify)
liste="$verz/varianten.liste"
echo "; name schrift groesse(pt) lerndatei textseite wahrheit (10 pt mit Rauschen und gedreht)" > "$liste"
while read -r name schrift pt lern text wahr; do
  case "$name" in ';'*|'') continue ;; esac
  [ "$pt" = 10 ] || continue
  basis=${text%.png}
  convert "$verz/$text" -seed 17 -fx 'rand() < 0.03 ? 1 - u : u' "${grau[@]}" "$verz/$basis-rauschen.png"
  convert "$verz/$text" -background white -rotate 0.5 +repage "${grau[@]}" "$verz/$basis-gedreht.png"
  echo "$name-rauschen $schrift $pt $lern $basis-rauschen.png $wahr" >> "$liste"
  echo "$name-gedreht $schrift $pt $lern $basis-gedreht.png $wahr" >> "$liste"
done < "$verz/testsatz.liste"
