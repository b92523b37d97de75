#!/usr/bin/env bash
# The command-line reader from the outside: the sample page's text block by
# its box (exactly its three lines) and as part of the whole page (in
# order), pages read in either order, and a table of options, exit statuses
# and a missing or broken network; diagnostics only on standard error, the
# reason of a failure beside it; regions clipped to the page, value ranges of
# the dialog, write errors of the text.
set -u
L=${GLYFANT_LESEN:?}
Q=${GLYFANT_QUELLE:?}
source "$Q/tests/lib/beispielseite.sh" # SEITE, LERNDATEI, TEXTBLOCK
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fehler=0
cp "$Q/beispiele/"*.* . # the files, not the folder of the typeface collection
convert "$SEITE" -depth 8 ppm:seite.ppm
# page B: the alphabet lines alone, a page of other text
convert "$SEITE" -crop 1105x560+0+0 +repage -depth 8 ppm:alphabet.ppm
read -r bx by bb bh <<<"$TEXTBLOCK"
BOX="$bx,$by,$bb,$bh"
DREI="Zwoelf Boxer kaempfen im Wind.
Der Fuchs liest sieben Buecher.
Viktor malt heute gut."

# lauf ARGS...: the reader in the current directory, standard output into
# aus.txt, standard error into fehler.txt; a crash, hang or sanitizer
# report is a failure whatever status the case expects.
lauf() {
  local rc
  # no typeface collection unless a case names one: the default network alone
  GLYFANT_SCHRIFTEN=${SCHRIFTEN:-$tmp/keine_schriften} GLYFANT_DATEN=${DATEN:-$tmp/keine_daten} timeout 60 "$L" "$@" >aus.txt 2>fehler.txt; rc=$?
  if [ $rc -ge 124 ] || grep -q 'Sanitizer\|runtime error' fehler.txt; then
    echo "FEHLER [$*]: Status $rc"; head -20 fehler.txt; fehler=1
  fi
  return $rc
}

# fall NAME STATUS AUSGABE FEHLERTEXT ARGS...: AUSGABE "=TEXT" standard
# output equals TEXT, "~TEXT" holds it, "-" anything; FEHLERTEXT must occur
# on standard error ("" = standard error empty).
fall() {
  local name=$1 rc_soll=$2 soll=$3 fsoll=$4; shift 4
  local rc
  lauf "$@"; rc=$?
  local aus; aus=$(cat aus.txt)
  [ "$rc" = "$rc_soll" ] || { echo "FEHLER [$name]: Status $rc statt $rc_soll"; head -5 fehler.txt; fehler=1; }
  case "$soll" in
    =*) [ "$aus" = "${soll:1}" ] || { echo "FEHLER [$name]: Ausgabe"; diff <(echo "${soll:1}") <(echo "$aus") | head; fehler=1; } ;;
    ~*) case "$aus" in *"${soll:1}"*) ;; *) echo "FEHLER [$name]: \"${soll:1}\" fehlt in der Ausgabe"; head -5 aus.txt; fehler=1;; esac ;;
  esac
  if [ -z "$fsoll" ]; then
    [ ! -s fehler.txt ] || { echo "FEHLER [$name]: Standardfehler nicht leer:"; head -5 fehler.txt; fehler=1; }
  else
    grep -qF -- "$fsoll" fehler.txt || { echo "FEHLER [$name]: \"$fsoll\" fehlt auf Standardfehler:"; head -5 fehler.txt; fehler=1; }
  fi
}

printf 'kein Netz\n' >kaputt.dat
printf '3 785 785 10\n' >klein.dat
mkdir leer

