#!/usr/bin/env bash
# A learn file made by clicking reads back on its own: in a fresh folder with
# the page in a dotted subfolder and no network, glyfant says it uses a random
# network, a click on blank paper writes nothing and says so, a click on the
# letter l writes lerndaten_neu.txt starting with the page's name and says
# which character and box it wrote, a key typed over blank paper writes
# nothing, the key l over the l appends it once more (the correction of a
# misread); then glyfant started from another folder with that learn file
# loads the page and first learning learns the l.
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/glyfant_gui.sh"
xvfb_start
mkdir -p "$arbeit/seiten.d" "$arbeit/anderswo"
cp "$GLYFANT_QUELLE/beispiele/seite.png" "$arbeit/seiten.d/"

# ---- first run: the page alone ----
gui_start seiten.d/seite.png
warte_auf_ausgabe "mingrau="
[ "$(ausgabe_zahl "kein Netz gefunden: Zufallsnetz")" = 1 ] || fehler "Zufallsnetz nicht genau einmal gemeldet"
read -r breite hoehe < <(identify -format '%w %h\n' "$arbeit/seiten.d/seite.png")
seite=$((breite > hoehe ? breite : hoehe)) # the whole page in a square
gui_eichen

# a click on blank paper (the page's top left corner) writes nothing and says so
read -r px py < <(gui_pixel 20 20 0 0 $seite $seite)
read -r ox oy < <(fenster_ursprung)
xdotool mousemove $((ox + px)) $((oy + py)) mousedown 1 mouseup 1
warte_auf_ausgabe "Lernposition: keine Tinte an der Klickstelle, nichts geschrieben"
[ ! -e "$arbeit/lerndaten_neu.txt" ] || fehler "Klick ins Leere hat lerndaten_neu.txt geschrieben"
xdotool search --name Input-Requester >/dev/null 2>&1 && fehler "Requester nach Klick ins Leere"

# a click on the letter l (its box from the sample learn file), character l
read -r lx ly lw lh < <(awk '$3 == "'"'l'"'" { print $1, $2, $4, $5; exit }' "$GLYFANT_QUELLE/beispiele/lerndaten.txt")
read -r px py < <(gui_pixel $((lx + lw / 2)) $((ly + lh * 3 / 4)) 0 0 $seite $seite)
read -r ox oy < <(fenster_ursprung)
xdotool mousemove $((ox + px)) $((oy + py)) mousedown 1 mouseup 1
warte_auf_ausgabe "Testpunkt klicklern: bild.nx=8 bild.ny=8"
gui_requester Tab Tab text:l Tab Tab Tab Tab Tab Return
neu=$arbeit/lerndaten_neu.txt
zwei_zeilen() { [ "$(wc -l <"$neu" 2>/dev/null || echo 0)" -ge 2 ]; }
warte_auf zwei_zeilen || fehler "lerndaten_neu.txt nicht geschrieben"
[ "$(head -n 1 "$neu")" = "seiten.d/seite.png" ] || fehler "erste Zeile: \"$(head -n 1 "$neu")\""
sed -n 2p "$neu" | grep -q "^[0-9]* [0-9]* 'l' [0-9]* [0-9]*$" || fehler "Probenzeile: \"$(sed -n 2p "$neu")\""
# the confirmation names the character and the box written
read -r bx by _ bw bh < <(sed -n 2p "$neu" | tr -d "'")
warte_auf_ausgabe "Beispiel 'l' geschrieben: Box $bx $by $bw x $bh in \"lerndaten_neu.txt\""

# a key over blank paper writes nothing; the key l over the letter l offers
# its box and on OK appends it as a sample of l, under the same page line
read -r px py < <(gui_pixel 20 20 0 0 $seite $seite)
xdotool mousemove $((ox + px)) $((oy + py)) key x
warte_auf_ausgabe "Korrektur: keine Tinte unter dem Zeiger, nichts geschrieben"
[ "$(wc -l <"$neu")" = 2 ] || fehler "Taste ueber leerem Papier hat geschrieben"
read -r px py < <(gui_pixel $((lx + lw / 2)) $((ly + lh * 3 / 4)) 0 0 $seite $seite)
xdotool mousemove $((ox + px)) $((oy + py)) key l
warte_auf xdotool search --name '^Requester$' || fehler "keine Rueckfrage zur Korrektur"
xdotool key Return
warte_auf_ausgabe "Korrektur: Beispiel 'l' geschrieben: Box"
[ "$(wc -l <"$neu")" = 3 ] || fehler "Korrektur: $(wc -l <"$neu") Zeilen statt 3"
sed -n 3p "$neu" | grep -q "^[0-9]* [0-9]* 'l' [0-9]* [0-9]*$" || fehler "Korrekturzeile: \"$(sed -n 3p "$neu")\""
ls -a "$arbeit" | grep -q '^lerndaten_neu.txt\.' && fehler "temporaere Datei geblieben"

gui_menue 0 3 # File / Exit
for _ in $(seq 100); do kill -0 "$programm" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$programm" || status=$?
programm=
[ "$status" = 0 ] || fehler "Exit mit Status $status"
grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error' "$arbeit/fehler.txt" && { cat "$arbeit/fehler.txt"; fehler "Sanitizer-Meldung"; }

# ---- second run: from another folder, with the learn file just written ----
gui_ordner=$arbeit/anderswo gui_start ../lerndaten_neu.txt
warte_auf_ausgabe "Gelernte Zeichen nochmals nachpruefen:"
warte_auf_ausgabe "Nachpruefung erfolgreich."
for text in "Bilddatei" "Fehler in" "nichts gelernt" "Seite nicht geladen"; do
  [ "$(ausgabe_zahl "$text")" = 0 ] || fehler "unerwartet: \"$text\""
done
[ "$(ausgabe_zahl "mingrau=")" -ge 1 ] || fehler "Seite nicht geladen"
[ "$(ausgabe_zahl "    'l'  nach Lernschritt: Y[108] = ")" = 1 ] || fehler "l nicht gelernt"
[ "$(grep -c "nach Lernschritt" "$arbeit/aus.txt")" = 1 ] || fehler "mehr als das l gelernt"

if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error' "$arbeit/fehler.txt"; then
  cat "$arbeit/fehler.txt"
  fehler "Sanitizer-Meldung"
fi
echo "Lerndatei aus dem Klick: Seite geladen, l gelernt"
