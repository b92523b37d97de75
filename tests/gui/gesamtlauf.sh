#!/usr/bin/env bash
# A whole session with glyfant on the sample page, driven like a user: every
# menu entry and dialog (cancel and OK), a character, a word and a section
# scanned, a learn position marked with the mouse, a few training iterations,
# the weight listing answered on standard input, the network saved (with the
# overwrite question), "Exit". In the sanitizer build ($GLYFANT is then the
# sanitizer binary) any sanitizer or leak report fails the run; the saved
# network must load back.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/fensterlauf.sh" gesamt

cp -r "$GLYFANT_QUELLE/beispiele" "$ARBEIT/beispiele"
cd "$ARBEIT/beispiele"
source "$GLYFANT_QUELLE/tests/lib/beispielseite.sh" # SEITE, LERNDATEI, TEXTBLOCK, WORT

schritt() { echo "-- ${SECONDS}s: $*"; }
scheitern() {
  trap - ERR
  echo "FEHLER: $*"; echo "== Ausgabe (Ende):"; tail -n 30 "$AUS"; echo "== Fehlerausgabe:"; tail -n 60 "$FEHLER"
  exit 1
}
trap 'scheitern "Schritt fehlgeschlagen: $BASH_COMMAND"' ERR

# Output of a handler without its own message: a page step prints the view.
synchron() { ausgabe_marke; menue 1 3; warte_text "shiftx="; }

schritt "Start mit $SEITE"
glyfant_starten "$GLYFANT" "$SEITE"
warte_text "mingrau=" || scheitern "Seite nicht geladen"

schritt "Position: Rechts, Unten, Links, Oben"
for z in 0 1 2 3; do ausgabe_marke; menue 1 $z; warte_text "shiftx=" || scheitern "Position $z"; done

schritt "Zoom: Zoom in, Zoom out, Totale, Zoom_28x28, Refresh"
for z in 0 1 3 4 5; do menue 2 $z; done
synchron || scheitern "Zoom-Eintraege"

schritt "Zoomfaktor ...: CANCEL, dann 64 x 64"
menue 2 2; r=$(fenster_warten Input-Requester); dialog_abbrechen "$r"
menue 2 2; r=$(fenster_warten Input-Requester)
feld_setzen 0 8 64; feld_setzen 1 8 64; dialog_ok "$r"
ansicht_setzen 0 0 64 64 # known position; "Rechts" then steps by the new width
ausgabe_marke; menue 1 0; warte_text "shiftx=64 shifty=0" || scheitern "Zoomfaktor nicht uebernommen"

schritt "Position ...: CANCEL, Eingabefehler, gueltige Werte"
menue 1 4; r=$(fenster_warten Input-Requester); dialog_abbrechen "$r"
ausgabe_marke
menue 1 4; r=$(fenster_warten Input-Requester); feld_setzen 0 8 -1; dialog_ok "$r"
warte_text "Eingabefehler: alle Parameter sollten groesser 0 sein" || scheitern "Position -1 nicht abgewiesen"

schritt "Zeichen Scannen"
read -r zx zy zeichen znx zny < <(grep -E "^[0-9]+ [0-9]+ '[A-Za-z]' [0-9]+ [0-9]+" "$LERNDATEI" | head -n 1 | tr -d "'")
ansicht_setzen "$zx" "$zy" "$znx" "$zny"
ausgabe_marke; menue 3 3
warte_text "Resultat von Neuronalem Netz" || scheitern "Zeichen Scannen"

schritt "Wort scannen"
ansicht_setzen $WORT
ausgabe_marke; menue 3 5
warte_text "gefundenes Wort:" || scheitern "Wort scannen"

schritt "Abschnitt scannen"
ansicht_setzen $TEXTBLOCK
ausgabe_marke; menue 3 6
warte_text "gefundener Text in Abschnitt:" || scheitern "Abschnitt scannen"

schritt "Werte setzen ...: CANCEL, dann OK in beiden Dialogen"
menue 3 0; r=$(fenster_warten Input-Requester); dialog_abbrechen "$r"
menue 3 0; r=$(fenster_warten Input-Requester); dialog_ok "$r"
r=$(fenster_warten Input-Requester); dialog_ok "$r"
synchron || scheitern "Werte setzen"

schritt "Lernposition ... aus dem Menue: CANCEL"
ansicht_setzen "$zx" "$zy" "$znx" "$zny"
menue 1 5; r=$(fenster_warten Input-Requester); dialog_abbrechen "$r"

