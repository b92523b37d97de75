#!/usr/bin/env bash
# "Lernen aus Abschrift ..." on a rendered page of two lines, the transcript
# from a file: a transcript that is missing, or of other words, is named in
# the message and nothing is written; "Abbrechen" writes nothing; OK appends
# the samples to lerndaten_neu.txt (the page line, then one sample line per
# character, no temporary file left), and the random network it started
# with, having learned from them, reads both lines; a second OK appends
# under the same page line and keeps the first samples. The transcript typed
# in the dialog: nothing typed is said and writes nothing; the two lines
# typed pair as the file did and append the same samples once more. No
# sanitizer report.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/fensterlauf.sh" abschrift
scheitern() {
  echo "FEHLER: $*"
  grep -Ev '^(Pixel an| i=| grau|maus_)' "$AUS" | tail -n 30
  tail -n 20 "$FEHLER"
  exit 1
}
cd "$ARBEIT"
ZEILE1="Der Fuchs liest sieben Buecher."
ZEILE2="Viktor malt heute gut."
convert -background white -fill black -font DejaVu-Sans -pointsize 40 "label:$ZEILE1" "label:$ZEILE2" \
  -append -bordercolor white -border 30 +repage -depth 8 -type Grayscale seite.png
NEU=lerndaten_neu.txt
# Position / "Lernen aus Abschrift ...", then the transcript's source by
# its key: t typed, d from a file
eintrag() {
  local r
  menue 1 6
  r=$(fenster_warten Requester) || scheitern "keine Wahl der Abschrift"
  xdotool key "$1"
  fenster_weg "$r" || scheitern "Wahl der Abschrift bleibt offen"
}

# no network file: a random network, so only what is learned here can read
glyfant_starten "$GLYFANT" -v keins.dat seite.png
warte_text "mingrau=" || scheitern "Seite nicht geladen"
grep -qF "kein Netz gefunden: Zufallsnetz" "$AUS" || scheitern "nicht mit dem Zufallsnetz gestartet"

# no transcript under the proposed name: the message names it, nothing written
ausgabe_marke; eintrag d
dialog_ok "$(fenster_warten "Lade Abschrift")"
warte_text 'Abschrift "abschrift.txt" nicht lesbar' || scheitern "fehlende Abschrift nicht gemeldet"
[ ! -e "$NEU" ] || scheitern "$NEU trotz fehlender Abschrift geschrieben"

# a transcript of other words pairs no line: said, nothing written
printf 'ganz andere Worte\n' >abschrift.txt
ausgabe_marke; eintrag d
dialog_ok "$(fenster_warten "Lade Abschrift")"
warte_text 'Abschrift "abschrift.txt": keine Zeile gepaart, nichts gelernt' || scheitern "fremde Abschrift nicht gemeldet"
[ ! -e "$NEU" ] || scheitern "$NEU trotz fremder Abschrift geschrieben"

printf '%s\n\n%s\n' "$ZEILE1" "$ZEILE2" >abschrift.txt

# the pairing shown, then "Abbrechen" (Escape): nothing written
ausgabe_marke; eintrag d
dialog_ok "$(fenster_warten "Lade Abschrift")"
warte_text "2 von 2 Zeilen der Abschrift gepaart" || scheitern "Abschrift nicht gepaart"
r=$(fenster_warten Requester) || scheitern "keine Rueckfrage"
xdotool key Escape
fenster_weg "$r" || scheitern "Rueckfrage bleibt offen"
warte_text "abgebrochen, nichts geschrieben" || scheitern "Abbruch nicht gemeldet"
[ ! -e "$NEU" ] || scheitern "$NEU trotz Abbruch geschrieben"

