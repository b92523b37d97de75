#!/usr/bin/env bash
# Measures the typeface collection beispiele/schriften/: for every face of
# its list file a text page (TEXT of scripts/schriften_gemeinsam.sh, not the
# learn page's characters) at 8, 10, 12 and 14 pt, 300 dpi, read by
# glyfant-lesen with that face's own network (-n, the network gunzipped) and
# by tesseract where it is installed; and six faces not in the collection,
# each page read with every network of the collection, the best of them
# reported beside tesseract (the best is picked by the truth: an upper bound
# for a reader that chose the network itself). Accuracy is
# 1 - edit distance / length of the truth, runs of white space one blank
# (tests/testsatz_messen -t). Writes ARBEIT/tabelle.md and each program's
# figures and texts beside it.
#   scripts/schriften_messen.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS]
# Pages are rendered only when missing, tesseract's texts kept while their
# page is older than them: a second run after new networks reads again with
# glyfant-lesen only. SAMMLUNG_ORDNER=DIR measures another collection.
# Needs the fonts of scripts/install-deps.sh --schriften-messen.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
source "$wurzel/scripts/schriften_gemeinsam.sh"
bau=$(cd "${1:?Aufruf: scripts/schriften_messen.sh BAUVERZEICHNIS [ARBEITSVERZEICHNIS]}" && pwd)
arbeit=${2:-$bau/schriften_messung}
sammlung=$(cd "${SAMMLUNG_ORDNER:-$wurzel/beispiele/schriften}" && pwd)
lesen=$bau/glyfant-lesen
messen=$bau/tests/testsatz_messen
for p in "$lesen" "$messen"; do
  [ -x "$p" ] || { echo "$p fehlt (cmake --build $bau --target glyfant-lesen testsatz_messen)" >&2; exit 1; }
done
GROESSEN=(8 10 12 14)

# faces of other Debian font packages, none of them learned: name | face | font file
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
mkdir -p "$seiten" "$arbeit/netze"
rm -rf "$arbeit/glyfant" "$arbeit/ungesehen"
mkdir -p "$arbeit/glyfant" "$arbeit/ungesehen" "$arbeit/tesseract"

# ---- the networks and the collection's faces, from the list file ----
netze=()
declare -A schriftname datei_von
for eintrag in "${SAMMLUNG[@]}"; do
  IFS='|' read -r name schrift datei groessen <<< "$eintrag"
  datei_von[$name]=$datei
done
while read -r netzdatei groessen schrift; do
  case "$netzdatei" in ';'*|'') continue ;; esac
  name=${netzdatei%.dat.gz}
  [ -n "${datei_von[$name]:-}" ] || { echo "$name: Schrift nicht in SAMMLUNG" >&2; exit 1; }
  gunzip -c "$sammlung/$netzdatei" > "$arbeit/netze/$name.dat"
  netze+=("$name")
  schriftname[$name]=$schrift
done < "$sammlung/schriften.liste"
for eintrag in "${UNGESEHEN[@]}"; do
  IFS='|' read -r name schrift datei <<< "$eintrag"
  [ -r "$datei" ] || { echo "Schrift fehlt: $datei (scripts/install-deps.sh --schriften-messen)" >&2; exit 1; }
  datei_von[$name]=$datei
  schriftname[$name]=$schrift
done

# ---- text pages, listed as the test set lists its pages ----
# seitenliste LISTE NAME...: every size of every face named
seitenliste() {
  local liste=$1 name pt; shift
  echo "; name schrift groesse(pt) lerndatei textseite wahrheit (scripts/schriften_messen.sh)" > "$seiten/$liste"
  for name in "$@"; do
    for pt in "${GROESSEN[@]}"; do
      [ -e "$seiten/$name-$pt.png" ] || textseite "${datei_von[$name]}" "$pt" "$seiten/$name-$pt"
      echo "$name-$pt $name $pt - $name-$pt.png $name-$pt.wahr" >> "$seiten/$liste"
    done
  done
}
ungesehen=()
for eintrag in "${UNGESEHEN[@]}"; do ungesehen+=("${eintrag%%|*}"); done
seitenliste sammlung.liste "${netze[@]}"
seitenliste ungesehen.liste "${ungesehen[@]}"

# lesen_mit NETZ LISTE AUSGABE: every page of LISTE read with NETZ into AUSGABE/
lesen_mit() {
  local netz=$1 liste=$2 aus=$3 name rest
  mkdir -p "$aus"
  while read -r name rest; do
    case "$name" in ';'*|'') continue ;; esac
    "$lesen" -n "$arbeit/netze/$netz.dat" "$seiten/$name.png" > "$aus/$name.txt" 2>/dev/null || true
  done < "$seiten/$liste"
}
# genauigkeiten LISTE TEXTE: "page accuracy" per line
genauigkeiten() {
  "$messen" -d "$seiten" -l "$1" -t "$2" | awk '$1 != "Seite" && $1 != "Mittel" && $1 != "Minimum" { sub("%", "", $2); print $1, $2 }'
}

