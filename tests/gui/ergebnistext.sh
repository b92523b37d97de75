#!/usr/bin/env bash
# The text of "Seite lesen" in the window: longer than the result panel, it
# scrolls with the mouse wheel over the panel (the position line printed
# with -v, the panel's pixels change and come back), never past either end;
# "Text speichern ..." writes exactly that text through the file dialog, asks
# before it replaces a file ("nein" keeps it byte for byte) and leaves no
# temporary file. No sanitizer report.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/fensterlauf.sh" ergebnis
cp -r "$GLYFANT_QUELLE/beispiele" "$ARBEIT/beispiele"
cd "$ARBEIT/beispiele"
source "$GLYFANT_QUELLE/tests/lib/beispielseite.sh" # SEITE
# the output without the pointer traces of -v
scheitern() {
  echo "FEHLER: $*"
  grep -Ev '^(Pixel an| i=| grau|Ergebnis: Zeilen|maus_)' "$AUS" | tail -n 20
  tail -n 20 "$FEHLER"
  exit 1
}
gelesen() { tail -c +$((MARKE + 1)) "$AUS" | sed -n '/^gefundener Text in Abschnitt:$/,$p' | tail -n +2; }
zahl() { grep -cF -- "$1" "$AUS" || true; }

glyfant_starten "$GLYFANT" -v "$SEITE"
warte_text "mingrau=" || scheitern "Seite nicht geladen"

# nothing read yet: nothing to save, no dialog
ausgabe_marke; menue 0 4
warte_text "noch kein Text gelesen" || scheitern "leerer Text nicht gemeldet"

menue 2 3 # "Totale": the whole page, more lines than the panel shows
sleep 0.5
ausgabe_marke; menue 0 3
warte_text "Viktor malt" || scheitern "Seite nicht gelesen"
sleep 0.3
gelesen >"$ARBEIT/erwartet.txt"
n=$(wc -l <"$ARBEIT/erwartet.txt")
[ "$n" -gt 4 ] || scheitern "nur $n Zeilen gelesen"

# the panel: the bottom of the window above the status line
eval "$(xdotool getwindowgeometry --shell "$HAUPTFENSTER")"
feld_x=$((X + 200)) feld_y=$((Y + HEIGHT - 60))
feldbild() {
  xwd -silent -id "$HAUPTFENSTER" | convert xwd:- -crop "$((WIDTH - 20))x100+10+$((HEIGHT - 125))" rgb:- | md5sum
}
# one wheel step over the panel; waits for the position line it prints
rad() {
  local vorher; vorher=$(zahl "Ergebnis: Zeilen")
  xdotool mousemove "$feld_x" "$feld_y" click "$1"
  for i in $(seq 200); do
    [ "$(zahl "Ergebnis: Zeilen")" -gt "$vorher" ] && return 0
    sleep 0.05
  done
  scheitern "keine Antwort auf das Mausrad"
}
lage() { grep -F "Ergebnis: Zeilen" "$AUS" | tail -n 1; }

anfang=$(feldbild)
rad 5
lage | grep -qF "Zeilen 2-4 von $n" || scheitern "nach unten gerollt: $(lage)"
[ "$(feldbild)" != "$anfang" ] || scheitern "Feld nach dem Rollen unveraendert"
for ((k = 0; k < n; k++)); do rad 5; done
lage | grep -qF "Zeilen $((n - 2))-$n von $n" || scheitern "nicht am Ende: $(lage)"
for ((k = 0; k < n + 1; k++)); do rad 4; done
lage | grep -qF "Zeilen 1-3 von $n" || scheitern "nicht am Anfang: $(lage)"
sleep 0.2
[ "$(feldbild)" = "$anfang" ] || scheitern "Feld am Anfang anders als vorher"

# Text speichern ...: the proposed name, accepted as it stands (a name that
# no file in the folder has, so the listing cannot have chosen it)
fenster_da() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
dialog() {
  local titel=$1 id=; shift
  for i in $(seq 200); do id=$(fenster_da "$titel"); [ -n "$id" ] && break; sleep 0.05; done
  [ -n "$id" ] || scheitern "kein Dialog \"$titel\""
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.2
  xdotool key --delay 30 "$@"
  for i in $(seq 200); do
    xdotool search --onlyvisible --name "^$titel\$" 2>/dev/null | grep -qx "$id" || return 0
    sleep 0.05
  done
  scheitern "Dialog \"$titel\" bleibt offen"
}
ausgabe_marke; menue 0 4
dialog_ok "$(fenster_warten "Speichere gelesenen Text")"
warte_text "gespeichert" || scheitern "Text nicht gespeichert"
cmp -s gelesener_Text.txt "$ARBEIT/erwartet.txt" || { diff gelesener_Text.txt "$ARBEIT/erwartet.txt"; scheitern "gespeicherter Text anders"; }

# over the existing file: "nein" keeps it, "ja" replaces it
printf 'alt\n' >gelesener_Text.txt
menue 0 4
dialog_ok "$(fenster_warten "Speichere gelesenen Text")"
dialog Requester n
sleep 0.3
[ "$(cat gelesener_Text.txt)" = alt ] || scheitern "Datei trotz \"nein\" veraendert"
ausgabe_marke; menue 0 4
dialog_ok "$(fenster_warten "Speichere gelesenen Text")"
dialog Requester j
warte_text "gespeichert" || scheitern "Text nicht ueberschrieben"
cmp -s gelesener_Text.txt "$ARBEIT/erwartet.txt" || scheitern "ueberschriebener Text anders"
ls -a | grep -q 'gelesener_Text.txt\.' && scheitern "temporaere Datei geblieben: $(ls)"

menue 0 2 # "Exit"
glyfant_ende
[ "$ENDSTATUS" -eq 0 ] || scheitern "Exit mit Status $ENDSTATUS"
if grep -Eq 'Sanitizer|runtime error' "$FEHLER"; then scheitern "Sanitizer-Meldung"; fi
echo "Ergebnistext bestanden"
