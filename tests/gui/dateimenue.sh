#!/usr/bin/env bash
# The File menu and the dialogs of the running program, driven by keys under
# Xvfb: "Position ..." and "Zoomfaktor ..." with bad and good values,
# "Werte setzen ..." in both shapes, loading by extension through the file
# dialog, saving over an existing network file ("nein" keeps it byte for byte),
# and a dialog closed from outside that leaves the program running.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/xvfb.sh"
xvfb_start
export LSAN_OPTIONS="suppressions=$GLYFANT_QUELLE/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export h="$GLYFANT_QUELLE/ruduvari1/h"

arbeit=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-dateimenue.XXXXXX")
protokoll=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-dateimenue-aus.XXXXXX")
programm=
aufraeumen() {
  [ -n "$programm" ] && kill -9 "$programm" 2>/dev/null
  xvfb_stop
  rm -rf "$arbeit" "$protokoll"
}
trap aufraeumen EXIT
cd "$arbeit"

# the directory the file dialog lists: exactly these three rows, in this order
{ printf 'P6\n60 40\n255\n'; head -c 7200 /dev/zero | tr '\0' '\200'; } >seite.ppm
convert -size 60x40 xc:'#404040' seite.jpg
printf 'alter Inhalt\n' >NeuronalesNetzwerk2.dat
cp NeuronalesNetzwerk2.dat "$protokoll/vorher.dat"

aus=$protokoll/aus.txt
fehler() { echo "FEHLER: $*"; echo "--- Ausgabe:"; cat "$aus"; echo "--- stderr:"; cat "$protokoll/fehler.txt"; exit 1; }

"$GLYFANT" </dev/null >"$aus" 2>"$protokoll/fehler.txt" &
programm=$!
warte_auf xdotool search --onlyvisible --name RUDUVARI1 || fehler "kein Hauptfenster"
haupt=$(xdotool search --onlyvisible --name RUDUVARI1 | head -1)
sleep 0.3

muster() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[()]/\\&/g')"; }
fenster() { xdotool search --onlyvisible --name "$(muster "$1")" 2>/dev/null | head -1; }
hat_tastatur() { local id; id=$(fenster "$1"); [ -n "$id" ] && [ "$(xdotool getwindowfocus)" = "$id" ]; }
# the window id is gone (the next dialog may carry the same title)
weg() { ! xdotool search --onlyvisible --name "$(muster "$1")" 2>/dev/null | grep -qx "$2"; }
# opens a menu entry by keyboard: Alt, then the given keys
menue() {
  xdotool mousemove --window "$haupt" 300 300
  xdotool key --delay 40 alt $*
}
# waits for a dialog, types the keys into it, waits until it has closed
dialog() {
  local titel=$1; shift
  warte_auf hat_tastatur "$titel" || fehler "kein Dialog \"$titel\""
  local id; id=$(fenster "$titel")
  xdotool key --delay 30 $*
  warte_auf weg "$titel" "$id" || fehler "Dialog \"$titel\" bleibt offen nach: $*"
}
erwarte() { warte_auf grep -qF -- "$1" "$aus" || fehler "erwartet: $1"; }
zaehle() { grep -cF -- "$1" "$aus" || true; }

# Load ...: rows NeuronalesNetzwerk2.dat, seite.jpg, seite.ppm
menue Down Return
dialog "Lade Datei" Tab Down Tab Tab Tab Tab Tab Return
erwarte "mingrau=64 maxgrau=64 mittelgrau=64" # a JPEG page, like the command line loads it
menue Down Return
dialog "Lade Datei" Tab Down Down Tab Tab Tab Tab Tab Return
erwarte "mingrau=128 maxgrau=128 mittelgrau=128"

# Position ...: a good position and extent are taken; Rechts pages on from them
menue Right Down Down Down Down Down Return
dialog Input-Requester Tab Right BackSpace 5 Tab Tab Right Right BackSpace BackSpace 2 0 \
  Tab Right Right BackSpace BackSpace 2 0 Tab Return