#    name                      status ausgabe           standardfehler                  argumente
fall "Textblock"               0 "=$DREI"               ""                              "$SEITE" -b "$BOX"
fall "Textblock PPM, -n"       0 "=$DREI"               ""                              -n NeuronalesNetzSpektr.dat -b "$BOX" seite.ppm
fall "-v: Diagnose auf stderr" 0 "=$DREI"               "Seitenleser: 72 Zeichen"       -v -b "$BOX" "$SEITE"
fall "-a: Abschnitt scannen"   0 "=$DREI"               ""                              -a -b "$BOX" "$SEITE"
fall "-a -v"                   0 "=$DREI"               "gefundenes Wort:\"Zwoelf\""   -a -v -b "$BOX" "$SEITE"
fall "Werte als Optionen"      0 "=$DREI"               ""                              --buchstabenhoehe=29 --maxabstand 4 --ks=0.02 --schwelle-schwarz=130 -b "$BOX" "$SEITE"
fall "--help"                  0 "~Anwendung: glyfant-lesen" ""                         --help
fall "-h"                      0 "~--schwelle-weiss"    ""                              -h
fall "keine Seite"             2 "="                    "keine Seite angegeben"
fall "unbekannte Option"       2 "="                    "unbekannte Option: -x"         -x "$SEITE"
fall "unbekannter Wert"        2 "="                    "unbekannte Option: --breite=3" --breite=3 "$SEITE"
fall "Wert keine Zahl"         2 "="                    "falscher Wert"                 --minbreite=zwei "$SEITE"
fall "Wert fehlt"              2 "="                    "Wert fehlt"                    "$SEITE" --maxabstand
fall "-b drei Zahlen"          2 "="                    "falscher Bereich"              -b 1,2,3 "$SEITE"
fall "-b negativ"              2 "="                    "falscher Bereich"              -b -5,0,10,10 "$SEITE"
fall "-b Breite 0"             2 "="                    "falscher Bereich"              -b 0,0,0,10 "$SEITE"
fall "-n ohne Wert"            2 "="                    "Wert fehlt"                    -n
# a failure names its reason (the core's last lines, else the system's) on
# standard error, also without -v; the reason is the failed page's own, not
# the lines of the page before it
fall "Seite fehlt"             1 "="                    "Seite \"fehlt.png\" nicht lesbar: kann \"fehlt.png\" nicht oeffnen" fehlt.png
fall "eine Seite fehlt"        1 "=$DREI"               "Seite \"fehlt.ppm\" nicht lesbar: kann \"fehlt.ppm\" nicht oeffnen" -b "$BOX" fehlt.ppm seite.ppm
fall "Seite fehlt danach"      1 "=$DREI"               "Seite \"fehlt.ppm\" nicht lesbar: kann \"fehlt.ppm\" nicht oeffnen" -b "$BOX" seite.ppm fehlt.ppm
fall "Seite fehlt, -v"         1 "="                    "Seite \"fehlt.png\" nicht lesbar: kann \"fehlt.png\" nicht oeffnen" -v fehlt.png
fall "Netz fehlt"              1 "="                    "Netz \"nichts.dat\" nicht lesbar: No such file or directory" -n nichts.dat "$SEITE"
fall "Netz kaputt"             1 "="                    "Netz \"kaputt.dat\" nicht lesbar: Falsche Struktur in \"kaputt.dat\"" -n kaputt.dat "$SEITE"
# a reason of two lines from the core: both, joined
GROESSE='Netz "klein.dat" nicht lesbar: NNW Groesse stimmt nicht ueberein; erwartet: NX=785 NH=785 NY=128, in klein.dat: nx=785 nh=785 ny=10'
fall "Netz anderer Groesse"    1 "="                    "$GROESSE"                      -n klein.dat "$SEITE"
fall "Netz anderer Groesse, -v" 1 "="                   "$GROESSE"                      -v -n klein.dat "$SEITE"
fall "Lerndatei fehlt"         1 "="                    "Lerndatei \"fehlt.txt\" nicht lesbar: No such file or directory" -l fehlt.txt "$SEITE"
# scans as scanners and fax software write them: a two-page Group-4 TIFF
# gives both pages with the page separator, a white-on-black page is
# inverted (said with -v), a cut-off page is refused with its reason and
# nothing of the decoder on the terminal
convert "$SEITE" "$SEITE" -compress group4 zwei.tif
convert "$SEITE" -negate negativ.png
head -c 4000 "$SEITE" >kurz.png
fall "TIFF mit zwei Seiten"    0 "=$DREI"$'\n\f\n'"$DREI" ""                       -b "$BOX" zwei.tif
fall "negativ, -v"             0 "=$DREI"               "dunkler Hintergrund, Seite invertiert" -v -b "$BOX" negativ.png
fall "PNG abgeschnitten"       1 "="                    "Seite \"kurz.png\" nicht lesbar: Fehler in \"kurz.png\": PNG-Daten beschaedigt" kurz.png
[ "$(wc -l <fehler.txt)" = 1 ] || { echo "FEHLER [PNG abgeschnitten]: mehr als eine Zeile auf Standardfehler"; cat fehler.txt; fehler=1; }
( cd leer && fall "kein Netz"  1 "="                    "kein Netz" "../$SEITE"; exit $fehler ) || fehler=1
# with the typeface collection the default network still competes: the
# sample page, learned into it, is read with it exactly as before
SCHRIFTEN=$Q/beispiele/schriften fall "Sammlung und Standardnetz" 0 "=$DREI" "Schriftwahl: NeuronalesNetzSpektr.dat " -v -b "$BOX" "$SEITE"
fall "mehrere -n mit -l"       2 "="                    "mehrere -n nicht mit -l"       -n a.dat -n b.dat -l lerndaten.txt "$SEITE"
fall "--schrift mit -n"        2 "="                    "--schrift nicht mit -n oder -l" --schrift c059 -n NeuronalesNetzSpektr.dat "$SEITE"
# the installed data directory holds the default network
( cd leer && DATEN=$tmp fall "Netz im Datenverzeichnis" 0 "=$DREI" "" -b "$BOX" "../$SEITE"; exit $fehler ) || fehler=1
# a learn file that teaches nothing (its page is missing) gives no network
# (the message names the page and why it was not read)
( cd leer && printf 'fehlt.png\n10 10 '"'"'a'"'"' 20 20\n' >nichts.txt &&
  fall "Lerndatei lehrt nichts" 1 "=" "Lerndatei \"nichts.txt\" nicht verwendbar: kann \"fehlt.png\" nicht oeffnen" \
    -l nichts.txt "../$SEITE"; exit $fehler ) || fehler=1
