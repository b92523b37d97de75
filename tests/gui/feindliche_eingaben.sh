#!/usr/bin/env bash
# Hostile values through the running program's dialogs, mouse and window:
# positions at and beyond the bounds, numbers that are not wholly numbers,
# a schwelldiff far outside, a sample box the learn-file reader would refuse,
# the window resized to 65535 x 65535. Every case gets its message, nothing
# overflows (the sanitizer build runs this too), and "Exit" ends with status 0.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/fensterlauf.sh" feindlich

cp -r "$GLYFANT_QUELLE/beispiele" "$ARBEIT/beispiele"
cd "$ARBEIT/beispiele"

scheitern() {
  trap - ERR
  echo "FEHLER: $*"; echo "== Ausgabe (Ende):"; tail -n 30 "$AUS"; echo "== Fehlerausgabe:"; tail -n 60 "$FEHLER"
  exit 1
}
trap 'scheitern "Schritt fehlgeschlagen: $BASH_COMMAND"' ERR
lebt() { kill -0 "$GLYFANT_PID" 2>/dev/null || scheitern "glyfant lebt nicht mehr nach: $1"; }
# a page step prints the view: proof that the program has handled all before it
synchron() { ausgabe_marke; menue 1 3; warte_text "shiftx="; }

glyfant_starten "$GLYFANT" seite.png

# ---- numbers that are not wholly numbers in range: message, view stays ----
for falsch in abc 12abc 4294967308 2147483648; do
  ausgabe_marke
  ansicht_setzen "$falsch" 0 28 28
  warte_text "Eingabefehler: Position X: \"$falsch\""
done
ausgabe_marke
ansicht_setzen 0 2147483600 1000 1000
warte_text "Eingabefehler: Position und Zoomfaktor hoechstens 65535"
synchron
tail -c +$((MARKE + 1)) "$AUS" | grep -q "shiftx=0 shifty=0" || scheitern "Ansicht trotz Eingabefehler geaendert"

# ---- the far end of the bounds: scanning, wheel and click stay in range ----
ansicht_setzen 65535 65535 65535 65535
ausgabe_marke
menue 3 3 # Zeichen Scannen
synchron
eval "$(xdotool getwindowgeometry --shell "$HAUPTFENSTER")"
xdotool mousemove $((X + 300)) $((Y + 300)) click 4 click 5 click 5
xdotool mousemove $((X + 300)) $((Y + 300)) mousedown 3 mousemove $((X + 20)) $((Y + 20)) mouseup 3
synchron
lebt "Rad und Verschieben am Ende der Grenzen"

# ---- schwelldiff far outside, then "Wort scannen" ----
menue 3 0 # Werte setzen ...
r=$(fenster_warten Input-Requester)
dialog_ok "$r"
r=$(fenster_warten Input-Requester)
ausgabe_marke
feld_setzen 8 12 -2147483647
dialog_ok "$r"
warte_text "Eingabefehler: schwelldiff muss zwischen -255 und 255 liegen"
ansicht_setzen 0 0 600 600
menue 3 5 # Wort scannen
synchron
lebt "Wort scannen nach abgelehntem schwelldiff"

# ---- a sample box the reader would refuse is not written ----
ansicht_setzen 30 630 5000 5000
ausgabe_marke
menue 1 5 # Lernposition ...
r=$(fenster_warten Input-Requester)
feld_setzen 1 0 x
dialog_ok "$r"
warte_text "Lernposition nicht geschrieben"
[ ! -e lerndaten_neu.txt ] || scheitern "lerndaten_neu.txt mit einer unlesbaren Box geschrieben"

# ---- the window resized to 65535 x 65535: redraw, Totale, wheel ----
xdotool windowsize "$HAUPTFENSTER" 65535 65535
sleep 0.3
menue 2 5 # Refresh
menue 2 3 # Totale
eval "$(xdotool getwindowgeometry --shell "$HAUPTFENSTER")"
xdotool mousemove $((X + 300)) $((Y + 300)) click 5
synchron
lebt "Fenster 65535 x 65535"

menue 0 2 # Exit
glyfant_ende
[ "$ENDSTATUS" -eq 0 ] || scheitern "Status $ENDSTATUS"
if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error|X Error|BadAlloc' "$FEHLER"; then
  scheitern "Sanitizer- oder X-Fehler"
fi
echo "feindliche Eingaben: alle mit Meldung abgewiesen, Status 0"
