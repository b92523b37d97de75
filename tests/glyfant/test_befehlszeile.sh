#!/usr/bin/env bash
# The built program's command line: usage text and exit codes, mode, routing
# of names by extension (pages by the rule of File / Load and learn files,
# networks ".dat" and ".dat.gz"), the learn-file branch, refused long names,
# the random network announced, standard output that is line-buffered into a
# file, --help and --version, and the start without a display.
set -u
G=${GLYFANT:?}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fehler=0

# No display: every run ends at start-up at the latest. A crash, a hang or a
# sanitizer report fails the case whatever status it expects.
lauf() {
  local rc
  env -u DISPLAY timeout 20 "$G" "$@" 2>fehler.txt; rc=$?
  if [ $rc -ge 124 ] || grep -q 'Sanitizer\|runtime error' fehler.txt; then
    { echo "FEHLER [$*]: Status $rc"; head -20 fehler.txt; } >>abstuerze.txt
  fi
  return $rc
}

# fall NAME RC EINGABE ERWARTET ARGS... : RC "-" = any status; ERWARTET is a
# literal that must occur in standard output ("=" prefix: must equal it).
fall() {
  local name=$1 rc_soll=$2 eingabe=$3 soll=$4; shift 4
  local aus rc
  aus=$(printf '%s' "$eingabe" | lauf "$@"); rc=$?
  if [ "$rc_soll" != - ] && [ "$rc" != "$rc_soll" ]; then
    echo "FEHLER [$name]: Status $rc statt $rc_soll"; echo "$aus" | head -5; fehler=1; return
  fi
  if [ "${soll:0:1}" = "=" ]; then
    [ "$aus" = "${soll:1}" ] || { echo "FEHLER [$name]: Ausgabe"; diff <(echo "${soll:1}") <(echo "$aus"); fehler=1; }
  else
    case "$aus" in *"$soll"*) ;; *) echo "FEHLER [$name]: \"$soll\" fehlt in:"; echo "$aus" | head -5; fehler=1;; esac
  fi
}
# kein NAME TEXT ARGS... : TEXT must not occur in standard output
kein() {
  local name=$1 text=$2; shift 2
  local aus; aus=$(lauf "$@" </dev/null)
  case "$aus" in *"$text"*) echo "FEHLER [$name]: \"$text\" unerwartet in:"; echo "$aus" | head -5; fehler=1;; esac
}

usage="glyfant  Version 0.6
Anwendung: $G [-Flags] [Quelle]
  quelle.png fuer Bild, quelle.txt fuer Lerndatei, quelle.dat fuer NeuroNetzWerk
  Flags: v=verbose (Testpunkte drucken)
         L=Lernen von Quelle (lerndaten.txt)
         d= drucktext-Modus gesetzt (default)
         h= handschrift-Modus gesetzt
         t= Test: lernmodus gesetzt"

lang=$(printf 'n%.0s' $(seq 200)).png   # 204 characters
lang199=$(printf 'n%.0s' $(seq 195)).png
printf 'seite.png\nmehr\n' >lern_gut.txt
printf '  notizen rest\n' >lern_falsch.txt
printf '%s\n' "$(printf 'b%.0s' $(seq 250)).png" >lern_lang.txt
printf 'daten.d/seite.ppm\n' >lern_ppm.txt

