#!/usr/bin/env bash
# Measures learning from a transcript against learning from the character
# grid and against tesseract: for each typeface and condition a page of
# twenty lines is rendered (and degraded as scripts/zustaende.sh degrades);
# glyfant-lesen --abschrift learns from the transcript of its first ten
# lines, then reads the other ten lines (-b) and the text page of
# scripts/zustaende.sh (another text in the same face). The grid column
# learns from the learn page of scripts/zustaende.sh instead. Prints a
# Markdown table of character accuracy (100 - edit distance / characters;
# characters never in the transcript count as errors where they occur).
#   scripts/abschrift_messen.sh BAUORDNER [ZIELORDNER]
# Needs ImageMagick, the fonts of scripts/zustaende.sh and, for its column,
# tesseract (otherwise "-"). ZUSTAENDE="..." in the environment chooses the
# conditions (default: sauber unschaerfe1.5 fotokopie flecken0.5), VORLAGEN="..."
# the ways of glyfant-lesen --vorlagen measured on the transcript's learn file
# (default: mittel erste), a pair of columns each.
set -euo pipefail
bau=${1:?Aufruf: scripts/abschrift_messen.sh BAUORDNER [ZIELORDNER]}
ziel=${2:-$(mktemp -d)}
lesen="$bau/glyfant-lesen"
quelle=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$ziel"
SCHRIFTEN_LISTE=(liberation-serif dejavu-sans liberation-mono c059 p052 dejavu-serif)
read -r -a ZUSTAENDE <<< "${ZUSTAENDE:-sauber unschaerfe1.5 fotokopie flecken0.5}"
read -r -a VORLAGEN <<< "${VORLAGEN:-mittel erste}"
PT=10
DPI=300

declare -A datei=(
  [liberation-serif]=/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf
  [dejavu-sans]=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  [liberation-mono]=/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf
  [c059]=/usr/share/fonts/opentype/urw-base35/C059-Roman.otf
  [p052]=/usr/share/fonts/opentype/urw-base35/P052-Roman.otf
  [dejavu-serif]=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
)

# twenty lines of ordinary text, other than the text page of zustaende.sh;
# the first ten are the transcript (together they hold every character of
# the grid of zustaende.sh), the last ten are read
SEITE=(
  "Quiet days in October: the Yale museum opened at 10, closed at 4.30;"
  "Dr. Xavier Kemp (its keeper) wrote to Jane Walsh about the new wing."
  "Visitors came by bus from Bristol, Glasgow and Hull - some 2,659 in all!"
  "Zoe asked: Why does the Egyptian room need eighty more lamps?"
  "Nobody knew. Ursula found a crate of old maps, juggling the lids;"
  "Frank's joke was that Uncle Oscar had hidden gold in it (he had not)."
  "In March 1987 the roof leaked, and Sister Clare moved the quilts upstairs."
  "Lamps, tapes, boxes: everything was squeezed into room 7, beside the vault."
  "The Mayor visited twice; he liked the Roman jugs and the wax figures."
  "At last, on a grey Thursday, Pia opened the wing, and every guide smiled."
  "Quick footsteps sounded on the jetty as the first boat appeared again,"
  "bringing flour, lamp oil, newspapers and a box of oranges for the school."
  "Everybody gathered to watch; even old Mrs. Vogel left her warm kitchen."
  "The captain, a young man from Zwolle, waved his cap and shouted: 1907!"
  "It was the year painted on his bow, not a greeting, but they cheered."
  "Jokes about his boat lasted until summer, when he married the baker's"
  "daughter and stayed. By then the doctor's diary held 118 pages of notes,"
  "six drawings of frost ferns, and a list of birds (twenty-five kinds)."
  "Years later his grandson found the diary in a drawer, wrapped in oilcloth,"
  "and read it aloud to the family, who laughed at the exact same places."
)
grau=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time +set date:create +set date:modify)

verschlechtern() {
  local ein=$1 aus=$2 seed=$3
  case "$zustand" in
    unschaerfe*) convert "$ein" -gaussian-blur "0x${zustand#unschaerfe}" "${grau[@]}" "$aus" ;;
    flecken*)
      local p; p=$(awk -v p="${zustand#flecken}" 'BEGIN { print p / 100 }')
      convert "$ein" -seed "$seed" -fx "r = rand(); r < $p / 2 ? 0 : (r < $p ? 1 : u)" "${grau[@]}" "$aus" ;;
    fotokopie) convert "$ein" -gaussian-blur 0x0.8 -seed "$seed" -attenuate 0.6 +noise Gaussian -threshold 55% "${grau[@]}" "$aus" ;;
    *) cp "$ein" "$aus" ;;
  esac
}

# accuracy of text file $2 against truth $1 (lines joined by blanks, runs of
# blanks as one)
genauigkeit() {
  python3 - "$1" "$2" <<'EOF'
import sys
def norm(p):
    return ' '.join(' '.join(l.split()) for l in open(p, errors='replace').read().split('\n') if l.strip())
w, g = norm(sys.argv[1]), norm(sys.argv[2])
prev = list(range(len(g) + 1))
for i, a in enumerate(w, 1):
    cur = [i]
    for j, b in enumerate(g, 1):
        cur.append(min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a != b)))
    prev = cur
