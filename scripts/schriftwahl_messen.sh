#!/usr/bin/env bash
# Measures the choice of network per page (glyfant-lesen without -n, -l,
# --schrift): the text pages of scripts/schriften_messen.sh (each face of the
# collection at 8, 10, 12 and 14 pt; six faces not in it), rendered here
# when missing, read with the collection alone (no default network) and
# with the face's own network (-n). Per face: how often the choice took the
# face itself or a network that reads the page as well (within 0.2 points),
# and the mean accuracy both ways; per unseen face the accuracy of the
# automatic choice. Writes ARBEIT/wahl.md.
#   scripts/schriftwahl_messen.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
source "$wurzel/scripts/schriften_gemeinsam.sh"
bau=$(cd "${1:?Aufruf: scripts/schriftwahl_messen.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS]}" && pwd)
arbeit=${2:-$bau/schriftwahl_messung}
sammlung=$wurzel/beispiele/schriften
lesen=$bau/glyfant-lesen
messen=$bau/tests/testsatz_messen
for p in "$lesen" "$messen"; do
  [ -x "$p" ] || { echo "$p fehlt (cmake --build $bau --target glyfant-lesen testsatz_messen)" >&2; exit 1; }
done
GROESSEN=(8 10 12 14)
UNGESEHEN=(
  "noto-sans|Noto Sans|/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
  "noto-serif|Noto Serif|/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf"
  "carlito|Carlito|/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"
  "caladea|Caladea|/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf"
  "linux-libertine|Linux Libertine O|/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf"
  "eb-garamond|EB Garamond|/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf"
)
mkdir -p "$arbeit"
arbeit=$(cd "$arbeit" && pwd)
seiten=$arbeit/seiten
leer=$arbeit/leer # no default network in the current directory
mkdir -p "$seiten" "$leer"
rm -rf "$arbeit/auto" "$arbeit/eigen"
mkdir -p "$arbeit/auto" "$arbeit/eigen"

declare -A datei_von schriftname netzdatei
for eintrag in "${SAMMLUNG[@]}"; do
  IFS='|' read -r name schrift datei groessen <<< "$eintrag"
  datei_von[$name]=$datei
done
netze=()
while read -r nd groessen schrift; do
  case "$nd" in ';'*|'') continue ;; esac
  name=${nd%.dat.gz}; netze+=("$name"); schriftname[$name]=$schrift; netzdatei[$name]=$nd
done < "$sammlung/schriften.liste"
ungesehen=()
for eintrag in "${UNGESEHEN[@]}"; do
  IFS='|' read -r name schrift datei <<< "$eintrag"
  datei_von[$name]=$datei; schriftname[$name]=$schrift; ungesehen+=("$name")
done

# the pages, listed as the test set lists them
for liste in sammlung ungesehen; do
  if [ $liste = sammlung ]; then namen=("${netze[@]}"); else namen=("${ungesehen[@]}"); fi
  echo "; name schrift groesse(pt) lerndatei textseite wahrheit" > "$seiten/$liste.liste"
  for name in "${namen[@]}"; do
    for pt in "${GROESSEN[@]}"; do
      [ -e "$seiten/$name-$pt.png" ] || textseite "${datei_von[$name]}" "$pt" "$seiten/$name-$pt"
      echo "$name-$pt $name $pt - $name-$pt.png $name-$pt.wahr" >> "$seiten/$liste.liste"
    done
  done
done

# every page read with the choice (its line of -v kept) and, for the
# collection's faces, with the face's own network
for liste in sammlung ungesehen; do
  while read -r seite name rest; do
    case "$seite" in ';'*|'') continue ;; esac
    (cd "$leer" && GLYFANT_SCHRIFTEN=$sammlung GLYFANT_DATEN=$leer "$lesen" -v "$seiten/$seite.png" \
      > "$arbeit/auto/$seite.txt" 2> "$arbeit/auto/$seite.log") || true
    grep -o 'Schriftwahl: .*' "$arbeit/auto/$seite.log" | head -1 | sed "s/^/$seite /" >> "$arbeit/auto/wahl.txt"
    if [ $liste = sammlung ]; then
      "$lesen" -n "$sammlung/${netzdatei[$name]}" "$seiten/$seite.png" > "$arbeit/eigen/$seite.txt" 2>/dev/null || true
    fi
  done < "$seiten/$liste.liste"
