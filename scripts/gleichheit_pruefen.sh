#!/usr/bin/env bash
# Whether two builds of glyfant-lesen read alike: each page of a broad set
# read by both (words with boxes and sureness as TSV, some as text too) and
# the outputs compared byte for byte. The set: the sample page and block
# (PNG, PPM, PGM), pages of the test set in six faces with -l and with the
# collection's choice, turned, noisy and inverted ones (with -v, the
# messages compared too), degraded pages of two faces
# (scripts/zustaende.sh: turned, tight and turned, specks, blur, 150 dpi,
# JPEG, photocopy, uneven light, italic) both ways, and the pages of the
# speed measurements (scripts/tempo_seiten.sh: dense A4 as PNG and PGM,
# white, dots). Pages are rendered into ARBEIT once.
#   scripts/gleichheit_pruefen.sh BAU_A BAU_B [ARBEIT]
# Prints one line per reading and "gleich: N, verschieden: M"; status 1
# when any reading differs or fails in one build only.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
a=$(cd "${1:?Aufruf: scripts/gleichheit_pruefen.sh BAU_A BAU_B [ARBEIT]}" && pwd)/glyfant-lesen
b=$(cd "${2:?Aufruf: scripts/gleichheit_pruefen.sh BAU_A BAU_B [ARBEIT]}" && pwd)/glyfant-lesen
arbeit=${3:-/tmp/glyfant-gleichheit}
for l in "$a" "$b"; do [ -x "$l" ] || { echo "glyfant-lesen nicht gebaut: $l" >&2; exit 1; }; done
mkdir -p "$arbeit"
arbeit=$(cd "$arbeit" && pwd)
"$wurzel/scripts/tempo_seiten.sh" "$arbeit/tempo"
zust=(drehung+2 eng+2 flecken2 unschaerfe1.5 dpi150 jpeg30 fotokopie licht kursiv)
[ -f "$arbeit/zustaende/zustaende.liste" ] ||
  SCHRIFTEN="liberation-serif dejavu-sans" "$wurzel/scripts/zustaende.sh" "$arbeit/zustaende" "${zust[@]}" >/dev/null
[ -f "$arbeit/tempo/seite.pgm" ] || convert "$wurzel/beispiele/seite.png" -colorspace Gray "$arbeit/tempo/seite.pgm"

gleich=0
verschieden=0
# lesen NAME VERZEICHNIS ARGUMENTE...: both builds in VERZEICHNIS (learn
# files name their pages relative to it)
lesen() {
  local name=$1 dir=$2; shift 2
  local ra=0 rb=0
  (cd "$dir" && "$a" "$@") > "$arbeit/a.aus" 2> /dev/null || ra=$?
  (cd "$dir" && "$b" "$@") > "$arbeit/b.aus" 2> /dev/null || rb=$?
  if [ "$ra" = "$rb" ] && cmp -s "$arbeit/a.aus" "$arbeit/b.aus"; then
    gleich=$((gleich + 1)); echo "gleich       $name"
  else
    verschieden=$((verschieden + 1)); echo "VERSCHIEDEN  $name (Status $ra / $rb)"
  fi
}

# lesen_v NAME VERZEICHNIS ARGUMENTE...: the same with -v, the messages compared too
lesen_v() {
  local name=$1 dir=$2; shift 2
  local ra=0 rb=0
  (cd "$dir" && "$a" -v "$@") > "$arbeit/a.aus" 2>&1 || ra=$?
  (cd "$dir" && "$b" -v "$@") > "$arbeit/b.aus" 2>&1 || rb=$?
  if [ "$ra" = "$rb" ] && cmp -s "$arbeit/a.aus" "$arbeit/b.aus"; then
    gleich=$((gleich + 1)); echo "gleich       $name"
  else
    verschieden=$((verschieden + 1)); echo "VERSCHIEDEN  $name (Status $ra / $rb)"
  fi
}

bsp=$wurzel/beispiele
t=$arbeit/tempo
lesen "Beispielseite" "$bsp" -n NeuronalesNetzSpektr.dat seite.png
lesen "Beispielseite tsv" "$bsp" -n NeuronalesNetzSpektr.dat --format tsv seite.png
lesen "Beispielseite PGM tsv" "$bsp" -n NeuronalesNetzSpektr.dat --format tsv "$t/seite.pgm"
lesen "Beispielblock PPM" "$bsp" -n NeuronalesNetzSpektr.dat --format tsv -b 30,630,1045,310 "$t/block.ppm"
lesen "Beispielblock PGM" "$bsp" -n NeuronalesNetzSpektr.dat --format tsv -b 30,630,1045,310 "$t/seite.pgm"
lesen "Beispielseite Sammlung" "$bsp" --format tsv seite.png
lesen_v "Beispielblock PPM, Meldungen" "$bsp" -n NeuronalesNetzSpektr.dat -b 30,630,1045,310 "$t/block.ppm"

ts=$wurzel/tests/daten/testsatz
for s in liberation-serif-12 dejavu-sans-10 c059-14 nimbus-mono-12 liberation-sans-14 dejavu-serif-10; do
  lesen "$s -l" "$ts" -l "$s-lern.txt" --format tsv "$s-text.png"
  lesen "$s Sammlung" "$ts" --format tsv "$s-text.png"
done
for s in dejavu-mono-10 c059-10; do
  for v in gedreht rauschen; do
    lesen "$s-$v -l" "$ts" -l "$s-lern.txt" --format tsv "$s-text-$v.png"
  done
done
lesen "c059-10-gedreht Sammlung" "$ts" --format tsv c059-10-text-gedreht.png
# light ink on dark ground: the page is inverted
[ -f "$arbeit/negativ.png" ] || convert "$ts/dejavu-sans-10-text.png" -negate "$arbeit/negativ.png"
lesen_v "dejavu-sans-10 invertiert, Meldungen" "$ts" -l dejavu-sans-10-lern.txt --format tsv "$arbeit/negativ.png"

zd=$arbeit/zustaende
while read -r name _ _ lern seite _; do
  case $name in ';'*|'') continue ;; esac
  lesen "$name -l" "$zd" -l "$lern" --format tsv "$seite"
  lesen "$name Sammlung" "$zd" --format tsv "$seite"
done < "$zd/zustaende.liste"

lern=liberation-serif-12-lern.txt
lesen "dicht PNG -l" "$ts" -l "$lern" --format tsv "$t/dicht.png"
lesen "dicht PGM -l" "$ts" -l "$lern" "$t/dicht.pgm"
lesen "dicht Sammlung" "$ts" --format tsv "$t/dicht.png"
lesen "weiss" "$ts" --format tsv "$t/weiss.png"
lesen "Punkte" "$ts" --format tsv "$t/punkte.png"

echo "gleich: $gleich, verschieden: $verschieden"
[ "$verschieden" -eq 0 ]
