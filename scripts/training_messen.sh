#!/usr/bin/env bash
# Training speed in the window, to set beside bench/bench_training's
# "training/beispiel_130": glyfant starts on the sample learn list read twice
# (130 samples) under a private Xvfb, then "Lernen ..." trains by
# back-propagation twice, N1 and N2 iterations, each time naming a learn file
# without samples so that both runs train on the same 130. The CPU time the
# program spends (its own, not the converter's) for the N2 - N1 extra
# iterations, divided by their samples, is the cost of one sample fed,
# stepped and scored, free of the fixed costs of a run (reading the page,
# preparing each sample once, redrawing the page).
#   scripts/training_messen.sh [GLYFANT [N1 [N2]]]   (default: build/glyfant 20 220)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
GLYFANT=$(realpath "${1:-$wurzel/build/glyfant}")
N1=${2:-20}
N2=${3:-220}

source "$wurzel/tests/lib/xvfb.sh"
xvfb_start 1920x1080x24
export h="$wurzel/ruduvari1/h"
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-training.XXXXXX")
programm=
ende() {
  [ -n "$programm" ] && kill "$programm" 2>/dev/null
  xvfb_stop
  rm -rf "$arbeit"
}
trap ende EXIT
cd "$arbeit"
cp "$wurzel"/beispiele/*.* . # the files, not the typeface collection
{ cat lerndaten.txt; grep '^[0-9]' lerndaten.txt; } > doppelt.txt
echo seite.png > leer.txt

"$GLYFANT" doppelt.txt </dev/null >aus.txt 2>&1 &
programm=$!
warte_auf grep -q "Nachpruefung erfolgreich" aus.txt
sleep 1
fenster=$(xdotool search --name RUDUVARI1 | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$fenster")"
cpu() { awk '{ print $14 + $15 }' "/proc/$programm/stat"; } # utime + stime in ticks
ticks=$(getconf CLK_TCK)

# one run of N iterations; prints its CPU ticks
lernen() {
  local n=$1 fertig vorher i
  fertig=$(grep -c "Trainieren fertig" aus.txt || true)
  xdotool mousemove $((X + 600)) $((Y + 400))
  xdotool key --delay 60 Alt_L Right Right Right Down Down Return
  warte_auf xdotool search --name Input-Requester
  sleep 0.3
  # "Lerndaten": leer.txt; "Anzahl Iterationen": n; "Lernmethode": 3 for the 1
  xdotool key --delay 20 Tab $(printf 'Right %.0s' $(seq 12)) $(printf 'BackSpace %.0s' $(seq 12))
  xdotool type leer.txt
  xdotool key --delay 20 Tab Tab Right Right Right Right Right BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type "$n"
  xdotool key --delay 40 Tab Right BackSpace
  xdotool type 3
  vorher=$(cpu)
  xdotool key --delay 40 Tab Tab Return
  for i in $(seq 12000); do
    [ "$(grep -c "Trainieren fertig" aus.txt || true)" -gt "$fertig" ] && break
    sleep 0.1
  done
  echo $(($(cpu) - vorher))
}
c1=$(lernen "$N1")
c2=$(lernen "$N2")
awk -v c1="$c1" -v c2="$c2" -v t="$ticks" -v n1="$N1" -v n2="$N2" 'BEGIN {
  printf "%d Iterationen: %.2f s CPU, %d Iterationen: %.2f s CPU\n", n1, c1 / t, n2, c2 / t
  printf "je Probe und Iteration (130 Proben): %.1f us CPU\n", (c2 - c1) / t / (n2 - n1) / 130 * 1e6
}'
