#!/usr/bin/env bash
# The demo: needs no display. Installs what is missing, builds glyfant, starts
# a private Xvfb, opens the sample page in beispiele/, sets the view on its text
# block and chooses "Abschnitt scannen" through the real menu, prints the text
# glyfant read, saves a screenshot of the window as PNG and ends with "Exit".
#   scripts/demo.sh [SCREENSHOT.png]    (default: glyfant-demo.png here)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bildschirmfoto=$(realpath -m "${1:-glyfant-demo.png}")

bash "$wurzel/scripts/install-deps.sh"
cmake -S "$wurzel" -B "$wurzel/build" -DGLYFANT_BENCH=OFF >/dev/null
cmake --build "$wurzel/build" --target glyfant -j"$(nproc)" >/dev/null

source "$wurzel/tests/lib/xvfb.sh"
xvfb_start 1920x1080x24
ARBEIT=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-demo.XXXXXX")
source "$wurzel/tests/lib/bedienen.sh"
source "$wurzel/tests/lib/beispielseite.sh"
ende() {
  [ -n "$GLYFANT_PID" ] && kill -9 "$GLYFANT_PID" 2>/dev/null
  xvfb_stop
  rm -rf "$ARBEIT"
}
trap ende EXIT
export h="$wurzel/ruduvari1/h"

cd "$wurzel/beispiele"
echo "glyfant $SEITE (in beispiele/, Anzeige $DISPLAY)"
glyfant_starten "$wurzel/build/glyfant" "$SEITE"
warte_text "mingrau=" >/dev/null || { cat "$AUS" "$FEHLER"; exit 1; }

# the view on the text block ("Position ..."), then "Abschnitt scannen"
ansicht_setzen $TEXTBLOCK
ausgabe_marke
menue 3 6
warte_text "gefundener Text in Abschnitt:" || { tail -n 20 "$FEHLER"; exit 1; }
# the text follows the line; the scan is done when the output stands still
groesse=-1
for i in $(seq 100); do
  neu=$(stat -c %s "$AUS")
  [ "$neu" = "$groesse" ] && break
  groesse=$neu
  sleep 0.3
done

echo "Gelesener Text:"
tail -c +$((MARKE + 1)) "$AUS" | sed -n '/gefundener Text in Abschnitt:/,$p' | sed '1d'

xwd -silent -id "$HAUPTFENSTER" | convert xwd:- "$bildschirmfoto"
echo "Bildschirmfoto: $bildschirmfoto"

menue 0 2
glyfant_ende
exit "$ENDSTATUS"
