#!/usr/bin/env bash
# The learning dialogs of the running program: "Lernen ..." reads the learn
# file it proposes and learns by first learning, after which a dragged
# rectangle and "Abschnitt scannen" read the sample text block as written;
# "Lernen ..." with a typed method and number of iterations trains by
# back-propagation; in learn mode "Wort scannen" measures the word and takes
# the letter metrics from its dialogs, which the next "Abschnitt scannen"
# uses (a wide "maxabstand" joins the words of a line).
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/glyfant_gui.sh"
xvfb_start
cp "$GLYFANT_QUELLE/beispiele/seite.png" "$arbeit/"
# the name "Lernen ..." proposes while no learn file was named
cp "$GLYFANT_QUELLE/beispiele/lerndaten.txt" "$arbeit/lerndaten2.txt"
read -r tbx tby tbb tbh < <(sed -n 's/^; Textblock: x=\([0-9]*\) y=\([0-9]*\) breite=\([0-9]*\) hoehe=\([0-9]*\)/\1 \2 \3 \4/p' "$arbeit/lerndaten2.txt")
gui_start -t seite.png
gui_eichen
read -r breite hoehe < <(identify -format '%w %h\n' "$arbeit/seite.png")
seite=$((breite > hoehe ? breite : hoehe))

# ---- "Lernen ...": the proposed file, method 1 ----
gui_menue 3 2
gui_requester Tab Tab Tab Tab Tab Tab Return
warte_auf_ausgabe "erstes_anlernen()"
warte_auf_ausgabe "Nachpruefung erfolgreich."

# drag selects a page rectangle (i1, j1)-(i2, j2) while the whole page is shown
ziehen() {
  local ox oy ax ay bx by
  read -r ox oy < <(fenster_ursprung)
  read -r ax ay < <(gui_pixel "$1" "$2" 0 0 "$seite" "$seite")
  read -r bx by < <(gui_pixel "$3" "$4" 0 0 "$seite" "$seite")
  xdotool mousemove $((ox + ax)) $((oy + ay)) mousedown 1 mousemove $((ox + ax + 30)) $((oy + ay + 20)) \
    mousemove $((ox + bx)) $((oy + by)) mouseup 1
  sleep 0.3
}
totale() { gui_menue 2 4; sleep 0.5; } # "Totale"

abschnitt() { # reads the text block, prints the text found
  local n
  totale
  ziehen "$tbx" "$tby" $((tbx + tbb)) $((tby + tbh))
  n=$(ausgabe_zahl "gefundener Text in Abschnitt:")
  gui_menue 3 7
  warte_auf_ausgabe "gefundener Text in Abschnitt:" $((n + 1))
  sleep 0.3
  awk -v n=$((n + 1)) '/^gefundener Text in Abschnitt:$/ { k++; next } k == n { print }' "$arbeit/aus.txt" |
    sed '/^$/d'
}
vorher=$(abschnitt)
erwartet="Zwoelf Boxer kaempfen im Wind.
Der Fuchs liest sieben Buecher.
Viktor malt heute gut."
[ "$vorher" = "$erwartet" ] || fehler "Textblock gelesen als: $vorher"

# ---- "Lernen ...": 3 iterations (50000 deleted), method 3 (back-propagation, 1 deleted) ----
gui_menue 3 2
gui_requester Tab Tab Tab Right Right Right Right Right BackSpace BackSpace BackSpace BackSpace BackSpace \
  text:3 Tab Right BackSpace text:3 Tab Tab Return
warte_auf_ausgabe "Trainieren fertig"
grep -q "^trainieren()$" "$arbeit/aus.txt" || fehler "kein trainieren()"
# three iterations and no more: at most one improvement line per iteration
[ "$(grep -c '^ivar=[4-9]' "$arbeit/aus.txt" || true)" = 0 ] || fehler "mehr als 3 Iterationen"
# training must not read worse than first learning
nachher=$(abschnitt)
[ "$nachher" = "$erwartet" ] || fehler "nach Backpropagation Textblock gelesen als: $nachher"

# ---- learn mode "Wort scannen" on the first word of the second text line ----
totale
ziehen $((tbx + 5)) $((tby + 100)) $((tbx + 120)) $((tby + 165))
n=$(ausgabe_zahl "gefundenes Wort:")
gui_menue 3 6
warte_auf_ausgabe "m_wortscannen_lern()"
# only small letters: the metrics dialog, confirmed as it is
gui_requester Tab Tab text:1 Tab Return
gui_requester Tab Tab Tab Tab Tab Return
# widths: minbreite 4, maxbreite 32, maxabstand 40
gui_requester Tab Right Right Right BackSpace BackSpace BackSpace text:4 \
  Tab Right Right Right BackSpace BackSpace BackSpace text:32 \
  Tab Right Right Right BackSpace BackSpace BackSpace text:40 Tab Return
warte_auf_ausgabe "gefundenes Wort:" $((n + 1))
grep -q "^Breite 1. Buchstabe: " "$arbeit/aus.txt" || fehler "keine Buchstabenbreiten"

nachher=$(abschnitt)
[ -n "$nachher" ] || fehler "kein Text nach dem Lernmodus"
! grep -q ' ' <<< "$nachher" || fehler "maxabstand 40 nicht wirksam: $nachher"

if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error' "$arbeit/fehler.txt"; then
  cat "$arbeit/fehler.txt"
  fehler "Sanitizer-Meldung"
fi
echo "Lernen ... und Wort scannen im Lernmodus wirken wie erwartet; danach gelesen:"
echo "$nachher"
