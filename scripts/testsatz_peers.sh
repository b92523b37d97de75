#!/usr/bin/env bash
# Reads the text pages of the test set with glyfant-lesen (first learning
# from the page's learn file, then the page: -l) and with the peer OCR
# programs tesseract and ocrad when they are installed (they are not
# dependencies), times each whole process per page, and measures the
# accuracy with testsatz_messen -t.
#   scripts/testsatz_peers.sh BAUVERZEICHNIS [LISTE]
# LISTE: testsatz.liste (default) or varianten.liste.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=$1
liste=${2:-testsatz.liste}
verz=$wurzel/tests/daten/testsatz
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
cd "$verz" # learn files name their pages relative to it
for peer in glyfant-lesen tesseract ocrad; do
  if [ "$peer" = glyfant-lesen ]; then
    [ -x "$bau/glyfant-lesen" ] || { echo "$peer: nicht gebaut"; continue; }
  else
    command -v "$peer" >/dev/null || { echo "$peer: nicht installiert"; continue; }
  fi
  mkdir -p "$arbeit/$peer"
  gesamt=0; zeichen=0; : > "$arbeit/$peer.cpu"
  while read -r name schrift pt lern text wahr; do
    case "$name" in ';'*|'') continue ;; esac
    # ocrad reads PNM only: the conversion is part of its run, as for glyfant
    start=$(date +%s%N)
    # processor time (user + system) of the run, children included
    TIMEFORMAT='%3U %3S'
    { time {
      if [ "$peer" = glyfant-lesen ]; then
        "$bau/glyfant-lesen" -l "$lern" "$text" > "$arbeit/$peer/$name.txt"
      elif [ "$peer" = tesseract ]; then
        tesseract "$verz/$text" - 2>/dev/null > "$arbeit/$peer/$name.txt"
      else
        convert "$verz/$text" pgm:- | ocrad - > "$arbeit/$peer/$name.txt"
      fi
    } ; } 2>> "$arbeit/$peer.cpu"
    ende=$(date +%s%N)
    gesamt=$((gesamt + (ende - start) / 1000000))
    zeichen=$((zeichen + $(tr -s ' \n' ' ' < "$verz/$wahr" | wc -c)))
  done < "$verz/$liste"
  cpu=$(awk '{ s += $1 + $2 } END { printf "%d", s * 1000 }' "$arbeit/$peer.cpu")
  echo "== $peer: $gesamt ms fuer alle Seiten ($((zeichen * 1000 / (gesamt > 0 ? gesamt : 1))) Zeichen/s)," \
       "Prozessorzeit $cpu ms ($((zeichen * 1000 / (cpu > 0 ? cpu : 1))) Zeichen/s)"
  "$bau/tests/testsatz_messen" -l "$liste" -t "$arbeit/$peer"
done
