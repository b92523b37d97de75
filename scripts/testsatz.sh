#!/usr/bin/env bash
# Renders the test set tests/daten/testsatz/: for every font and size a
# training page (every character of ZEICHEN once, in a grid of cells) with its
# learn file, and a text page of three lines with its truth text. Anti-aliased
# at 300 dpi, stored as 8-bit grey PNG. The learn boxes come from the rendered
# ink: every character stands alone in its cell, and the cell's non-white
# pixels give its box (two white pixels added on every side).
#   scripts/testsatz.sh [ZIELVERZEICHNIS]
# Needs ImageMagick (convert) and the fonts of fonts-dejavu-core,
# fonts-liberation and fonts-urw-base35 (scripts/install-deps.sh).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=${1:-$wurzel/tests/daten/testsatz}
DPI=300
GROESSEN=(10 12 14)
ZEICHEN="ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:!?-()'"
PRO_ZEILE=13

# name, kind, font file
schriften=(
  "dejavu-sans      sans  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "dejavu-serif     serif /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
  "dejavu-mono      mono  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
  "liberation-sans  sans  /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
  "liberation-serif serif /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
  "liberation-mono  mono  /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf"
  "c059             serif /usr/share/fonts/opentype/urw-base35/C059-Roman.otf"
  "nimbus-mono      mono  /usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf"
)

# three texts of ordinary sentences, only characters of ZEICHEN and blanks
texte=(
  "Der schnelle Fuchs springt ueber den faulen Hund.|Am 14. Mai (ein Freitag) kamen 27 Gaeste; alle blieben!|Wie viel kostet es? Etwa 3,50 - sagt Jo's Liste."
  "The quick brown fox jumps over the lazy dog.|Pack my box with five dozen liquor jugs: 1920 to 1986.|Was it a car or a cat I saw? No, it's (probably) a dog!"
  "Franz jagt im komplett verwahrlosten Taxi quer durch Bayern.|Sieben Uhr: Kaffee, Brot und 2 Eier - dann los!|Warum nicht? Quax' Vogel fliegt (fast) 60 km weit; toll."
)

grau=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time +set date:create +set date:modify)

mkdir -p "$ziel"
liste="$ziel/testsatz.liste"
{
  echo "; name schrift groesse(pt) lerndatei textseite wahrheit"
} > "$liste"

for si in "${!schriften[@]}"; do
  read -r sname art datei <<< "${schriften[$si]}"
  [ -r "$datei" ] || { echo "Schrift fehlt: $datei" >&2; exit 1; }
  for gi in "${!GROESSEN[@]}"; do
    pt=${GROESSEN[$gi]}
    name="$sname-$pt"
    em=$((pt * DPI / 72))            # pixels of one em
    zb=$((2 * em)); zh=$((2 * em))   # cell size
    grund=$((13 * em / 10))          # base line inside a cell
    n=${#ZEICHEN}
    zeilen=$(((n + PRO_ZEILE - 1) / PRO_ZEILE))

    # ---- training page: one character per cell, drawn at a known origin ----
    args=(-density "$DPI" -size "$((PRO_ZEILE * zb))x$((zeilen * zh))" xc:white -font "$datei" -pointsize "$pt" -fill black)
    for ((i = 0; i < n; i++)); do
      c=${ZEICHEN:i:1}
      args+=(-annotate "+$(((i % PRO_ZEILE) * zb + em / 2))+$(((i / PRO_ZEILE) * zh + grund))" "$c")
    done
    convert "${args[@]}" "${grau[@]}" "$ziel/$name-lern.png"
    # the ink box of every cell (page coordinates: the crop keeps its offset)
    mapfile -t masse < <(convert "$ziel/$name-lern.png" -crop "${zb}x${zh}" -trim -format '%w %h %X %Y\n' info: 2>/dev/null | tr -d '+')
    {
      echo "$name-lern.png"
      echo "; $sname ($art) ${pt} pt, ${DPI} dpi, geschrieben von scripts/testsatz.sh"
      for ((i = 0; i < n; i++)); do
        c=${ZEICHEN:i:1}
        read -r w h x y <<< "${masse[$i]}"
        # the apostrophe is written as its code
        if [ "$c" = "'" ]; then zc=39; else zc="'$c'"; fi
        echo "$((x - 2)) $((y - 2)) $zc $((w + 4)) $((h + 4))"
      done
    } > "$ziel/$name-lern.txt"

    # ---- text page: three lines, line pitch 1.5 em, 1 em margin ----
    IFS='|' read -r -a zeilentext <<< "${texte[$(((si + gi) % 3))]}"
    args=(-density "$DPI" -size "$((40 * em))x$((6 * em))" xc:white -font "$datei" -pointsize "$pt" -fill black)
    for k in "${!zeilentext[@]}"; do
      args+=(-annotate "+$em+$((em + k * 3 * em / 2))" "${zeilentext[$k]}")
    done
    convert "${args[@]}" -trim +repage -bordercolor white -border "$em" "${grau[@]}" "$ziel/$name-text.png"
    printf '%s\n' "${zeilentext[@]}" > "$ziel/$name-text.wahr"

    echo "$name $sname $pt $name-lern.txt $name-text.png $name-text.wahr" >> "$liste"
    echo "$name: $(convert "$ziel/$name-lern.png" -format '%wx%h' info:), Text $(convert "$ziel/$name-text.png" -format '%wx%h' info:)" >&2
  done
done
