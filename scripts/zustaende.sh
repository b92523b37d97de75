#!/usr/bin/env bash
# Renders pages as real scans have them, for measuring the page reader: for
# every condition (a turn, tight line pitch, specks, blur, low resolution,
# JPEG, a photocopy, uneven light, a heading, an italic face; eng+2 is a
# block of line pitch 1.0 em turned by 2 degrees) and each of four
# typefaces a text page of ten lines with its truth text, and a learn page
# (every character of ZEICHEN once, in a grid of cells) degraded the same way
# with its learn file marked on the degraded page: the boxes are the clean
# ink's boxes carried to where the ink is on the degraded page (turned with
# the page, scaled with its resolution, widened by the blur). Noise uses fixed
# seeds: the same run writes the same pages.
#   scripts/zustaende.sh ZIELVERZEICHNIS [ZUSTAND...]
# Writes ZIEL/zustaende.liste in the format of the test set's lists
# (name schrift groesse lerndatei textseite wahrheit); a page's name is
# ZUSTAND--SCHRIFT. Needs ImageMagick (convert) and the fonts of
# fonts-dejavu-core, fonts-liberation and fonts-urw-base35. SCHRIFTEN="NAME..."
# in the environment keeps only those typefaces.
set -euo pipefail
ziel=${1:?Aufruf: scripts/zustaende.sh ZIELVERZEICHNIS [ZUSTAND...]}
shift
ZEICHEN="ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:!?-()'"
PRO_ZEILE=13
PT=10

# name, upright font file, italic font file
schriften=(
  "liberation-serif /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf /usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf"
  "dejavu-sans      /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"
  "liberation-mono  /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf /usr/share/fonts/truetype/liberation/LiberationMono-Italic.ttf"
  "c059             /usr/share/fonts/opentype/urw-base35/C059-Roman.otf /usr/share/fonts/opentype/urw-base35/C059-Italic.otf"
  "p052             /usr/share/fonts/opentype/urw-base35/P052-Roman.otf /usr/share/fonts/opentype/urw-base35/P052-Italic.otf"
)
# faces made only when SCHRIFTEN names them (the default set stays five)
if [ -n "${SCHRIFTEN:-}" ]; then
  schriften+=("dejavu-serif     /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf /usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf")
fi

# condition: kind and value (see verschlechtern and textseite)
alle_zustaende=(
  sauber
  drehung+1 drehung-1 drehung+2 drehung-2 drehung+3 drehung-3
  abstand1.0 abstand1.12 abstandeigen eng+2
  flecken0.5 flecken2
  unschaerfe1 unschaerfe1.5
  dpi150 dpi200
  jpeg30 fotokopie licht
  ueberschrift kursiv
)
if [ $# -gt 0 ]; then zustaende=("$@"); else zustaende=("${alle_zustaende[@]}"); fi

# ten lines of ordinary sentences, only characters of ZEICHEN and blanks
TEXT=(
  "The harbour was quiet that morning; only two boats (both old) lay at the"
  "pier, and the fishermen sat by the nets, mending them with quick fingers."
  "Nobody expected the steamer before noon. At 9.45 a boy ran up the hill:"
  "She's coming! - but it was only a barge, loaded with coal and timber, far"
  "behind its time. Why wait? asked Jakob, who kept the books for the mill."
  "Prices were low in 1921: flour at 3,20 a sack, oil at 17 pence a gallon."
  "Every week the ledger grew longer, and every week the quay looked emptier;"
  "yet the village held on. Maximilian Quast, the joiner, built new shelves"
  "for the school, and Vera Kellog taught sixty children to read and write."
  "By evening the fog had lifted, and the lights of Zeeburg were in sight."
)
UEBERSCHRIFT="Harbour Notes, 1921"

grau=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time +set date:create +set date:modify)