print("%.2f" % (100.0 * (1 - prev[-1] / max(1, len(w)))))
EOF
}

SCHRIFTEN="${SCHRIFTEN_LISTE[*]}" bash "$quelle/scripts/zustaende.sh" "$ziel/z" "${ZUSTAENDE[@]}" 2> /dev/null || true
kopf="| Schrift | Zustand |"; linie="|---|---|"
for v in "${VORLAGEN[@]}"; do kopf+=" Abschrift ($v): Rest | Abschrift ($v): andere Seite |"; linie+="---|---|"; done
echo "$kopf Gitter: Rest der Seite | Gitter: andere Seite | tesseract: Rest | tesseract: andere Seite | gepaarte Zeilen |"
echo "$linie---|---|---|---|---|"
em=$((PT * DPI / 72))
for zustand in "${ZUSTAENDE[@]}"; do
  for s in "${SCHRIFTEN_LISTE[@]}"; do
    n="$zustand--$s"
    args=(-density "$DPI" -size "$((60 * em))x$((28 * em))" xc:white -font "${datei[$s]}" -pointsize "$PT" -fill black)
    for k in "${!SEITE[@]}"; do
      args+=(-annotate "+$em+$((2 * em + k * 12 * em / 10))" "${SEITE[$k]}")
    done
    convert "${args[@]}" "${grau[@]}" "$ziel/$n-sauber.png"
    verschlechtern "$ziel/$n-sauber.png" "$ziel/$n.png" 7
    printf '%s\n' "${SEITE[@]:0:10}" > "$ziel/$n-abschrift.txt"
    printf '%s\n' "${SEITE[@]:10:10}" > "$ziel/$n-rest.wahr"
    # the rest: from below the descenders of line ten to the page's foot
    schnitt=$((2 * em + 9 * 12 * em / 10 + 4 * em / 10))
    rest="0,$schnitt,$((60 * em)),$((28 * em - schnitt))"
    gepaart=$("$lesen" --abschrift "$ziel/$n-abschrift.txt" --lerndatei-schreiben "$ziel/$n-ab.txt" "$ziel/$n.png" 2>&1 |
      sed -n 's/^\([0-9]*\) von \([0-9]*\) Zeilen.*/\1\/\2/p')
    spalten=""
    for v in "${VORLAGEN[@]}"; do
      "$lesen" -l "$ziel/$n-ab.txt" --vorlagen "$v" -b "$rest" "$ziel/$n.png" > "$ziel/$n-ab-$v-rest.txt" 2> /dev/null || true
      "$lesen" -l "$ziel/$n-ab.txt" --vorlagen "$v" "$ziel/z/$n-text.png" > "$ziel/$n-ab-$v-andere.txt" 2> /dev/null || true
      a_andere=-
      [ -r "$ziel/z/$n-text.wahr" ] && a_andere=$(genauigkeit "$ziel/z/$n-text.wahr" "$ziel/$n-ab-$v-andere.txt")
      spalten+=" $(genauigkeit "$ziel/$n-rest.wahr" "$ziel/$n-ab-$v-rest.txt") | $a_andere |"
    done
    g_rest=-; g_andere=-
    if [ -r "$ziel/z/$n-lern.txt" ]; then
      "$lesen" -l "$ziel/z/$n-lern.txt" -b "$rest" "$ziel/$n.png" > "$ziel/$n-g-rest.txt" 2> /dev/null || true
      "$lesen" -l "$ziel/z/$n-lern.txt" "$ziel/z/$n-text.png" > "$ziel/$n-g-andere.txt" 2> /dev/null || true
      g_rest=$(genauigkeit "$ziel/$n-rest.wahr" "$ziel/$n-g-rest.txt")
      g_andere=$(genauigkeit "$ziel/z/$n-text.wahr" "$ziel/$n-g-andere.txt")
    fi
    t_rest=-; t_andere=-
    if command -v tesseract > /dev/null; then
      convert "$ziel/$n.png" -crop "$((60 * em))x$((28 * em - schnitt))+0+$schnitt" +repage "$ziel/$n-rest.png"
      tesseract "$ziel/$n-rest.png" - --psm 6 > "$ziel/$n-t-rest.txt" 2> /dev/null || true
      t_rest=$(genauigkeit "$ziel/$n-rest.wahr" "$ziel/$n-t-rest.txt")
      if [ -r "$ziel/z/$n-text.wahr" ]; then
        tesseract "$ziel/z/$n-text.png" - --psm 6 > "$ziel/$n-t-andere.txt" 2> /dev/null || true
        t_andere=$(genauigkeit "$ziel/z/$n-text.wahr" "$ziel/$n-t-andere.txt")
      fi
    fi
    echo "| $s | $zustand |$spalten $g_rest | $g_andere | $t_rest | $t_andere | $gepaart |"
  done
done