# ---- the collection: each face with its own network ----
for name in "${netze[@]}"; do
  awk -v s="$name" '$2 == s' "$seiten/sammlung.liste" > "$seiten/eine.liste"
  lesen_mit "$name" eine.liste "$arbeit/glyfant/texte"
done
rm -f "$seiten/eine.liste"
genauigkeiten sammlung.liste "$arbeit/glyfant/texte" > "$arbeit/glyfant/genauigkeit.txt"

# ---- faces not in the collection: every network, the best kept ----
for netz in "${netze[@]}"; do
  lesen_mit "$netz" ungesehen.liste "$arbeit/ungesehen/$netz"
  genauigkeiten ungesehen.liste "$arbeit/ungesehen/$netz" | sed "s/\$/ $netz/"
done > "$arbeit/ungesehen/alle.txt"
# page, best accuracy, its network (the first in the collection's order on a tie)
awk '!($1 in best) || $2 > best[$1] { best[$1] = $2; netz[$1] = $3 }
     END { for (s in best) print s, best[s], netz[s] }' "$arbeit/ungesehen/alle.txt" | sort > "$arbeit/ungesehen/beste.txt"

# ---- tesseract as a new user runs it, on every page ----
if command -v tesseract >/dev/null; then
  for liste in sammlung.liste ungesehen.liste; do
    while read -r name rest; do
      case "$name" in ';'*|'') continue ;; esac
      text=$arbeit/tesseract/$name.txt
      [ "$text" -nt "$seiten/$name.png" ] && continue
      OMP_THREAD_LIMIT=1 tesseract "$seiten/$name.png" - 2>/dev/null > "$text.neu" || true
      mv "$text.neu" "$text"
    done < "$seiten/$liste"
    genauigkeiten "$liste" "$arbeit/tesseract"
  done > "$arbeit/tesseract-genauigkeit.txt"
else
  : > "$arbeit/tesseract-genauigkeit.txt"
fi

# ---- the table: face x size, glyfant-lesen / tesseract ----
{
  echo "Schriftsammlung $(basename "$sammlung"): glyfant-lesen mit dem Netz der eigenen Schrift / tesseract, Genauigkeit in %"
  echo
  kopf="| Schrift |"; linie="|---|"
  for pt in "${GROESSEN[@]}"; do kopf="$kopf $pt pt |"; linie="$linie---|"; done
  echo "$kopf"; echo "$linie"
  for name in "${netze[@]}"; do
    zeile="| ${schriftname[$name]} |"
    for pt in "${GROESSEN[@]}"; do
      g=$(awk -v s="$name-$pt" '$1 == s { print $2 }' "$arbeit/glyfant/genauigkeit.txt")
      t=$(awk -v s="$name-$pt" '$1 == s { print $2 }' "$arbeit/tesseract-genauigkeit.txt")
      zeile="$zeile ${g:--} / ${t:--} |"
    done
    echo "$zeile"
  done
  awk '{ n++; s += $2; if (n == 1 || $2 < m) { m = $2; w = $1 } }
       END { if (n) printf "\nglyfant-lesen: Mittel %.1f %%, Minimum %.1f %% (%s); unter 99 %%: %d von %d Seiten\n", s / n, m, w, u, n }
       $2 < 99 { u++ }' "$arbeit/glyfant/genauigkeit.txt"
  awk '{ n++; s += $2 } END { if (n) printf "tesseract: Mittel %.1f %% ueber alle Seiten\n", s / n }' "$arbeit/tesseract-genauigkeit.txt"
  echo
  echo "Schriften nicht in der Sammlung: das beste Netz der Sammlung (obere Schranke: nach der Wahrheit gewaehlt) / tesseract, Genauigkeit in %"
  echo
  echo "$kopf"; echo "$linie"
  for name in "${ungesehen[@]}"; do
    zeile="| ${schriftname[$name]} |"
    for pt in "${GROESSEN[@]}"; do
      read -r _ g netz <<< "$(awk -v s="$name-$pt" '$1 == s' "$arbeit/ungesehen/beste.txt")"
      t=$(awk -v s="$name-$pt" '$1 == s { print $2 }' "$arbeit/tesseract-genauigkeit.txt")
      zeile="$zeile ${g:--} (${netz:--}) / ${t:--} |"
    done
    echo "$zeile"
  done
} > "$arbeit/tabelle.md"
cat "$arbeit/tabelle.md"