# first learning from the learn file makes the network
( cd leer && cp ../lerndaten.txt ../seite.png . && fall "nur Lerndatei" 0 "=$DREI" "" -l lerndaten.txt -b "$BOX" seite.png; exit $fehler ) || fehler=1

# -b: a region is clipped to the page (X + BREITE beyond INT_MAX included),
# with either reader; a page with nothing of the region on it is not read
# (status 1, a message), never read whole; whole numbers are digits only
read -r sb sh <<<"$(identify -format '%w %h' "$SEITE")"
MAX=2147483647
AUSSEN="liegt ausserhalb der Seite ($sb x $sh Bildpunkte)"
#    name                      status ausgabe           standardfehler                  argumente
fall "-b Breite INT_MAX"       0 "=$DREI"               ""                              -b "$bx,$by,$MAX,$bh" "$SEITE"
fall "-b beide INT_MAX"        0 "=$DREI"               ""                              -b "$bx,$by,$MAX,$MAX" "$SEITE"
fall "-a -b Breite INT_MAX"    0 "=$DREI"               ""                              -a -b "$bx,$by,$MAX,$bh" "$SEITE"
fall "-b hinter der Seite"     1 "="                    "Seite \"$SEITE\": Bereich 2000,2000,10,10 $AUSSEN" -b 2000,2000,10,10 "$SEITE"
fall "-b am rechten Rand"      1 "="                    "Bereich $sb,0,5,5 $AUSSEN"      -b "$sb,0,5,5" "$SEITE"
fall "-b am unteren Rand"      1 "="                    "Bereich 0,$sh,$MAX,$MAX $AUSSEN" -b "0,$sh,$MAX,$MAX" "$SEITE"
fall "-a -b hinter der Seite"  1 "="                    "Bereich 2000,2000,10,10 $AUSSEN" -a -b 2000,2000,10,10 "$SEITE"
# the text block lies below the alphabet page: that page alone is not read
fall "-b hinter einer Seite"   1 "=$DREI"               "Seite \"alphabet.ppm\": Bereich $BOX" -b "$BOX" alphabet.ppm seite.ppm
fall "-b Leerzeichen vorn"     2 "="                    "falscher Bereich"              -b " $BOX" "$SEITE"
fall "-b Leerzeichen innen"    2 "="                    "falscher Bereich"              -b "$bx, $by,$bb,$bh" "$SEITE"
fall "-b Plus"                 2 "="                    "falscher Bereich"              -b "+$bx,$by,$bb,$bh" "$SEITE"
fall "-b Breite ueber INT_MAX" 2 "="                    "falscher Bereich"              -b "$bx,$by,2147483648,$bh" "$SEITE"

