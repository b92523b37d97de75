# The typeface collection's faces and how their pages are rendered, sourced by
# scripts/schriften_machen.sh and scripts/schriften_messen.sh: the table of
# faces (name, face name, font file), the learn page with its learn file and
# the text page with its truth. Anti-aliased at 300 dpi, 8-bit grey PNG
# without time stamps, so the same machine renders the same pages.

DPI=300
# every character a learn page teaches
ZEICHEN="ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:!?-()'"
PRO_ZEILE=13
SCHRIFTORDNER_TT=/usr/share/fonts/truetype
SCHRIFTORDNER_URW=/usr/share/fonts/opentype/urw-base35

# The collection: file name (without .dat.gz) | face name | font file |
# sizes of its learn page in pt (the first size's samples are the ones first
# learning takes), as scripts/schriften_lerngroesse.sh chose them.
# Text faces of DejaVu (fonts-dejavu-core, fonts-dejavu-extra), Liberation
# (fonts-liberation) and the URW base 35 (fonts-urw-base35), each upright,
# bold and italic; no symbol, dingbat or script face.
SAMMLUNG=(
  "dejavu-sans|DejaVu Sans|$SCHRIFTORDNER_TT/dejavu/DejaVuSans.ttf|12"
  "dejavu-sans-bold|DejaVu Sans Bold|$SCHRIFTORDNER_TT/dejavu/DejaVuSans-Bold.ttf|13"
  "dejavu-sans-oblique|DejaVu Sans Oblique|$SCHRIFTORDNER_TT/dejavu/DejaVuSans-Oblique.ttf|9"
  "dejavu-serif|DejaVu Serif|$SCHRIFTORDNER_TT/dejavu/DejaVuSerif.ttf|8"
  "dejavu-serif-bold|DejaVu Serif Bold|$SCHRIFTORDNER_TT/dejavu/DejaVuSerif-Bold.ttf|13"
  "dejavu-serif-italic|DejaVu Serif Italic|$SCHRIFTORDNER_TT/dejavu/DejaVuSerif-Italic.ttf|14"
  "dejavu-sans-mono|DejaVu Sans Mono|$SCHRIFTORDNER_TT/dejavu/DejaVuSansMono.ttf|9"
  "dejavu-sans-mono-bold|DejaVu Sans Mono Bold|$SCHRIFTORDNER_TT/dejavu/DejaVuSansMono-Bold.ttf|11"
  "dejavu-sans-mono-oblique|DejaVu Sans Mono Oblique|$SCHRIFTORDNER_TT/dejavu/DejaVuSansMono-Oblique.ttf|9"
  "liberation-sans|Liberation Sans|$SCHRIFTORDNER_TT/liberation/LiberationSans-Regular.ttf|10"
  "liberation-sans-bold|Liberation Sans Bold|$SCHRIFTORDNER_TT/liberation/LiberationSans-Bold.ttf|11"
  "liberation-sans-italic|Liberation Sans Italic|$SCHRIFTORDNER_TT/liberation/LiberationSans-Italic.ttf|12"
  "liberation-serif|Liberation Serif|$SCHRIFTORDNER_TT/liberation/LiberationSerif-Regular.ttf|10"
  "liberation-serif-bold|Liberation Serif Bold|$SCHRIFTORDNER_TT/liberation/LiberationSerif-Bold.ttf|14"
  "liberation-serif-italic|Liberation Serif Italic|$SCHRIFTORDNER_TT/liberation/LiberationSerif-Italic.ttf|14"
  "liberation-mono|Liberation Mono|$SCHRIFTORDNER_TT/liberation/LiberationMono-Regular.ttf|12"
  "liberation-mono-bold|Liberation Mono Bold|$SCHRIFTORDNER_TT/liberation/LiberationMono-Bold.ttf|10"
  "liberation-mono-italic|Liberation Mono Italic|$SCHRIFTORDNER_TT/liberation/LiberationMono-Italic.ttf|13"
  "nimbus-roman|Nimbus Roman|$SCHRIFTORDNER_URW/NimbusRoman-Regular.otf|12"
  "nimbus-roman-bold|Nimbus Roman Bold|$SCHRIFTORDNER_URW/NimbusRoman-Bold.otf|14"
  "nimbus-roman-italic|Nimbus Roman Italic|$SCHRIFTORDNER_URW/NimbusRoman-Italic.otf|9"
  "nimbus-sans|Nimbus Sans|$SCHRIFTORDNER_URW/NimbusSans-Regular.otf|12"
  "nimbus-sans-bold|Nimbus Sans Bold|$SCHRIFTORDNER_URW/NimbusSans-Bold.otf|13"
  "nimbus-sans-italic|Nimbus Sans Italic|$SCHRIFTORDNER_URW/NimbusSans-Italic.otf|11"
  "nimbus-sans-narrow|Nimbus Sans Narrow|$SCHRIFTORDNER_URW/NimbusSansNarrow-Regular.otf|14"
  "nimbus-sans-narrow-bold|Nimbus Sans Narrow Bold|$SCHRIFTORDNER_URW/NimbusSansNarrow-Bold.otf|14"
  "nimbus-sans-narrow-oblique|Nimbus Sans Narrow Oblique|$SCHRIFTORDNER_URW/NimbusSansNarrow-Oblique.otf|14"
  "nimbus-mono|Nimbus Mono PS|$SCHRIFTORDNER_URW/NimbusMonoPS-Regular.otf|14"
  "nimbus-mono-bold|Nimbus Mono PS Bold|$SCHRIFTORDNER_URW/NimbusMonoPS-Bold.otf|10"
  "nimbus-mono-italic|Nimbus Mono PS Italic|$SCHRIFTORDNER_URW/NimbusMonoPS-Italic.otf|11"
  "c059|C059 Roman|$SCHRIFTORDNER_URW/C059-Roman.otf|13"
  "c059-bold|C059 Bold|$SCHRIFTORDNER_URW/C059-Bold.otf|14"
  "c059-italic|C059 Italic|$SCHRIFTORDNER_URW/C059-Italic.otf|14"
  "p052|P052 Roman|$SCHRIFTORDNER_URW/P052-Roman.otf|11"
  "p052-bold|P052 Bold|$SCHRIFTORDNER_URW/P052-Bold.otf|11"
  "p052-italic|P052 Italic|$SCHRIFTORDNER_URW/P052-Italic.otf|12"
  "urw-bookman|URW Bookman Light|$SCHRIFTORDNER_URW/URWBookman-Light.otf|12"
  "urw-bookman-demi|URW Bookman Demi|$SCHRIFTORDNER_URW/URWBookman-Demi.otf|11"
  "urw-bookman-italic|URW Bookman Light Italic|$SCHRIFTORDNER_URW/URWBookman-LightItalic.otf|11"
  "urw-gothic|URW Gothic Book|$SCHRIFTORDNER_URW/URWGothic-Book.otf|14"
  "urw-gothic-demi|URW Gothic Demi|$SCHRIFTORDNER_URW/URWGothic-Demi.otf|11"
  "urw-gothic-oblique|URW Gothic Book Oblique|$SCHRIFTORDNER_URW/URWGothic-BookOblique.otf|11"
)

