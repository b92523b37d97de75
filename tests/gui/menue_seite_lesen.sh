#!/usr/bin/env bash
# "File" / "Seite lesen" in the window: the page reader reads the view's
# region (the sample page's text block: exactly its three lines after
# "gefundener Text in Abschnitt:"), and after "Totale" the whole page (the
# alphabet block, then the three lines). No sanitizer report.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/fensterlauf.sh" seite
cp -r "$GLYFANT_QUELLE/beispiele" "$ARBEIT/beispiele"
cd "$ARBEIT/beispiele"
source "$GLYFANT_QUELLE/tests/lib/beispielseite.sh" # SEITE, TEXTBLOCK
scheitern() { echo "FEHLER: $*"; tail -n 20 "$AUS"; tail -n 20 "$FEHLER"; exit 1; }
DREI="Zwoelf Boxer kaempfen im Wind.
Der Fuchs liest sieben Buecher.
Viktor malt heute gut."

# the text printed after the last "gefundener Text in Abschnitt:" since the mark
gelesen() { tail -c +$((MARKE + 1)) "$AUS" | sed -n '/^gefundener Text in Abschnitt:$/,$p' | tail -n +2; }

glyfant_starten "$GLYFANT" "$SEITE"
warte_text "mingrau=" || scheitern "Seite nicht geladen"

ansicht_setzen $TEXTBLOCK
ausgabe_marke; menue 0 3 # "Seite lesen"
warte_text "m_seitelesen()" || scheitern "Seite lesen nicht gewaehlt"
warte_text "Viktor malt" || scheitern "Textblock nicht gelesen"
sleep 0.2
[ "$(gelesen)" = "$DREI" ] || { echo "gelesen:"; gelesen; scheitern "Textblock nicht genau gelesen"; }

menue 2 3 # "Totale": the whole page
sleep 0.5
ausgabe_marke; menue 0 3
warte_text "Viktor malt" || scheitern "ganze Seite nicht gelesen"
sleep 0.2
gelesen >ganz.txt
grep -qxF "N O P Q R S T U V W X Y Z" ganz.txt || { cat ganz.txt; scheitern "Alphabet fehlt"; }
[ "$(tail -n 3 ganz.txt)" = "$DREI" ] || { cat ganz.txt; scheitern "die drei Zeilen nicht am Ende"; }

menue 0 2 # "Exit"
glyfant_ende
[ "$ENDSTATUS" -eq 0 ] || scheitern "Exit mit Status $ENDSTATUS"
if grep -Eq 'Sanitizer|runtime error' "$FEHLER"; then scheitern "Sanitizer-Meldung"; fi
echo "Seite lesen bestanden"
