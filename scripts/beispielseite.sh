#!/usr/bin/env bash
# Renders the sample page beispiele/seite.png from a free font and writes its
# learn file beispiele/lerndaten.txt (one box for every character of the
# alphabet rows). Every glyph is drawn once on its own and the glyphs of a
# line are set side by side with fixed blank columns between their ink, so that
# the page fits the default letter metrics: letters never touch, letters of
# a word stand at most LUECKE columns apart, words WORTLUECKE columns.
#   scripts/beispielseite.sh [ZIELVERZEICHNIS]
# Needs ImageMagick (convert) and the font below (fonts-urw-base35).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=${1:-$wurzel/beispiele}
SCHRIFT=${SCHRIFT:-C059-Bold}
GROESSE=${GROESSE:-60}
LUECKE=${LUECKE:-3}          # blank columns between letters of a word
WORTLUECKE=${WORTLUECKE:-16} # blank columns between words
ZEICHENLUECKE=24             # between the characters of the alphabet rows
RAND=40                      # page margin
GRUND=110                    # base line inside a glyph's tile
HOEHE=100                    # distance of the base lines

alphabet=("abcdefghijklm" "nopqrstuvwxyz" "ABCDEFGHIJKLM" "NOPQRSTUVWXYZ" "0123456789.,-")
text=("Zwoelf Boxer kaempfen im Wind."
      "Der Fuchs liest sieben Buecher."
      "Viktor malt heute gut.")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$ziel"

# ---- every distinct character once, each in its own 200 x 160 tile ----
alle=$(printf '%s' "${alphabet[@]}" "${text[@]}" | tr -d ' ' | fold -w1 | awk '!s[$0]++' | tr -d '\n')
declare -A kachel
args=(-size "$((200 * ${#alle}))x160" xc:white -font "$SCHRIFT" -pointsize "$GROESSE" -fill black)
for ((i = 0; i < ${#alle}; i++)); do
  kachel[${alle:i:1}]=$i
  args+=(-annotate "+$((200 * i + 40))+$GRUND" "${alle:i:1}")
done
convert "${args[@]}" -threshold 50% "$tmp/glyphen.png"
# ink box of each tile: width, height, left and top inside the tile
mapfile -t masse < <(convert "$tmp/glyphen.png" -crop 200x160 +repage -trim -format '%w %h %X %Y\n' info: | tr -d '+')

# ---- layout: x of each glyph in its line, its rows relative to the base line ----
platz=()   # "character tile page-x page-y width height"
breite=0
setzen() { # setzen Y LUECKE WORTLUECKE TEXT
  local y=$1 luecke=$2 wortluecke=$3 text=$4 x=0 i c abstand=0 erstes=1 k w h gx gy
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [ "$c" = " " ]; then abstand=$wortluecke; continue; fi
    if [ $erstes = 0 ]; then
      [ "$abstand" = 0 ] && abstand=$luecke
      x=$((x + abstand))
    fi
    k=${kachel[$c]}
    read -r w h gx gy <<< "${masse[$k]}"
    platz+=("$c $k $((RAND + x)) $((y + gy - GRUND)) $w $h $gx $gy")
    x=$((x + w))
    erstes=0
    abstand=0
  done
  [ $x -gt $breite ] && breite=$x
  return 0
}
# base lines: alphabet rows, a blank strip, the text block
y=$((RAND + 60))
for z in "${alphabet[@]}"; do setzen $y $ZEICHENLUECKE $ZEICHENLUECKE "$z"; y=$((y + HOEHE)); done
proben=${#platz[@]}
y=$((y + HOEHE))
textoben=$((y - 60))
for z in "${text[@]}"; do setzen $y $LUECKE $WORTLUECKE "$z"; y=$((y + HOEHE)); done
textunten=$((y - HOEHE + 30))
seitenbreite=$((breite + 2 * RAND))
seitenhoehe=$((y - HOEHE + 30 + RAND))

args=("$tmp/glyphen.png" -write mpr:g +delete -size "${seitenbreite}x${seitenhoehe}" xc:white)
for p in "${platz[@]}"; do
  read -r c k px py w h gx gy <<< "$p"
  args+=("(" mpr:g -crop "${w}x${h}+$((200 * k + gx))+${gy}" +repage ")" -geometry "+$px+$py" -composite)
done
convert "${args[@]}" -colorspace Gray -depth 8 -define png:exclude-chunks=date,time \
  +set date:create +set date:modify "$ziel/seite.png"

# ---- learn file: a box 2 pixels around the ink of every alphabet character ----
{
  echo "seite.png"
  echo "; $SCHRIFT ${GROESSE}, geschrieben von scripts/beispielseite.sh"
  echo "; Textblock: x=$((RAND - 10)) y=$((textoben - 10)) breite=$((breite + 20)) hoehe=$((textunten - textoben + 20))"
  for ((i = 0; i < proben; i++)); do
    read -r c k px py w h gx gy <<< "${platz[$i]}"
    echo "$((px - 2)) $((py - 2)) '$c' $((w + 4)) $((h + 4))"
  done
} > "$ziel/lerndaten.txt"
echo "$ziel/seite.png: ${seitenbreite} x ${seitenhoehe}, $proben Proben"
