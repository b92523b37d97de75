#!/usr/bin/env bash
# The mouse on the page view of the running program: a click on a letter
# opens the learn position dialogs and writes the page line and the sample line
# of the letter's box to the new lerndaten_neu.txt, and the view is as before; a left drag zooms to
# the rectangle, keeping the page's proportions; the wheel scrolls by 32 rows. Started with the sample learn
# file, so the page of beispiele/ is shown whole after first learning.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/glyfant_gui.sh"
xvfb_start
cp "$GLYFANT_QUELLE/beispiele/seite.png" "$GLYFANT_QUELLE/beispiele/lerndaten.txt" "$arbeit/"
gui_start lerndaten.txt
warte_auf_ausgabe "Gelernte Zeichen nochmals nachpruefen:"
warte_auf_ausgabe "Nachpruefung erfolgreich."
read -r breite hoehe < <(identify -format '%w %h\n' "$arbeit/seite.png")
seite=$((breite > hoehe ? breite : hoehe)) # "Totale": the whole page in a square
gui_eichen

# ---- a click on the letter l ----
read -r lx ly lw lh < <(awk '$3 == "'"'l'"'" { print $1, $2, $4, $5; exit }' "$arbeit/lerndaten.txt")
vorher=$(gui_abfrage 500 500)
read -r px py < <(gui_pixel $((lx + lw / 2)) $((ly + lh * 3 / 4)) 0 0 $seite $seite)
read -r ox oy < <(fenster_ursprung)
xdotool mousemove $((ox + px)) $((oy + py)) mousedown 1 mouseup 1
warte_auf_ausgabe "Testpunkt klicklern: bild.nx=8 bild.ny=8"
# fine tuning: the box stays, the character is l
gui_requester Tab Tab text:l Tab Tab Tab Tab Tab Return
warte_auf test -s "$arbeit/lerndaten_neu.txt" || fehler "keine Zeile in lerndaten_neu.txt"
# the recognised box: the ink (the sample box less 2 pixels) and one pixel around it
# (the new file starts with its page, named relative to it)
erwartet="seite.png
$((lx + 1)) $((ly + 1)) 'l' $((lw - 2)) $((lh - 2))"
[ "$(cat "$arbeit/lerndaten_neu.txt")" = "$erwartet" ] ||
  fehler "lerndaten_neu.txt: \"$(cat "$arbeit/lerndaten_neu.txt")\" statt \"$erwartet\""
nachher=$(gui_abfrage 500 500)
[ "$vorher" = "$nachher" ] || fehler "Ansicht nach dem Klick nicht wiederhergestellt: $vorher / $nachher"

# ---- a left drag from (100, 450) to (500, 650) of the page ----
read -r ax ay < <(gui_pixel 100 450 0 0 $seite $seite)
read -r bx by < <(gui_pixel 500 650 0 0 $seite $seite)
xdotool mousemove $((ox + ax)) $((oy + ay)) mousedown 1 mousemove $((ox + ax + 50)) $((oy + ay + 40)) \
  mousemove $((ox + bx)) $((oy + by)) mouseup 1
sleep 0.3
# now the view is about 400 x 400 pixels at (100, 450): as wide as high, the
# selection's longer side, so the page keeps its proportions (equal steps
# across and down the window cover equal numbers of page pixels)
pruefe_pixel() { # window X Y, expected page pixel I J within 2
  local i j
  read -r i j < <(gui_abfrage "$1" "$2")
  [ $(( (i - $3) * (i - $3) <= 4 && (j - $4) * (j - $4) <= 4 )) = 1 ] ||
    fehler "Fensterpunkt $1 $2 zeigt Pixel $i $j, erwartet etwa $3 $4"
}
read -r tx ty < <(gui_welt 0.1 0.9)
pruefe_pixel "$tx" "$ty" 140 490
read -r tx ty < <(gui_welt 0.9 0.6)
pruefe_pixel "$tx" "$ty" 460 610

# ---- the wheel: down 32 rows, up again ----
read -r tx ty < <(gui_welt 0.5 0.5)
read -r i0 j0 < <(gui_abfrage "$tx" "$ty")
xdotool mousemove $((ox + tx)) $((oy + ty)) click 5
read -r i1 j1 < <(gui_abfrage "$tx" "$ty")
[ "$i1 $j1" = "$i0 $((j0 + 32))" ] || fehler "Rad runter: $i1 $j1 statt $i0 $((j0 + 32))"
xdotool click 4
read -r i2 j2 < <(gui_abfrage "$tx" "$ty")
[ "$i2 $j2" = "$i0 $j0" ] || fehler "Rad hoch: $i2 $j2 statt $i0 $j0"

if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error' "$arbeit/fehler.txt"; then
  cat "$arbeit/fehler.txt"
  fehler "Sanitizer-Meldung"
fi
echo "Maus: Klick, Ziehen und Rad wirken wie erwartet"