# The degradation of a condition, applied to page $1 into $2 with seed $3.
verschlechtern() {
  local ein=$1 aus=$2 seed=$3
  case "$zustand" in
    drehung*|eng*) convert "$ein" -background white -virtual-pixel white -distort SRT "$winkel" "${grau[@]}" "$aus" ;;
    flecken*)
      local p; p=$(awk -v p="${zustand#flecken}" 'BEGIN { print p / 100 }')
      convert "$ein" -seed "$seed" -fx "r = rand(); r < $p / 2 ? 0 : (r < $p ? 1 : u)" "${grau[@]}" "$aus" ;;
    unschaerfe*) convert "$ein" -gaussian-blur "0x${zustand#unschaerfe}" "${grau[@]}" "$aus" ;;
    jpeg30) convert "$ein" -quality 30 "jpg:$aus.jpg" && convert "$aus.jpg" "${grau[@]}" "$aus" && rm -f "$aus.jpg" ;;
    fotokopie)
      # a copier: a little blur and toner noise, then black or white
      convert "$ein" -gaussian-blur 0x0.8 -seed "$seed" -attenuate 0.6 +noise Gaussian -threshold 55% "${grau[@]}" "$aus" ;;
    licht)
      # light falling off from the left edge to 40 % at the right
      local w h; read -r w h <<< "$(convert "$ein" -format '%w %h' info:)"
      convert "$ein" \( -size "${h}x${w}" gradient:white-gray40 -rotate -90 \) -compose multiply -composite "${grau[@]}" "$aus" ;;
    *) cp "$ein" "$aus" ;;
  esac
}

# Carries a clean box (x y w h, page W x H) to the degraded page.
kasten_tragen() {
  local x=$1 y=$2 w=$3 h=$4 W=$5 H=$6
  case "$zustand" in
    drehung*|eng*)
      # -distort SRT turns clockwise about the page centre
      awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v W="$W" -v H="$H" -v a="$winkel" 'BEGIN {
        r = a * 3.14159265358979 / 180; c = cos(r); s = sin(r); cx = W / 2; cy = H / 2
        x0 = 1e9; y0 = 1e9; x1 = -1e9; y1 = -1e9
        for (i = 0; i < 4; i++) {
          px = x + (i % 2) * w; py = y + int(i / 2) * h
          qx = cx + (px - cx) * c - (py - cy) * s; qy = cy + (px - cx) * s + (py - cy) * c
          if (qx < x0) x0 = qx; if (qx > x1) x1 = qx; if (qy < y0) y0 = qy; if (qy > y1) y1 = qy
        }
        printf "%d %d %d %d\n", int(x0), int(y0), int(x1 - x0 + 1.999), int(y1 - y0 + 1.999) }' ;;
    unschaerfe*)
      local r; r=$(awk -v s="${zustand#unschaerfe}" 'BEGIN { printf "%d", 2 * s + 0.999 }')
      echo "$((x - r)) $((y - r)) $((w + 2 * r)) $((h + 2 * r))" ;;
    *) echo "$x $y $w $h" ;;
  esac
}