schritt "Lernposition mit der Maus: Klick auf ein Zeichen, Zeichen eintragen"
# the character fills the page square; a click at its centre marks it
seite=$((znx > zny ? znx : zny))
ansicht_setzen "$zx" "$zy" "$seite" "$seite"
eval "$(xdotool getwindowgeometry --shell "$HAUPTFENSTER")"
# page square: x 0..1 of the world's 0..1.25 across the drawing area, y below the bar
xdotool mousemove $((X + (WIDTH - 2) * 2 / 5)) $((Y + HEIGHT / 2 + 10)) mousedown 1 mouseup 1
r=$(fenster_warten Input-Requester)
feld_setzen 1 4 "$zeichen"
dialog_ok "$r"
warte_auf test -s lerndaten_neu.txt || scheitern "keine Zeile in lerndaten_neu.txt"
grep -Eq "^[0-9]+ [0-9]+ '$zeichen' [0-9]+ [0-9]+\$" lerndaten_neu.txt || scheitern "Zeile: $(cat lerndaten_neu.txt)"

schritt "Lernen ...: CANCEL, dann 3 Iterationen Backprop"
menue 3 1; r=$(fenster_warten Input-Requester); dialog_abbrechen "$r"
menue 3 1; r=$(fenster_warten Input-Requester)
feld_setzen 0 20 "$LERNDATEI"; feld_setzen 2 10 3; feld_setzen 3 4 3
ausgabe_marke; dialog_ok "$r"
# input typed while training runs is dropped: the next keys wait for its end
warte_text "Trainieren fertig" || scheitern "Lernen"
sleep 0.5
synchron || scheitern "Lernen"

schritt "Lerndaten scannen"
ausgabe_marke; menue 3 4
warte_text "Resultat von Neuronalem Netz" || scheitern "Lerndaten scannen"

schritt "Werte anzeigen, auf der Standardeingabe mit 0 beantwortet"
eingabe 0; eingabe 0
ausgabe_marke; menue 3 2
warte_text "w2[]=" || scheitern "Werte anzeigen"
synchron || scheitern "Werte anzeigen endet nicht"

schritt "Load ...: CANCEL, dann OK"
menue 0 0; r=$(fenster_warten "Lade Datei"); dialog_abbrechen "$r"
ausgabe_marke
menue 0 0; r=$(fenster_warten "Lade Datei")
feld_setzen 2 40 "$SEITE" # the file name field (list, path, file)
dialog_ok "$r"
warte_text "mingrau=" || scheitern "Load"

schritt "Save ...: CANCEL, OK, Ueberschreiben nein, ja"
menue 0 1; r=$(fenster_warten "Speichere NeuronalesNetzWerk (NNW)"); dialog_abbrechen "$r"
synchron
[ -e NeuronalesNetzwerk2.dat ] && scheitern "CANCEL hat gespeichert"
menue 0 1; r=$(fenster_warten "Speichere NeuronalesNetzWerk (NNW)"); dialog_ok "$r"
synchron
[ -s NeuronalesNetzwerk2.dat ] || scheitern "nicht gespeichert"
printf 'alt\n' > NeuronalesNetzwerk2.dat
menue 0 1; r=$(fenster_warten "Speichere NeuronalesNetzWerk (NNW)"); dialog_ok "$r"
r=$(fenster_warten Requester); xdotool type n; fenster_weg "$r"
synchron
[ "$(cat NeuronalesNetzwerk2.dat)" = alt ] || scheitern "\"nein\" hat ueberschrieben"
menue 0 1; r=$(fenster_warten "Speichere NeuronalesNetzWerk (NNW)"); dialog_ok "$r"
r=$(fenster_warten Requester); xdotool type j; fenster_weg "$r"
synchron
[ "$(head -c 4 NeuronalesNetzwerk2.dat)" = "3 78" ] || scheitern "\"ja\" hat nicht gespeichert"

schritt "Exit"
menue 0 2
glyfant_ende
[ "$ENDSTATUS" -eq 0 ] || scheitern "Exit mit Status $ENDSTATUS"
if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error|Sanitizer' "$FEHLER"; then
  scheitern "Sanitizer-Meldung"
fi

schritt "das gespeicherte Netz laedt wieder"
glyfant_starten "$GLYFANT" NeuronalesNetzwerk2.dat
warte_text "NeuronalesNetzwerk2.dat eingelesen" || scheitern "gespeichertes Netz nicht lesbar"
menue 0 2
glyfant_ende
[ "$ENDSTATUS" -eq 0 ] || scheitern "zweiter Lauf: Status $ENDSTATUS"
grep -Eq 'Sanitizer|runtime error' "$FEHLER" && scheitern "Sanitizer-Meldung im zweiten Lauf"
echo "Gesamtlauf bestanden"