# the values take the dialog's ranges; --ks is the dialog's g_ks and leaves
# the network's gain alone (a gain of 1 would read every character as '?')
fall "--ks=1 laesst das Netz"  0 "=$DREI"               ""                              --ks=1 -b "$BOX" "$SEITE"
fall "Grenzen angenommen"      0 "-"                    ""                              \
  --buchstabenhoehe=1000 --minbreite=0 --maxbreite=1000 --oberlaenge=0 --schwelle-schwarz=0 \
  --schwelle-weiss=255 --schwelldiff=-255 --ks=5 -a -b "$BOX" "$SEITE"
fall "schwelldiff negativ"     0 "=$DREI"               ""                              --schwelldiff -20 -b "$BOX" "$SEITE"
for falsch in --buchstabenhoehe=0 --buchstabenhoehe=1001 --maxabstand=-1 --unterlaenge=1001 \
              --schwelle-schwarz=256 --schwelle-weiss=-1 --schwelldiff=256 --schwelldiff=-256 \
              --maxabstand=+4 "--maxabstand= 4" --maxabstand=4x --ks=0 --ks=-0.02 --ks=inf --ks=nan "--ks= 0.02"; do
  fall "$falsch"               2 "="                    "falscher Wert"                 "$falsch" "$SEITE"
done
fall "Breiten gekreuzt"        2 "="                    "maxbreite kleiner als minbreite" --minbreite=40 "$SEITE"
fall "Breiten gekreuzt 2"      2 "="                    "maxbreite kleiner als minbreite" --maxbreite=10 --minbreite=20 "$SEITE"

# the page "-": standard input, read whole from a pipe (PNG and PPM); a file
# named "-" as ./-; empty or closed input is a page that cannot be read
cp seite.ppm ./-
fall "- aus einer Pipe, PNG"   0 "=$DREI"               ""                              -b "$BOX" - < <(cat "$SEITE")
fall "- aus einer Pipe, PPM"   0 "=$DREI"               ""                              -b "$BOX" -- - < <(cat seite.ppm)
fall "- zwischen Dateien"      0 "=$DREI"$'\n\f\n'"$DREI" ""                       -b "$BOX" seite.ppm - < <(cat seite.ppm)
fall "Datei namens -"          0 "=$DREI"               ""                              -b "$BOX" ./- </dev/null
fall "- leer"                  1 "="                    "Seite \"-\" nicht lesbar: Standardeingabe leer" - </dev/null
fall "- geschlossen"           1 "="                    "Seite \"-\" nicht lesbar: Standardeingabe leer" - <&-
fall "- kein Bild"             1 "="                    "Seite \"-\" nicht lesbar" - < <(echo kein Bild)

