#!/usr/bin/env bash
# Measures letters that touch or reach over each other in italics: a short
# text full of ff, fi, fl and ffi (words of ordinary English), rendered in
# the collection's serif italics at 8, 10, 12 and 14 pt, 300 dpi, and read
# by glyfant-lesen with nothing given but the page (the collection's
# choice). The text of scripts/schriften_messen.sh holds hardly any of
# these pairs. Writes ARBEIT/tabelle.md (accuracy in %, as
# tests/testsatz_messen -t counts it) and the texts read beside it.
#   scripts/beruehrende_messen.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS]
# Needs ImageMagick and fonts-urw-base35, fonts-liberation.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "${1:?Aufruf: scripts/beruehrende_messen.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS]}" && pwd)
arbeit=${2:-$bau/beruehrende_messung}
lesen=$bau/glyfant-lesen
messen=$bau/tests/testsatz_messen
for p in "$lesen" "$messen"; do
  [ -x "$p" ] || { echo "$p fehlt (cmake --build $bau --target glyfant-lesen testsatz_messen)" >&2; exit 1; }
done
mkdir -p "$arbeit/seiten" "$arbeit/texte" "$arbeit/leer"
arbeit=$(cd "$arbeit" && pwd)
seiten=$arbeit/seiten

TEXT="The officer offered his staff a different plan: off
the cliff road, past the coffee house and the office
of the sheriff, where the effect of the ruffled flags
was plain to everyone. Fifty-five riders followed him;
the affair cost them a stiff price, but the difficult
ride was finished before the fifth hour of the day."

# name | font file
SCHRIFTEN=(
  "urw-bookman-italic|/usr/share/fonts/opentype/urw-base35/URWBookman-LightItalic.otf"
  "nimbus-roman-italic|/usr/share/fonts/opentype/urw-base35/NimbusRoman-Italic.otf"
  "c059-italic|/usr/share/fonts/opentype/urw-base35/C059-Italic.otf"
  "p052-italic|/usr/share/fonts/opentype/urw-base35/P052-Italic.otf"
  "liberation-serif-italic|/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf"
)
GROESSEN=(8 10 12 14)

liste=$seiten/seiten.liste
echo "; name schrift groesse(pt) lerndatei textseite wahrheit (scripts/beruehrende_messen.sh)" > "$liste"
for eintrag in "${SCHRIFTEN[@]}"; do
  IFS='|' read -r name datei <<< "$eintrag"
  [ -f "$datei" ] || { echo "$datei fehlt" >&2; exit 1; }
  for pt in "${GROESSEN[@]}"; do
    seite=$name-$pt
    printf '%s\n' "$TEXT" > "$seiten/$seite.wahr"
    convert -density 300 -font "$datei" -pointsize "$pt" "label:$TEXT" -bordercolor white -border 40 \
      -depth 8 -colorspace gray "$seiten/$seite.png"
    echo "$seite $name $pt - $seite.png $seite.wahr" >> "$liste"
    # in an empty folder: no default network beside the collection
    (cd "$arbeit/leer" && "$lesen" "$seiten/$seite.png" > "$arbeit/texte/$seite.txt" 2>/dev/null) || true
  done
done

"$messen" -d "$seiten" -l seiten.liste -t "$arbeit/texte" |
  awk '$1 != "Seite" && $1 != "Mittel" && $1 != "Minimum" { sub("%", "", $2); print $1, $2 }' > "$arbeit/genauigkeit.txt"
{
  echo "| Schrift | 8 pt | 10 pt | 12 pt | 14 pt |"
  echo "|---|---|---|---|---|"
  for eintrag in "${SCHRIFTEN[@]}"; do
    IFS='|' read -r name datei <<< "$eintrag"
    zeile="| $name |"
    for pt in "${GROESSEN[@]}"; do
      zeile="$zeile $(awk -v s="$name-$pt" '$1 == s { printf "%.1f", $2 }' "$arbeit/genauigkeit.txt") |"
    done
    echo "$zeile"
  done
} > "$arbeit/tabelle.md"
cat "$arbeit/tabelle.md"