GRAU=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time +set date:create +set date:modify)

# lernseite FONTDATEI ZIEL PT...: the learn page ZIEL.png, every character
# of ZEICHEN alone in a cell of 2 x 2 em, one block of rows per size given,
# and its learn file ZIEL.txt: the page's name, then one box per character
# and size in the order of the sizes (the first size's samples first: first
# learning takes each character's first sample). A box is the ink of its
# cell with two white pixels on every side.
lernseite() {
  local datei=$1 ziel=$2; shift 2
  local n=${#ZEICHEN} zeilen=$(((${#ZEICHEN} + PRO_ZEILE - 1) / PRO_ZEILE))
  local zb=$((2 * 14 * DPI / 72)) # cells as wide as the largest size needs
  local pt em grund oben=0 i c
  local args=(-density "$DPI" -size "$((PRO_ZEILE * zb))x$(($# * zeilen * zb))" xc:white -font "$datei" -fill black)
  for pt in "$@"; do
    em=$((pt * DPI / 72)); grund=$((13 * zb / 20))
    args+=(-pointsize "$pt")
    for ((i = 0; i < n; i++)); do
      c=${ZEICHEN:i:1}
      args+=(-annotate "+$(((i % PRO_ZEILE) * zb + zb / 4))+$((oben + (i / PRO_ZEILE) * zb + grund))" "$c")
    done
    oben=$((oben + zeilen * zb))
  done
  convert "${args[@]}" "${GRAU[@]}" "$ziel.png"
  # the ink box of every cell, row by row (page coordinates: the crop keeps
  # its offset); an empty cell (past the last character) has no ink
  local masse
  mapfile -t masse < <(convert "$ziel.png" -crop "${zb}x${zb}" -trim -format '%w %h %X %Y\n' info: 2>/dev/null | tr -d '+')
  local w h x y k=0 s
  {
    echo "$(basename "$ziel").png"
    echo "; $(basename "$datei") $* pt, $DPI dpi, geschrieben von scripts/schriften_machen.sh"
    for ((s = 0; s < $#; s++)); do
      for ((i = 0; i < zeilen * PRO_ZEILE; i++)); do
        read -r w h x y <<< "${masse[$k]}"
        k=$((k + 1))
        [ "$i" -lt "$n" ] || continue
        c=${ZEICHEN:i:1}
        # the apostrophe is written as its code
        if [ "$c" = "'" ]; then c=39; else c="'$c'"; fi
        echo "$((x - 2)) $((y - 2)) $c $((w + 4)) $((h + 4))"
      done
    done
  } > "$ziel.txt"
}

# ten lines of ordinary sentences (digits and punctuation among them), none
# of them on a learn page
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

# Other sentences, for choosing a face's learn size
# (scripts/schriften_lerngroesse.sh): the choice is made on this text, the
# collection measured on TEXT.
PRUEFTEXT=(
  "Der schnelle Fuchs springt ueber den faulen Hund. Am 14. Mai (ein"
  "Freitag) kamen 27 Gaeste; alle blieben! Wie viel kostet es? Etwa 3,50 -"
  "sagt Jo's Liste. Pack my box with five dozen liquor jugs: 1920 to 1986."
  "Was it a car or a cat I saw? No, it's (probably) a dog! Franz jagt im"
  "komplett verwahrlosten Taxi quer durch Bayern. Sieben Uhr: Kaffee, Brot"
  "und 2 Eier - dann los! Warum nicht? Quax' Vogel fliegt (fast) 60 km weit."
)

# textseite FONTDATEI PT ZIEL [ZEILE...]: the text page ZIEL.png (the lines
# given, else TEXT, at line pitch 1.2 em, a margin of 2 em) and its truth
# ZIEL.wahr.
textseite() {
  local datei=$1 pt=$2 ziel=$3 k y; shift 3
  local zeilen=("$@")
  [ $# -gt 0 ] || zeilen=("${TEXT[@]}")
  local em=$((pt * DPI / 72))
  local args=(-density "$DPI" -size "$((60 * em))x$((16 * em))" xc:white -font "$datei" -pointsize "$pt" -fill black)
  for k in "${!zeilen[@]}"; do
    y=$((2 * em + k * 12 * em / 10))
    args+=(-annotate "+$em+$y" "${zeilen[$k]}")
  done
  convert "${args[@]}" -trim +repage -bordercolor white -border "$((2 * em))" "${GRAU[@]}" "$ziel.png"
  printf '%s\n' "${zeilen[@]}" > "$ziel.wahr"
}