done
genauigkeiten() {
  "$messen" -d "$seiten" -l "$1" -t "$2" | awk '$1 != "Seite" && $1 != "Mittel" && $1 != "Minimum" { sub("%", "", $2); print $1, $2 }'
}
genauigkeiten sammlung.liste "$arbeit/auto" > "$arbeit/auto/genauigkeit.txt"
genauigkeiten ungesehen.liste "$arbeit/auto" > "$arbeit/auto/genauigkeit-ungesehen.txt"
genauigkeiten sammlung.liste "$arbeit/eigen" > "$arbeit/eigen/genauigkeit.txt"

wert() { awk -v s="$1" '$1 == s { print $2 }' "$2"; }
{
  echo "Wahl des Netzes je Seite (glyfant-lesen SEITE, Sammlung ohne Standardnetz) / mit -n des eigenen Netzes; Genauigkeit in %"
  echo
  echo "| Schrift | richtig gewaehlt (oder gleich gut) | gewaehlt statt dessen | automatisch | -n eigenes |"
  echo "|---|---|---|---|---|"
  for name in "${netze[@]}"; do
    gut=0; anders=""; sa=0; se=0
    for pt in "${GROESSEN[@]}"; do
      s=$name-$pt
      a=$(wert "$s" "$arbeit/auto/genauigkeit.txt"); e=$(wert "$s" "$arbeit/eigen/genauigkeit.txt")
      gewaehlt=$(awk -v s="$s" '$1 == s { sub(/^[^ ]+ Schriftwahl: /, ""); sub(/ [0-9.-]+ \(Passung.*/, ""); print }' "$arbeit/auto/wahl.txt")
      if [ "$gewaehlt" = "${schriftname[$name]}" ] || awk -v a="${a:-0}" -v e="${e:-0}" 'BEGIN { exit !(a >= e - 0.2) }'; then
        gut=$((gut + 1))
      fi
      [ "$gewaehlt" = "${schriftname[$name]}" ] || anders="$anders $pt pt: $gewaehlt;"
      sa=$(awk -v x="$sa" -v y="${a:-0}" 'BEGIN { print x + y }'); se=$(awk -v x="$se" -v y="${e:-0}" 'BEGIN { print x + y }')
    done
    printf '| %s | %d von %d |%s | %.1f | %.1f |\n' "${schriftname[$name]}" "$gut" "${#GROESSEN[@]}" "${anders:- -}" \
      "$(awk -v x="$sa" -v n="${#GROESSEN[@]}" 'BEGIN { print x / n }')" "$(awk -v x="$se" -v n="${#GROESSEN[@]}" 'BEGIN { print x / n }')"
  done
  awk '{ n++; s += $2 } END { printf "\nautomatisch: Mittel %.1f %% ueber %d Seiten\n", s / n, n }' "$arbeit/auto/genauigkeit.txt"
  awk '{ n++; s += $2 } END { printf "-n eigenes Netz: Mittel %.1f %% ueber %d Seiten\n", s / n, n }' "$arbeit/eigen/genauigkeit.txt"
  echo
  echo "Schriften nicht in der Sammlung: automatische Wahl, Genauigkeit in % (gewaehltes Netz)"
  echo
  echo "| Schrift | 8 pt | 10 pt | 12 pt | 14 pt |"
  echo "|---|---|---|---|---|"
  for name in "${ungesehen[@]}"; do
    zeile="| ${schriftname[$name]} |"
    for pt in "${GROESSEN[@]}"; do
      s=$name-$pt
      a=$(wert "$s" "$arbeit/auto/genauigkeit-ungesehen.txt")
      gewaehlt=$(awk -v s="$s" '$1 == s { sub(/^[^ ]+ Schriftwahl: /, ""); sub(/ [0-9.-]+ \(Passung.*/, ""); print }' "$arbeit/auto/wahl.txt")
      zeile="$zeile ${a:--} (${gewaehlt:--}) |"
    done
    echo "$zeile"
  done
  awk '{ n++; s += $2 } END { printf "\nautomatisch: Mittel %.1f %% ueber %d Seiten\n", s / n, n }' "$arbeit/auto/genauigkeit-ungesehen.txt"
} > "$arbeit/wahl.md"
cat "$arbeit/wahl.md"
