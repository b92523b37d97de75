#!/usr/bin/env bash
# Whole-process processor time (user + system) and peak memory of
# glyfant-lesen beside ocrad and tesseract (one thread) on the sample block,
# the sample page, a dense A4 page (Liberation Serif 12 pt, 300 dpi; read
# after first learning from the face's learn file of the test set, as PNG
# and as the PGM ocrad reads, and with the collection's choice), a white
# 5000 x 7000 page and a 5000 x 5000 page of about 51,000 dots (8-bit grey
# PNG). Each run is repeated and the
# smallest time kept (the machines are noisy); the peers are measuring aids
# only, missing ones are left out.
#   scripts/tempo_vergleich.sh BAUVERZEICHNIS [ARBEIT] [WIEDERHOLUNGEN]
# Needs ImageMagick (convert), GNU time (/usr/bin/time); ocrad and
# tesseract-ocr when they are to be compared.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "$1" && pwd)
arbeit=${2:-$bau/tempo}
wdh=${3:-3}
lesen=$bau/glyfant-lesen
[ -x "$lesen" ] || { echo "glyfant-lesen nicht gebaut: $lesen" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time fehlt (apt-get install time)" >&2; exit 1; }
mkdir -p "$arbeit"
arbeit=$(cd "$arbeit" && pwd)
export OMP_THREAD_LIMIT=1
# ---- pages (made once) ----
"$wurzel/scripts/tempo_seiten.sh" "$arbeit"
lern=$wurzel/tests/daten/testsatz/liberation-serif-12-lern.txt

# messen K BEFEHL...: the command run K times in one shell, wdh times over;
# the smallest processor time per run (ms, one decimal: /usr/bin/time counts
# in 10 ms) and the peak resident memory of a run (MB). A failing run is
# reported.
messen() {
  local k=$1; shift
  local best_t="" best_m=""
  for ((i = 0; i < wdh; i++)); do
    if ! /usr/bin/time -f '%U %S %M' -o "$arbeit/zeit" \
         bash -c 'k=$1; shift; for ((j = 0; j < k; j++)); do "$@" || exit 1; done' sh "$k" "$@" \
         > "$arbeit/aus" 2> "$arbeit/fehler"; then
      echo "FEHLER"; return
    fi
    read -r u s m < "$arbeit/zeit"
    t=$(awk -v u="$u" -v s="$s" -v k="$k" 'BEGIN { printf "%d", (u + s) * 10000 / k }')
    if [ -z "$best_t" ] || [ "$t" -lt "$best_t" ]; then best_t=$t; best_m=$((m / 1024)); fi
  done
  echo "$((best_t / 10)).$((best_t % 10)) ms, $best_m MB"
}

peer() { command -v "$1" >/dev/null; }
zeile() { # NAME GLYFANT OCRAD TESSERACT
  printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4"
}

ocrad_lauf() { # K PNM: ocrad reads PNM only; it gets the page as PNM directly
  if peer ocrad; then messen "$1" ocrad "$2"; else echo "-"; fi
}
tess_lauf() { # K BILD
  if peer tesseract; then messen "$1" tesseract "$2" - ; else echo "-"; fi
}

echo "| Seite | glyfant-lesen | ocrad | tesseract (1 Thread) |"
echo "|---|---|---|---|"
cd "$wurzel/beispiele"
zeile "Beispielblock (-b, PPM)" "$(messen 20 "$lesen" -n NeuronalesNetzSpektr.dat -b 30,630,1045,310 "$arbeit/block.ppm")" \
  "$(convert "$arbeit/block.ppm" -crop 1045x310+30+630 +repage "$arbeit/block_aus.pgm"; ocrad_lauf 20 "$arbeit/block_aus.pgm")" \
  "$(tess_lauf 2 "$arbeit/block_aus.pgm")"
zeile "Beispielseite" "$(messen 10 "$lesen" -n NeuronalesNetzSpektr.dat seite.png)" \
  "$(convert seite.png "$arbeit/seite.pgm"; ocrad_lauf 20 "$arbeit/seite.pgm")" "$(tess_lauf 2 seite.png)"
cd "$wurzel/tests/daten/testsatz"
zeile "dichte A4-Seite, -l" "$(messen 1 "$lesen" -l "$lern" "$arbeit/dicht.png")" \
  "$(ocrad_lauf 5 "$arbeit/dicht.pgm")" "$(tess_lauf 1 "$arbeit/dicht.png")"
# the same page as PGM, as ocrad gets it: no PNG to unpack
zeile "dichte A4-Seite, -l, PGM" "$(messen 1 "$lesen" -l "$lern" "$arbeit/dicht.pgm")" \
  "$(ocrad_lauf 5 "$arbeit/dicht.pgm")" ""
zeile "dichte A4-Seite, Sammlung" "$(messen 1 "$lesen" "$arbeit/dicht.png")" "" ""
zeile "weiss 5000 x 7000" "$(messen 1 "$lesen" "$arbeit/weiss.png")" \
  "$(ocrad_lauf 1 "$arbeit/weiss.pgm")" "$(tess_lauf 1 "$arbeit/weiss.png")"
zeile "5000 x 5000, Punkte" "$(messen 1 "$lesen" "$arbeit/punkte.png")" \
  "$(ocrad_lauf 1 "$arbeit/punkte.pgm")" "$(tess_lauf 1 "$arbeit/punkte.png")"
