#!/usr/bin/env bash
# Chooses the learn size of each face of the typeface collection: for every
# candidate size a learn page at that size alone, first learning, the network
# written, and text pages of PRUEFTEXT (not the text the collection is
# measured on) at 8 to 14 pt read with it (-n, as users read). The size with
# the best worst page wins, then the best mean, then the smaller size. Prints
# a row per face and size (accuracies at each page size) and the choice; the
# choice goes by hand into the fourth field of SAMMLUNG
# (scripts/schriften_gemeinsam.sh).
#   scripts/schriften_lerngroesse.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS [NAME...]]
# KANDIDATEN="PT..." in the environment: the learn sizes tried (default 8 to
# 14). About 40 seconds per face on one core.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
source "$wurzel/scripts/schriften_gemeinsam.sh"
bau=$(cd "${1:?Aufruf: scripts/schriften_lerngroesse.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS [NAME...]]}" && pwd)
arbeit=${2:-$bau/schriften_lerngroesse}
shift $(($# > 1 ? 2 : 1))
lesen=$bau/glyfant-lesen
messen=$bau/tests/testsatz_messen
for p in "$lesen" "$messen"; do
  [ -x "$p" ] || { echo "$p fehlt (cmake --build $bau --target glyfant-lesen testsatz_messen)" >&2; exit 1; }
done
read -r -a kandidaten <<< "${KANDIDATEN:-8 9 10 11 12 13 14}"
SEITENGROESSEN=(8 9 10 11 12 13 14)
mkdir -p "$arbeit"
arbeit=$(cd "$arbeit" && pwd)

gewaehlt() { [ $# -le 1 ] && return 0; local n; for n in "${@:2}"; do [ "$n" = "$1" ] && return 0; done; return 1; }

for eintrag in "${SAMMLUNG[@]}"; do
  IFS='|' read -r name schrift datei groessen <<< "$eintrag"
  gewaehlt "$name" "$@" || continue
  [ -r "$datei" ] || { echo "Schrift fehlt: $datei (scripts/install-deps.sh)" >&2; exit 1; }
  ordner=$arbeit/$name
  rm -rf "$ordner"
  mkdir -p "$ordner/texte"
  echo "; name schrift groesse(pt) lerndatei textseite wahrheit (scripts/schriften_lerngroesse.sh)" > "$ordner/pruef.liste"
  for pt in "${SEITENGROESSEN[@]}"; do
    textseite "$datei" "$pt" "$ordner/pruef-$pt" "${PRUEFTEXT[@]}"
    echo "pruef-$pt $name $pt - pruef-$pt.png pruef-$pt.wahr" >> "$ordner/pruef.liste"
  done
  for lg in "${kandidaten[@]}"; do
    lernseite "$datei" "$ordner/lern" "$lg"
    "$lesen" -l "$ordner/lern.txt" --netz-schreiben "$ordner/netz.dat"
    for pt in "${SEITENGROESSEN[@]}"; do
      "$lesen" -n "$ordner/netz.dat" "$ordner/pruef-$pt.png" > "$ordner/texte/pruef-$pt.txt" 2>/dev/null || true
    done
    # name, learn size, then the accuracy of each page size
    "$messen" -d "$ordner" -l pruef.liste -t "$ordner/texte" |
      awk -v n="$name" -v lg="$lg" '$1 ~ /^pruef-/ { sub("%", "", $2); z = z " " $2 } END { print n, lg z }'
  done | tee "$ordner/ergebnis.txt"
  # the choice: best minimum, then best mean, then the first (smallest) size
  awk '{ m = 101; s = 0; for (i = 3; i <= NF; i++) { s += $i; if ($i < m) m = $i }
         if (!w || m > bm || (m == bm && s > bs)) { w = $2; bm = m; bs = s; k = NF - 2 } }
       END { printf "%s: Lerngroesse %s pt (schlechteste Seite %.1f %%, Mittel %.1f %%)\n", $1, w, bm, bs / k }' \
    "$ordner/ergebnis.txt" | tee -a "$arbeit/wahl.txt"
  rm -f "$ordner"/*.png "$ordner/netz.dat"
done