fall "-?"                 0 "" "=$usage" -?
fall "? allein"           0 "" "=$usage" '?'
fall "? im Flagwort"      0 "" "=$usage" -v?
fall "drei Namen"         1 "" "=$usage" a.png b.png c.png
fall "drei Namen und ?"   1 "" "=$usage" -? a.png b.png c.png
fall "zwei .dat"          1 "" "=Drucktext-Modus gesetzt.
Fehler: name.dat darf nur 1 mal vorkommen" a.dat b.dat
fall "zwei .dat mit Pfad" 1 "" "Fehler: name.dat darf nur 1 mal vorkommen" ./a.dat ../b.dat
fall "zwei Netze, eins .dat.gz" 1 "" "Fehler: name.dat darf nur 1 mal vorkommen" b.dat a.dat.gz
fall "zwei .txt"          1 "" "Fehler: name.txt darf nur 1 mal vorkommen" a.txt /x.y/b.txt
fall "h gewinnt ueber d"  - "" "Handschrift-Modus gesetzt." -hd
fall "Voreinstellung"     - "" "Drucktext-Modus gesetzt." 
fall "-L fragt"           - "lern.txt" "Lerndatei: kann \"lern.txt\" nicht oeffnen" -L
fall "-L ohne .txt"       1 "seite.png" "Fehler: Lerndatei muss Endung .txt haben" -L
fall "-L leere Eingabe"   1 "" "Fehler: Lerndatei muss Endung .txt haben" -l
fall "-L langes Wort"     1 "$lang.txt" "Fehler: Name zu lang" -L
fall "Tausch"             - "" "kann \"lern.txt\" nicht oeffnen" bild.png lern.txt
fall "Tausch mit Pfaden"  - "" "kann \"./x.txt\" nicht oeffnen" /home/a.b/seite.png ./x.txt
fall "netz vor lern"      - "" "kann \"lern.txt\" nicht oeffnen" netz.dat lern.txt
# a gzip-compressed network of the typeface collection, read as it lies there
fall "Netz .dat.gz"       - "" "$GLYFANT_QUELLE/beispiele/schriften/c059.dat.gz eingelesen" \
  seite.png "$GLYFANT_QUELLE/beispiele/schriften/c059.dat.gz"
fall "erstes Wort falsch" - "" "Bildname in Bilddatei: \"notizen\"
fehlende oder falsche Bilddatei in lern_falsch.txt" lern_falsch.txt
fall "erstes Wort zu lang" - "" "Fehler: Bildname in lern_lang.txt zu lang" lern_lang.txt
fall "Name zu lang"       1 "" "Fehler: Name zu lang (hoechstens 199 Zeichen)" "$lang"
kein "erstes Wort gut"    "Bilddatei" lern_gut.txt
kein "netz.alt.dat ist keine .dat" "darf nur 1 mal" netz.alt.dat netz.dat
kein "199 Zeichen gehen"  "zu lang" "$lang199"
# one rule for pages: what File / Load and a learn file accept, and nothing else
kein "PPM-Seite in Lerndatei" "Bilddatei" lern_ppm.txt
kein "Grossbuchstaben"    "Endung" SEITE.PNG
kein "Punktordner"        "Endung" daten.d/seite.ppm
fall "unbekannte Endung"  1 "" "=Drucktext-Modus gesetzt.
kann keine Datei mit Endung \".odt\" laden" notiz.odt
fall "netz.alt.dat ist keine Seite" 1 "" "kann keine Datei mit Endung \".alt.dat\" laden" netz.alt.dat
fall "Punktordner ohne Endung" 1 "" "kann keine Datei mit Endung \"\" laden" daten.d/seite
# no network file here: said once, before the window
aus=$(lauf seite.png </dev/null)
[ "$(grep -c "kein Netz gefunden: Zufallsnetz" <<<"$aus")" = 1 ] ||
  { echo "FEHLER [Zufallsnetz]: nicht genau einmal gemeldet:"; echo "$aus" | head -5; fehler=1; }
# the default network is looked for as glyfant-lesen does: $GLYFANT_DATEN
# after the current folder; when it is nowhere, every place looked in is named
mkdir leer
aus=$(GLYFANT_DATEN=$GLYFANT_QUELLE/beispiele lauf </dev/null)
grep -qxF "$GLYFANT_QUELLE/beispiele/NeuronalesNetzSpektr.dat eingelesen" <<<"$aus" ||
  { echo "FEHLER [Netz aus GLYFANT_DATEN]:"; echo "$aus" | head -5; fehler=1; }
