#!/usr/bin/env bash
# The command-line reader from the outside: the sample page's text block by
# its box (exactly its three lines) and as part of the whole page (in
# order), pages read in either order, and a table of options, exit statuses
# and a missing or broken network; diagnostics only on standard error.
set -u
L=${GLYFANT_LESEN:?}
Q=${GLYFANT_QUELLE:?}
source "$Q/tests/lib/beispielseite.sh" # SEITE, LERNDATEI, TEXTBLOCK
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fehler=0
cp "$Q/beispiele/"* .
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
  GLYFANT_DATEN=${DATEN:-$tmp/keine_daten} timeout 60 "$L" "$@" >aus.txt 2>fehler.txt; rc=$?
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
mkdir leer

#    name                      status ausgabe           standardfehler                  argumente
fall "Textblock"               0 "=$DREI"               ""                              "$SEITE" -b "$BOX"
fall "Textblock PPM, -n"       0 "=$DREI"               ""                              -n NeuronalesNetzSpektr.dat -b "$BOX" seite.ppm
fall "-v: Diagnose auf stderr" 0 "=$DREI"               "gefundenes Wort:\"Zwoelf\""   -v -b "$BOX" "$SEITE"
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
fall "Seite fehlt"             1 "="                    "Seite \"fehlt.png\" nicht lesbar" fehlt.png
fall "eine Seite fehlt"        1 "=$DREI"               "Seite \"fehlt.ppm\" nicht lesbar" -b "$BOX" fehlt.ppm seite.ppm
fall "Netz fehlt"              1 "="                    "Netz \"nichts.dat\" nicht lesbar" -n nichts.dat "$SEITE"
fall "Netz kaputt"             1 "="                    "Netz \"kaputt.dat\" nicht lesbar" -n kaputt.dat "$SEITE"
fall "Lerndatei fehlt"         1 "="                    "Lerndatei \"fehlt.txt\" nicht lesbar" -l fehlt.txt "$SEITE"
( cd leer && fall "kein Netz"  1 "="                    "kein Netz" "../$SEITE"; exit $fehler ) || fehler=1
# the installed data directory holds the default network
( cd leer && DATEN=$tmp fall "Netz im Datenverzeichnis" 0 "=$DREI" "" -b "$BOX" "../$SEITE"; exit $fehler ) || fehler=1
# a learn file that teaches nothing (its page is missing) gives no network
( cd leer && printf 'fehlt.png\n10 10 '"'"'a'"'"' 20 20\n' >nichts.txt &&
  fall "Lerndatei lehrt nichts" 1 "=" "Lerndatei \"nichts.txt\"" -l nichts.txt "../$SEITE"; exit $fehler ) || fehler=1
# first learning from the learn file makes the network
( cd leer && cp ../lerndaten.txt ../seite.png . && fall "nur Lerndatei" 0 "=$DREI" "" -l lerndaten.txt -b "$BOX" seite.png; exit $fehler ) || fehler=1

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

exit $fehler