# -o NAME: the text in NAME.txt (standard output empty), no temporary file
# left; a folder that does not exist, or NAME.txt a folder: status 1, a
# message naming the file, nothing written
fall "-o"                      0 "="                    ""                              -o ergebnis -b "$BOX" "$SEITE"
[ "$(cat ergebnis.txt 2>/dev/null)" = "$DREI" ] || { echo "FEHLER [-o]: ergebnis.txt:"; cat ergebnis.txt; fehler=1; }
echo alt >ergebnis.txt
fall "-o ersetzt, -oNAME"      0 "="                    ""                              -b "$BOX" -oergebnis - < <(cat seite.ppm)
[ "$(cat ergebnis.txt)" = "$DREI" ] || { echo "FEHLER [-o ersetzt]: ergebnis.txt:"; cat ergebnis.txt; fehler=1; }
fall "-o Ordner fehlt"         1 "="                    "kann \"fehlt/ergebnis.txt\" nicht schreiben: No such file or directory" -o fehlt/ergebnis "$SEITE"
mkdir ordner.txt
fall "-o auf einen Ordner"     1 "="                    "glyfant-lesen: ordner.txt: Is a directory" -o ordner -b "$BOX" "$SEITE"
if ls ergebnis.txt.* ordner.txt.* >/dev/null 2>&1 || [ -n "$(ls -A ordner.txt)" ]; then
  echo "FEHLER [-o]: temporaere Datei uebrig:"; ls; fehler=1
fi

# --version and -V: name and version, status 0; short options combined and
# a value as the rest of the word, as getopt takes them
for v in --version -V; do
  lauf "$v"; rc=$?
  { [ $rc = 0 ] && grep -qxE 'glyfant-lesen [0-9]+\.[0-9]+(\.[0-9]+)*' aus.txt && [ ! -s fehler.txt ]; } ||
    { echo "FEHLER [$v]: Status $rc:"; cat aus.txt fehler.txt; fehler=1; }
done
fall "-av zusammen"            0 "=$DREI"               "gefundenes Wort:\"Zwoelf\""   -av -b "$BOX" "$SEITE"
fall "-vb mit Wert im Wort"    0 "=$DREI"               "Seitenleser: 72 Zeichen"       -vb"$BOX" "$SEITE"
fall "-nNETZ"                  0 "=$DREI"               ""                              -nNeuronalesNetzSpektr.dat -b "$BOX" "$SEITE"
fall "-ax: unbekannt"          2 "="                    "unbekannte Option: -x"         -ax "$SEITE"

# the text cannot be written: status 1 and a message naming standard output,
# never success with the text lost
# fehler_in_ausgabe NAME ZIEL ARGS...: standard output to ZIEL ("-" closed)
fehler_in_ausgabe() {
  local name=$1 ziel=$2 rc; shift 2
  if [ "$ziel" = - ]; then
    GLYFANT_DATEN=$tmp/keine_daten timeout 60 "$L" "$@" >&- 2>fehler.txt; rc=$?
  else
    GLYFANT_DATEN=$tmp/keine_daten timeout 60 "$L" "$@" >"$ziel" 2>fehler.txt; rc=$?
  fi
  [ "$rc" = 1 ] || { echo "FEHLER [$name]: Status $rc statt 1"; fehler=1; }
  grep -q "^glyfant-lesen: Standardausgabe: " fehler.txt ||
    { echo "FEHLER [$name]: keine Meldung zur Standardausgabe:"; head -5 fehler.txt; fehler=1; }
}
if [ -w /dev/full ]; then
  fehler_in_ausgabe "Ausgabe voll"         /dev/full -b "$BOX" "$SEITE"
  fehler_in_ausgabe "Ausgabe voll, -a"     /dev/full -a -b "$BOX" "$SEITE"
  fehler_in_ausgabe "--help, Ausgabe voll" /dev/full --help
fi
fehler_in_ausgabe "Ausgabe geschlossen"    -         -b "$BOX" "$SEITE"

