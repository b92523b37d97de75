#!/usr/bin/env bash
# Measures the page reader on the degraded pages of scripts/zustaende.sh
# beside the peer OCR programs tesseract and ocrad (when installed; they are
# no dependencies): glyfant-lesen's page reader after first learning from each
# page's own learn file (testsatz_messen -s -i 0), the peers on the same text
# pages. Prints the accuracy per page and a table per condition in Markdown:
# the mean over the typefaces and, in brackets, the worst of them.
#   scripts/zustaende_messen.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS [ZUSTAND...]]
# The pages are written first when ARBEITSVERZEICHNIS (default
# BAUVERZEICHNIS/zustaende) has no list yet, or when conditions are named.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$(cd "$1" && pwd)
arbeit=${2:-$bau/zustaende}
shift $(($# > 1 ? 2 : 1))
if [ $# -gt 0 ] || [ ! -r "$arbeit/zustaende.liste" ]; then
  "$wurzel/scripts/zustaende.sh" "$arbeit" "$@" 2>/dev/null
fi
arbeit=$(cd "$arbeit" && pwd)
messen=$bau/tests/testsatz_messen
ergebnis=$arbeit/ergebnis
mkdir -p "$ergebnis"

"$messen" -s -i 0 -d "$arbeit" -l zustaende.liste | tee "$ergebnis/glyfant.txt" >&2
# tesseract as a new user runs it, and told that the page is one block of
# text (--psm 6: its page layout analysis finds nothing on some turned pages)
for peer in tesseract tesseract-psm6 ocrad; do
  command -v "${peer%-psm6}" >/dev/null || { echo Seite > "$ergebnis/$peer.txt"; continue; }
  mkdir -p "$ergebnis/$peer-texte"
  while read -r name schrift pt lern text wahr; do
    case "$name" in ';'*|'') continue ;; esac
    if [ "$peer" = tesseract ]; then
      tesseract "$arbeit/$text" - 2>/dev/null > "$ergebnis/$peer-texte/$name.txt" || true
    elif [ "$peer" = tesseract-psm6 ]; then
      tesseract "$arbeit/$text" - --psm 6 2>/dev/null > "$ergebnis/$peer-texte/$name.txt" || true
    else
      convert "$arbeit/$text" pgm:- | ocrad - > "$ergebnis/$peer-texte/$name.txt" 2>/dev/null || true
    fi
  done < "$arbeit/zustaende.liste"
  "$messen" -d "$arbeit" -l zustaende.liste -t "$ergebnis/$peer-texte" | tee "$ergebnis/$peer.txt" >&2
done

# one row per condition: mean (minimum) over the typefaces
awk '
  FNR == 1 { datei++ }
  $1 ~ /--/ {
    split($1, teil, "--"); z = teil[1]; wert = $2; sub("%", "", wert); wert += 0
    if (!(z in gesehen)) { gesehen[z] = 1; folge[++n] = z }
    summe[z, datei] += wert; anzahl[z, datei]++
    if (!((z, datei) in kleinste) || wert < kleinste[z, datei]) kleinste[z, datei] = wert
  }
  END {
    print "| Zustand | glyfant-lesen | tesseract | tesseract --psm 6 | ocrad |"
    print "|---|---|---|---|---|"
    for (i = 1; i <= n; i++) {
      z = folge[i]; zeile = "| " z
      for (d = 1; d <= 4; d++)
        if (anzahl[z, d] > 0) zeile = zeile sprintf(" | %.1f (%.1f)", summe[z, d] / anzahl[z, d], kleinste[z, d])
        else zeile = zeile " | -"
      print zeile " |"
    }
  }' "$ergebnis/glyfant.txt" "$ergebnis/tesseract.txt" "$ergebnis/tesseract-psm6.txt" "$ergebnis/ocrad.txt" | tee "$ergebnis/tabelle.md"