menue Right Down Return
erwarte "shiftx=25 shifty=0"
# X = -1 is refused and the view stays
menue Right Down Down Down Down Down Return
dialog Input-Requester Tab Right Right BackSpace BackSpace minus 1 Tab Tab Tab Tab Return
erwarte "Eingabefehler: alle Parameter sollten groesser 0 sein"
menue Right Down Return
erwarte "shiftx=45 shifty=0"

# Zoomfaktor ...: NX 0 is refused
menue Right Right Down Down Down Return
dialog Input-Requester Tab Right Right BackSpace BackSpace 0 Tab Tab Return
erwarte "Eingabefehler: NX und NY muessen groesser 1 sein"

# Werte setzen ...: Modus 0 gives the short second form, and stays 0
hoehe_des_formulars() {
  warte_auf hat_tastatur Input-Requester || fehler "kein zweites Formular"
  xdotool getwindowgeometry "$(fenster Input-Requester)" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'
}
menue Right Right Right Down Return
dialog Input-Requester Tab Right BackSpace 0 Tab Tab Return
kurz=$(hoehe_des_formulars)
dialog Input-Requester Tab Tab Tab Tab Tab Return
menue Right Right Right Down Return
dialog Input-Requester Tab Tab Tab Return
[ "$(hoehe_des_formulars)" = "$kurz" ] || fehler "Modus 0 nicht behalten"
dialog Input-Requester Tab Tab Tab Tab Tab Return
# Modus 1: all ten fields; a letter height of 0 is refused
menue Right Right Right Down Return
dialog Input-Requester Tab Right BackSpace 1 Tab Tab Return
lang=$(hoehe_des_formulars)
[ "$lang" -gt "$kurz" ] || fehler "zweites Formular mit Modus 1 nicht laenger ($lang <= $kurz)"
dialog Input-Requester Tab Right Right Right Right BackSpace BackSpace BackSpace BackSpace 0 \
  Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
erwarte "Eingabefehler: Buchstabenhoehe"

# Save ...: over the existing file; "nein" leaves it as it was
menue Down Down Return
dialog "Speichere NeuronalesNetzWerk (NNW)" Tab Tab Tab Tab Tab Tab Return
dialog Requester n
sleep 0.3
cmp -s NeuronalesNetzwerk2.dat "$protokoll/vorher.dat" || fehler "Datei trotz \"nein\" veraendert"
menue Down Down Return
dialog "Speichere NeuronalesNetzWerk (NNW)" Tab Tab Tab Tab Tab Tab Return
dialog Requester j
warte_auf grep -q '^3 785 785 128 ' NeuronalesNetzwerk2.dat || fehler "Netz nicht gespeichert"
[ "$(ls | wc -l)" -eq 3 ] || fehler "uebrige Dateien: $(ls)"

# a dialog destroyed from outside answers CANCEL; the program goes on
menue Right Down Down Down Down Down Return
warte_auf hat_tastatur Input-Requester || fehler "kein Dialog zum Schliessen"
xdotool windowclose "$(fenster Input-Requester)"
vorher=$(zaehle "shiftx=")
menue Right Down Return
warte_auf test "$(zaehle "shiftx=")" -gt "$vorher" || fehler "Programm reagiert nach dem Schliessen nicht"

# Exit
menue Down Down Down Return
for i in $(seq 100); do kill -0 "$programm" 2>/dev/null || break; sleep 0.1; done
kill -0 "$programm" 2>/dev/null && fehler "Exit beendet das Programm nicht"
status=0
wait "$programm" || status=$?
programm=
[ "$status" -eq 0 ] || fehler "Status $status"
if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error' "$protokoll/fehler.txt"; then fehler "Sanitizer"; fi
echo "1 passed, 0 failed"