# a text page of the test set after first learning from its training page:
# the page reader reads it exactly, with nothing typed
T=$Q/tests/daten/testsatz
cp "$T"/dejavu-sans-10-lern.txt "$T"/dejavu-sans-10-lern.png "$T"/dejavu-sans-10-text.png .
fall "Testsatz, erstes Lernen" 0 "=$(cat "$T"/dejavu-sans-10-text.wahr)" "" -l dejavu-sans-10-lern.txt dejavu-sans-10-text.png

# learning from a transcript: the three lines of the text block (a blank
# line between them counts for nothing) make a learn file naming its page,
# read back with -l (templates from all samples, or the first alone) and as
# the network written beside it, and made again with that learn file's
# network helping the pairing (one -n at most); a transcript missing or matching no line,
# a learn file that cannot be written: status 1 naming the file, the old
# learn file kept; values out of range refused before anything is read
printf 'Zwoelf Boxer kaempfen im Wind.\n\nDer Fuchs liest sieben Buecher.\nViktor malt heute gut.\n' >drei.txt
printf 'ganz andere Worte\n' >andere.txt
#    name                      status ausgabe           standardfehler                  argumente
fall "Abschrift"               0 "="                    "3 von 3 Zeilen der Abschrift gepaart" --abschrift drei.txt --lerndatei-schreiben ab.txt -b "$BOX" "$SEITE"
[ "$(head -n 1 ab.txt)" = "$SEITE" ] || { echo "FEHLER [Abschrift]: erste Zeile von ab.txt:"; head -3 ab.txt; fehler=1; }
fall "Abschrift, -l"           0 "=$DREI"               ""                              -l ab.txt -b "$BOX" "$SEITE"
fall "Abschrift, erste Probe"  0 "=$DREI"               ""                              -l ab.txt --vorlagen erste -b "$BOX" "$SEITE"
fall "Abschrift, Netz"         0 "="                    "3 von 3 Zeilen"                --abschrift drei.txt --lerndatei-schreiben ab2.txt --netz-schreiben ab.dat -b "$BOX" "$SEITE"
fall "Abschrift, Netz lesen"   0 "=$DREI"               ""                              -n ab.dat -b "$BOX" "$SEITE"
fall "Abschrift mit -l"        0 "="                    "3 von 3 Zeilen"                --abschrift drei.txt --lerndatei-schreiben ab3.txt -l ab.txt -b "$BOX" "$SEITE"
fall "Abschrift mit -l, lesen" 0 "=$DREI"               ""                              -l ab3.txt -b "$BOX" "$SEITE"
fall "Abschrift mit -n"        0 "="                    "3 von 3 Zeilen"                --abschrift drei.txt --lerndatei-schreiben ab4.txt -n ab.dat -b "$BOX" "$SEITE"
cmp -s ab3.txt ab4.txt || { echo "FEHLER [Abschrift mit -n]: andere Lerndatei als mit -l"; diff ab3.txt ab4.txt | head; fehler=1; }
fall "Abschrift, zwei -n"      2 "="                    "--abschrift mit hoechstens einem -n" --abschrift drei.txt --lerndatei-schreiben ab.txt -n ab.dat -n ab.dat "$SEITE"
fall "Abschrift, Netz fehlt"   1 "="                    "fehlt.dat"                     --abschrift drei.txt --lerndatei-schreiben ab.txt -n fehlt.dat "$SEITE"
cp ab.txt alt.txt
fall "Abschrift fehlt"         1 "="                    "Abschrift \"fehlt.txt\" nicht lesbar" --abschrift fehlt.txt --lerndatei-schreiben ab.txt "$SEITE"
fall "Abschrift passt nicht"   1 "="                    "Abschrift \"andere.txt\": keine Zeile gepaart, Lerndatei \"ab.txt\" nicht geschrieben" --abschrift andere.txt --lerndatei-schreiben ab.txt -b "$BOX" "$SEITE"
cmp -s ab.txt alt.txt || { echo "FEHLER [Abschrift passt nicht]: ab.txt veraendert"; fehler=1; }
fall "Lerndatei Ordner fehlt"  1 "="                    "Lerndatei \"fehlt/ab.txt\" nicht geschrieben" --abschrift drei.txt --lerndatei-schreiben fehlt/ab.txt -b "$BOX" "$SEITE"
for falsch in 0 1062 -1 zwei; do
  fall "--proben $falsch"      2 "="                    "falscher Wert (1 bis 1061)"    --proben "$falsch" --abschrift drei.txt --lerndatei-schreiben ab.txt "$SEITE"