# OK: the samples appended, first learning from them
ausgabe_marke; eintrag d
dialog_ok "$(fenster_warten "Lade Abschrift")"
r=$(fenster_warten Requester) || scheitern "keine Rueckfrage"
xdotool key Return
fenster_weg "$r" || scheitern "Rueckfrage bleibt offen"
warte_text "Lernen aus Abschrift beendet" || scheitern "nichts angehaengt"
[ "$(head -n 1 "$NEU")" = seite.png ] || scheitern "erste Zeile: \"$(head -n 1 "$NEU")\""
proben=$(grep -cE "^[0-9]+ [0-9]+ ('.'|39) [0-9]+ [0-9]+$" "$NEU" || true)
zeichen=$(printf '%s%s' "$ZEILE1" "$ZEILE2" | tr -d ' ' | fold -w1 | sort -u | wc -l)
[ "$proben" -ge "$zeichen" ] || scheitern "$proben Probenzeilen fuer $zeichen Zeichen"
grep -q "^[0-9]* [0-9]* 'F' " "$NEU" || scheitern "kein F in $NEU"
ls -a | grep -q "^$NEU\." && scheitern "temporaere Datei geblieben: $(ls -a)"
cp "$NEU" erste.txt

# the network learned from it reads the page
menue 2 3 # "Totale"
sleep 0.3
ausgabe_marke; menue 0 3 # "Seite lesen"
warte_text "gefundener Text in Abschnitt:" || scheitern "Seite nicht gelesen"
sleep 0.3
tail -c +$((MARKE + 1)) "$AUS" | grep -qxF "$ZEILE1" || scheitern "erste Zeile nicht gelesen"
tail -c +$((MARKE + 1)) "$AUS" | grep -qxF "$ZEILE2" || scheitern "zweite Zeile nicht gelesen"

# a second OK: appended after the first samples, no second page line
ausgabe_marke; eintrag d
dialog_ok "$(fenster_warten "Lade Abschrift")"
r=$(fenster_warten Requester) || scheitern "keine Rueckfrage"
xdotool key Return
fenster_weg "$r" || scheitern "Rueckfrage bleibt offen"
warte_text "Lernen aus Abschrift beendet" || scheitern "zweites Mal nichts angehaengt"
cmp -s erste.txt <(head -c "$(stat -c %s erste.txt)" "$NEU") || scheitern "erste Proben veraendert"
[ "$(grep -cx seite.png "$NEU")" = 1 ] || scheitern "Seitenzeile doppelt"
[ "$(grep -cE "^[0-9]" "$NEU")" = $((2 * proben)) ] || scheitern "nicht alle Proben angehaengt"

# typed, nothing in the fields: said, nothing written
cp "$NEU" vorher.txt
ausgabe_marke; eintrag t
dialog_ok "$(fenster_warten Input-Requester)"
warte_text "getippte Abschrift: keine Zeile mit Text, nichts gelernt" || scheitern "leere Abschrift nicht gemeldet"
cmp -s vorher.txt "$NEU" || scheitern "$NEU trotz leerer Abschrift geaendert"

# the two lines typed: paired as from the file, the same samples once more
ausgabe_marke; eintrag t
r=$(fenster_warten Input-Requester)
feld_setzen 0 0 "$ZEILE1"
feld_setzen 1 0 "$ZEILE2"
dialog_ok "$r"
warte_text "2 von 2 Zeilen der Abschrift gepaart" || scheitern "getippte Abschrift nicht gepaart"
r=$(fenster_warten Requester) || scheitern "keine Rueckfrage"
xdotool key Return
fenster_weg "$r" || scheitern "Rueckfrage bleibt offen"
warte_text "Lernen aus Abschrift beendet: $proben Beispiele gelernt" || scheitern "getippt nichts angehaengt"
cmp -s vorher.txt <(head -c "$(stat -c %s vorher.txt)" "$NEU") || scheitern "fruehere Proben veraendert"
[ "$(grep -cE "^[0-9]" "$NEU")" = $((3 * proben)) ] || scheitern "getippt nicht alle Proben angehaengt"

menue 0 2 # "Exit"
r=$(fenster_warten Requester) || scheitern "keine Frage nach dem Speichern"
xdotool key n
glyfant_ende
[ "$ENDSTATUS" -eq 0 ] || scheitern "Exit mit Status $ENDSTATUS"
if grep -Eq 'Sanitizer|runtime error' "$FEHLER"; then scheitern "Sanitizer-Meldung"; fi
echo "Lernen aus Abschrift bestanden"