aus=$(GLYFANT_DATEN=$tmp/leer lauf -h </dev/null)
# run from its build folder with nothing set: the source tree's samples
aus2=$(env -u GLYFANT_DATEN bash -c "$(declare -f lauf); G='$G'; lauf" </dev/null)
grep -qxF "$GLYFANT_QUELLE/beispiele/NeuronalesNetzSpektr.dat eingelesen" <<<"$aus2" ||
  { echo "FEHLER [Netz aus dem Quellbaum]:"; echo "$aus2" | head -5; fehler=1; }
grep -qxF "NeuronalesNetzwerk_init.dat nicht gefunden (gesucht: NeuronalesNetzwerk_init.dat, $tmp/leer/NeuronalesNetzwerk_init.dat)" <<<"$aus" ||
  { echo "FEHLER [Orte der Suche]:"; echo "$aus" | head -5; fehler=1; }

# A FIFO named as learn file is refused at once (opening it would wait for a
# writer).
mkfifo fifo.txt
fall "FIFO als Lerndatei" - "" "\"fifo.txt\" ist keine regulaere Datei, nicht gelesen" fifo.txt

# Standard output is line-buffered even into a file: the mode line is there
# while the program still waits for the learn file's name on its input.
mkfifo ein.fifo
env -u DISPLAY timeout 20 "$G" -L <ein.fifo >aus.txt 2>/dev/null &
pid=$!
exec {schreiben}>ein.fifo
for _ in $(seq 100); do
  grep -q "Drucktext-Modus gesetzt." aus.txt && break
  sleep 0.05
done
grep -q "Drucktext-Modus gesetzt." aus.txt || { echo "FEHLER [Zeilenpuffer]: Ausgabe haengt im Puffer"; fehler=1; }
echo lern.txt >&"$schreiben"
exec {schreiben}>&-
wait $pid

# --help and --version: answered on standard output with status 0, without
# a display; -V stays the verbose flag, not the version
fall "--help"             0 "" "$usage" --help
fall "--help vor Namen"   0 "" "--version" a.png b.png c.png --help
fall "--version"          0 "" "=glyfant $(sed -n 's/^glyfant  Version //p' <<<"$usage")" --version
fall "-V ist verbose"     1 "" "neuronen_init() gelernt[127]=" -V
kein "-V ist keine Version" "glyfant 0" -V

# No display: the way to get one on standard error, status 1, and standard
# input never read: it stays open without an end, and the program still
# ends long before the time limit.
mkfifo still.fifo
exec {halten}<>still.fifo # this shell holds the writing end: no end of input
env -u DISPLAY timeout 20 "$G" seite.png <still.fifo >aus.txt 2>fehler.txt; rc=$?
exec {halten}>&-
[ $rc = 1 ] || { echo "FEHLER [ohne Display]: Status $rc statt 1"; fehler=1; }
grep -q "^glyfant: kein Display: DISPLAY setzen oder unter Xvfb starten (xvfb-run glyfant" fehler.txt ||
  { echo "FEHLER [ohne Display]: Meldung fehlt:"; head -5 fehler.txt; fehler=1; }
if grep -q "Display ?\|unbekannter Screen" aus.txt; then
  echo "FEHLER [ohne Display]: fragt nach dem Display:"; head -5 aus.txt; fehler=1
fi
# a display that does not answer is named
DISPLAY=:97 timeout 20 "$G" </dev/null >/dev/null 2>fehler.txt; rc=$?
[ $rc = 1 ] && grep -q 'kein Display (DISPLAY=":97" nicht erreichbar)' fehler.txt ||
  { echo "FEHLER [DISPLAY=:97]: Status $rc:"; head -5 fehler.txt; fehler=1; }

if [ -s abstuerze.txt ]; then cat abstuerze.txt; fehler=1; fi
[ $fehler = 0 ] && echo "Befehlszeile: alle Faelle bestanden"
exit $fehler