done
fall "--proben ohne Abschrift" 2 "="                    "--proben nur mit --abschrift"  --proben 3 "$SEITE"
fall "--vorlagen falsch"       2 "="                    "unbekannte Art"                --vorlagen alle -l ab.txt "$SEITE"
fall "--vorlagen ohne -l"      2 "="                    "--vorlagen nur mit -l"         --vorlagen erste "$SEITE"
cmp -s ab.txt alt.txt || { echo "FEHLER [Abschrift]: ab.txt nach falschen Aufrufen veraendert"; fehler=1; }
if ls ab.txt.* ab2.txt.* ab3.txt.* ab4.txt.* ab.dat.* 2>/dev/null | grep -q .; then echo "FEHLER [Abschrift]: temporaere Datei uebrig:"; ls; fehler=1; fi

# the whole page: the three lines among the text, in order, after the
# alphabet block
lauf "$SEITE"; rc=$?
[ $rc = 0 ] || { echo "FEHLER [ganze Seite]: Status $rc"; fehler=1; }
n1=$(grep -nxF "Zwoelf Boxer kaempfen im Wind." aus.txt | cut -d: -f1)
n2=$(grep -nxF "Der Fuchs liest sieben Buecher." aus.txt | cut -d: -f1)
n3=$(grep -nxF "Viktor malt heute gut." aus.txt | cut -d: -f1)
if [ -z "$n1" ] || [ -z "$n2" ] || [ -z "$n3" ] || [ "$n1" -ge "$n2" ] || [ "$n2" -ge "$n3" ]; then
  echo "FEHLER [ganze Seite]: die drei Zeilen fehlen oder stehen nicht in Folge:"; cat aus.txt; fehler=1
fi
grep -q "N O P Q R S T U V W X Y Z" aus.txt || { echo "FEHLER [ganze Seite]: Alphabet fehlt"; cat aus.txt; fehler=1; }
[ "$n1" -gt "$(grep -n 'N O P' aus.txt | cut -d: -f1)" ] 2>/dev/null || { echo "FEHLER [ganze Seite]: Reihenfolge der Bloecke"; fehler=1; }

# pages A, B read as B, A: each page's text the same; a form feed line between
lauf seite.ppm alphabet.ppm; cp aus.txt ab.txt
lauf alphabet.ppm seite.ppm; cp aus.txt ba.txt
lauf seite.ppm; cp aus.txt a.txt
lauf alphabet.ppm; cp aus.txt b.txt
[ "$(cat ab.txt)" = "$(cat a.txt; printf '\f\n'; cat b.txt)" ] || { echo "FEHLER [A,B]:"; cat ab.txt; fehler=1; }
[ "$(cat ba.txt)" = "$(cat b.txt; printf '\f\n'; cat a.txt)" ] || { echo "FEHLER [B,A]:"; cat ba.txt; fehler=1; }

# the README's synopsis as a new user runs it: from the source tree's root
# and from another folder, with nothing set, the program in its build folder
# finds the default network and the collection of the source tree
for ort in "$Q" "$tmp"; do
  text=$(cd "$ort" && env -u GLYFANT_DATEN -u GLYFANT_SCHRIFTEN timeout 60 "$L" -b "$BOX" "$Q/beispiele/seite.png" 2>&1)
  [ "$text" = "$DREI" ] || { echo "FEHLER [aus dem Bauordner, in $ort]:"; echo "$text" | head -5; fehler=1; }
done

exit $fehler
