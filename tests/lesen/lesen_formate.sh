#!/usr/bin/env bash
# glyfant-lesen's hOCR and TSV read back as their consumers read them
# (formate_pruefen.py: an HTML parser, a TSV reader) against the plain text
# of the same call: one page, two pages, a page through a pipe, a file name
# the markup must escape, -o with each format's ending; formats refused;
# the manual page's xargs recipe.
set -u
L=${GLYFANT_LESEN:?}
Q=${GLYFANT_QUELLE:?}
PRUEFEN="$Q/tests/lesen/formate_pruefen.py"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fehler=0
cp "$Q/beispiele/seite.png" .
cp seite.png 'a&b"<c>.png'
export GLYFANT_SCHRIFTEN=$tmp/keine_schriften GLYFANT_DATEN=$Q/beispiele

# lauf AUSGABE ARGS...: the reader, standard output into AUSGABE; a status
# other than 0 or anything on standard error is a failure
lauf() {
  local aus=$1 rc; shift
  timeout 120 "$L" "$@" >"$aus" 2>fehler.txt; rc=$?
  if [ $rc != 0 ] || [ -s fehler.txt ]; then
    echo "FEHLER [$*]: Status $rc"; head -5 fehler.txt; fehler=1
  fi
}

# pruefe NAME FORMAT DATEI TEXT [SEITENNAME...]
pruefe() {
  local name=$1; shift
  python3 "$PRUEFEN" "$@" || { echo "FEHLER [$name]"; fehler=1; }
}

lauf text1.txt seite.png
[ -s text1.txt ] || { echo "FEHLER: kein Text"; fehler=1; }
for f in hocr tsv; do
  lauf "eine.$f" --format "$f" seite.png
  pruefe "eine Seite $f" "$f" "eine.$f" text1.txt $([ $f = hocr ] && echo seite.png)
  lauf "pipe.$f" --format="$f" - < <(cat seite.png)
  # the same page from a pipe: the same output, but for the page's name
  sed 's/seite\.png/-/' "eine.$f" | cmp -s - "pipe.$f" || { echo "FEHLER [Pipe $f]"; diff "eine.$f" "pipe.$f" | head -5; fehler=1; }
done

# two pages, the second with a name full of markup
lauf text2.txt seite.png 'a&b"<c>.png'
lauf zwei.hocr --format hocr seite.png 'a&b"<c>.png'
pruefe "zwei Seiten hocr" hocr zwei.hocr text2.txt seite.png 'a&b"<c>.png'
lauf zwei.tsv --format tsv seite.png 'a&b"<c>.png'
pruefe "zwei Seiten tsv" tsv zwei.tsv text2.txt
[ "$(grep -c '^1	' zwei.tsv)" = 2 ] || { echo "FEHLER [zwei Seiten tsv]: nicht zwei Seitenzeilen"; fehler=1; }

# -o BASE: BASE.hocr and BASE.tsv, standard output empty, no temporary file left
for f in hocr tsv; do
  lauf leer.out --format "$f" -o ergebnis seite.png
  [ ! -s leer.out ] || { echo "FEHLER [-o $f]: Standardausgabe nicht leer"; fehler=1; }
  cmp -s "ergebnis.$f" "eine.$f" || { echo "FEHLER [-o $f]: ergebnis.$f anders"; fehler=1; }
done
[ -z "$(ls ergebnis.*.* 2>/dev/null)" ] || { echo "FEHLER [-o]: temporaere Datei geblieben"; ls; fehler=1; }
[ ! -e ergebnis.txt ] || { echo "FEHLER [-o]: ergebnis.txt geschrieben"; fehler=1; }

# the manual page's recipe for a folder: one text file per page beside it
mkdir seiten && cp seite.png seiten/a.png && cp seite.png 'seiten/b c.png'
find seiten -name '*.png' -print0 |
  PATH="$(dirname "$L"):$PATH" xargs -0 -P 2 -I{} sh -c 'glyfant-lesen -o "${1%.*}" -- "$1"' sh {}
for t in seiten/a.txt 'seiten/b c.txt'; do
  cmp -s "$t" text1.txt || { echo "FEHLER [xargs]: $t"; fehler=1; }
done

# refused: an unknown format, hOCR and TSV with the section scan (status 2)
for fall in "--format xml|unbekanntes Format" "--format=|unbekanntes Format" \
            "--format hocr -a|nur mit dem Seitenleser" "-a --format=tsv|nur mit dem Seitenleser"; do
  args=${fall%%|*} meldung=${fall#*|}
  # shellcheck disable=SC2086
  timeout 60 "$L" $args seite.png >aus.txt 2>fehler.txt; rc=$?
  [ $rc = 2 ] && [ ! -s aus.txt ] && grep -qF "$meldung" fehler.txt ||
    { echo "FEHLER [$args]: Status $rc"; cat fehler.txt; fehler=1; }
done

[ $fehler = 0 ] && echo "glyfant-lesen-Formate: alles in Ordnung"
exit $fehler
