#!/usr/bin/env bash
# Renders the pages the speed measurements read, each once into ARBEIT: the
# sample page as PPM (block.ppm, seite.ppm), a dense A4 page of 34 lines of
# Liberation Serif 12 pt at 300 dpi (dicht.png, dicht.pgm), a white
# 5000 x 7000 page (weiss.png, weiss.pgm) and a 5000 x 5000 page of 51,529
# dots of 3 x 3 pixels (punkte.png, punkte.pgm), 8-bit grey. Pages already
# there are kept.
#   scripts/tempo_seiten.sh ARBEIT
# Needs ImageMagick (convert) and fonts-liberation.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
arbeit=${1:?Aufruf: scripts/tempo_seiten.sh ARBEIT}
mkdir -p "$arbeit"
grau=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time +set date:create +set date:modify)

[ -f "$arbeit/seite.ppm" ] || convert "$wurzel/beispiele/seite.png" "$arbeit/seite.ppm"
[ -f "$arbeit/block.ppm" ] || cp "$arbeit/seite.ppm" "$arbeit/block.ppm"
if [ ! -f "$arbeit/dicht.png" ]; then
  texte=(
    "Der schnelle Fuchs springt ueber den faulen Hund. Am 14. Mai (ein Freitag) kamen 27 Gaeste; alle blieben!"
    "Wie viel kostet es? Etwa 3,50 - sagt Jo's Liste. The quick brown fox jumps over the lazy dog, again."
    "Pack my box with five dozen liquor jugs: 1920 to 1986. Was it a car or a cat I saw? No, it's a dog!"
    "Franz jagt im komplett verwahrlosten Taxi quer durch Bayern. Sieben Uhr: Kaffee, Brot und 2 Eier."
  )
  args=(-density 300 -size 2480x3508 xc:white -font /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf
        -pointsize 12 -fill black)
  for ((z = 0; z < 34; z++)); do
    args+=(-annotate "+150+$((250 + z * 90))" "${texte[$((z % 4))]}")
  done
  convert "${args[@]}" "${grau[@]}" "$arbeit/dicht.png"
  convert "$arbeit/dicht.png" "$arbeit/dicht.pgm"
fi
[ -f "$arbeit/weiss.png" ] || convert -size 5000x7000 xc:white "${grau[@]}" "$arbeit/weiss.png"
[ -f "$arbeit/weiss.pgm" ] || convert "$arbeit/weiss.png" "$arbeit/weiss.pgm"
if [ ! -f "$arbeit/punkte.png" ]; then
  # 227 x 227 dots of 3 x 3 pixels on a 22-pixel grid
  convert -size 22x22 xc:white -fill black -draw 'rectangle 10,10 12,12' -write mpr:zelle +delete \
    -size 5000x5000 tile:mpr:zelle "${grau[@]}" "$arbeit/punkte.png"
  convert "$arbeit/punkte.png" "$arbeit/punkte.pgm"
fi