mkdir -p "$ziel"
liste="$ziel/zustaende.liste"
echo "; name schrift groesse(pt) lerndatei textseite wahrheit (scripts/zustaende.sh)" > "$liste"
seed=1
for zustand in "${zustaende[@]}"; do
  dpi=300
  case "$zustand" in dpi*) dpi=${zustand#dpi} ;; esac
  # eng+W: line pitch 1.0 em, turned by W degrees
  winkel=0
  case "$zustand" in drehung*) winkel=${zustand#drehung} ;; eng*) winkel=${zustand#eng} ;; esac
  for si in "${!schriften[@]}"; do
    read -r sname aufrecht kursiv <<< "${schriften[$si]}"
    if [ -n "${SCHRIFTEN:-}" ] && [[ " $SCHRIFTEN " != *" $sname "* ]]; then continue; fi
    datei=$aufrecht
    [ "$zustand" = kursiv ] && datei=$kursiv
    [ -r "$datei" ] || { echo "Schrift fehlt: $datei" >&2; exit 1; }
    name="$zustand--$sname"
    em=$((PT * dpi / 72))
    rand=$((3 * em))
    seed=$((seed + 1))

    # ---- learn page: one character per cell, a wide margin for the turn ----
    zb=$((2 * em)); zh=$((2 * em)); grund=$((13 * em / 10))
    n=${#ZEICHEN}
    zeilen=$(((n + PRO_ZEILE - 1) / PRO_ZEILE))
    W=$((PRO_ZEILE * zb + 2 * rand)); H=$((zeilen * zh + 2 * rand))
    args=(-density "$dpi" -size "${W}x${H}" xc:white -font "$datei" -pointsize "$PT" -fill black)
    for ((i = 0; i < n; i++)); do
      c=${ZEICHEN:i:1}
      args+=(-annotate "+$((rand + (i % PRO_ZEILE) * zb + em / 2))+$((rand + (i / PRO_ZEILE) * zh + grund))" "$c")
    done
    convert "${args[@]}" "${grau[@]}" "$ziel/$name-lern-sauber.png"
    # the ink box of every cell, in page coordinates
    # the ink box of every cell (offsets inside the grid, the margin added below)
    mapfile -t masse < <(convert "$ziel/$name-lern-sauber.png" -crop "$((PRO_ZEILE * zb))x$((zeilen * zh))+$rand+$rand" +repage \
      -crop "${zb}x${zh}" -trim -format '%w %h %X %Y\n' info: 2>/dev/null | tr -d '+')
    verschlechtern "$ziel/$name-lern-sauber.png" "$ziel/$name-lern.png" "$seed"
    rm -f "$ziel/$name-lern-sauber.png"
    {
      echo "$name-lern.png"
      echo "; $sname $PT pt, $dpi dpi, $zustand, geschrieben von scripts/zustaende.sh"
      for ((i = 0; i < n; i++)); do
        c=${ZEICHEN:i:1}
        read -r w h x y <<< "${masse[$i]}"
        x=$((x + rand)); y=$((y + rand))
        read -r x y w h <<< "$(kasten_tragen $((x - 2)) $((y - 2)) $((w + 4)) $((h + 4)) "$W" "$H")"
        if [ "$c" = "'" ]; then zc=39; else zc="'$c'"; fi
        echo "$x $y $zc $w $h"
      done
    } > "$ziel/$name-lern.txt"

    # ---- text page: ten lines at 1.2 em (or the condition's pitch) ----
    abstand=1.2
    case "$zustand" in abstand1*) abstand=${zustand#abstand} ;; eng*) abstand=1.0 ;; esac
    args=(-density "$dpi" -size "$((60 * em))x$((20 * em))" xc:white -font "$datei" -pointsize "$PT" -fill black)
    oben=$((2 * em))
    wahr=()
    if [ "$zustand" = ueberschrift ]; then
      args+=(-pointsize 18 -annotate "+$em+$oben" "$UEBERSCHRIFT" -pointsize "$PT")
      oben=$((oben + 2 * em))
      wahr+=("$UEBERSCHRIFT")
    fi
    if [ "$zustand" = abstandeigen ]; then
      # the font's own line spacing: one annotation of all lines
      args+=(-annotate "+$em+$oben" "$(printf '%s\n' "${TEXT[@]}")")
    else
      for k in "${!TEXT[@]}"; do
        y=$(awk -v o="$oben" -v k="$k" -v a="$abstand" -v e="$em" 'BEGIN { printf "%d", o + k * a * e + 0.5 }')
        args+=(-annotate "+$em+$y" "${TEXT[$k]}")
      done
    fi
    wahr+=("${TEXT[@]}")
    convert "${args[@]}" -trim +repage -bordercolor white -border "$((2 * em))" "${grau[@]}" "$ziel/$name-text-sauber.png"
    verschlechtern "$ziel/$name-text-sauber.png" "$ziel/$name-text.png" "$((seed + 1000))"
    rm -f "$ziel/$name-text-sauber.png"
    printf '%s\n' "${wahr[@]}" > "$ziel/$name-text.wahr"
    echo "$name $sname $PT $name-lern.txt $name-text.png $name-text.wahr" >> "$liste"
    echo "$name: Text $(convert "$ziel/$name-text.png" -format '%wx%h' info:)" >&2
  done
done
