# Sourced by display tests that drive the running program: start it in a
# private directory, find its window, map page pixels to window pixels,
# choose menu entries with the keyboard and fill in requesters.
#   gui_start [ARGS...]        starts glyfant -v ARGS in $arbeit (or $gui_ordner),
#                              output in $arbeit/aus.txt
#   gui_eichen                 learns the world-to-window mapping from two middle clicks
#   gui_pixel I J              prints the window position of page pixel (I, J) as "X Y"
#   gui_abfrage X Y            middle click at window (X, Y); prints the page pixel "I J"
#   gui_menue SPALTE ZEILE     chooses an entry through keyboard navigation
#   gui_requester TASTEN...    waits for the form requester and types into it
#   warte_auf_ausgabe TEXT [N] waits until aus.txt holds TEXT N times (default 1)
source "$GLYFANT_QUELLE/tests/lib/xvfb.sh"
export h="$GLYFANT_QUELLE/ruduvari1/h"
export LSAN_OPTIONS="suppressions=$GLYFANT_QUELLE/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

arbeit=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-gui.XXXXXX")
programm=
fenster=
gui_aufraeumen() {
  [ -n "$programm" ] && kill "$programm" 2>/dev/null && wait "$programm" 2>/dev/null
  xvfb_stop
  rm -rf "$arbeit"
}
trap gui_aufraeumen EXIT

fehler() {
  echo "FEHLER: $*"
  echo "---- Ausgabe von glyfant (Ende) ----"
  tail -n 40 "$arbeit/aus.txt" 2>/dev/null
  exit 1
}

gui_start() {
  (cd "${gui_ordner:-$arbeit}" && exec "$GLYFANT" -v "$@" </dev/null >"$arbeit/aus.txt" 2>"$arbeit/fehler.txt") &
  programm=$!
  warte_auf xdotool search --name RUDUVARI1 || fehler "kein Fenster"
  fenster=$(xdotool search --name RUDUVARI1 | head -n 1)
  warte_auf grep -q . "$arbeit/aus.txt" || true
  sleep 0.5 # the start variant and the first picture
}

# count of TEXT in the output
ausgabe_zahl() { grep -cF -- "$1" "$arbeit/aus.txt" || true; }

warte_auf_ausgabe() {
  local text=$1 n=${2:-1} i
  for i in $(seq 600); do
    [ "$(ausgabe_zahl "$text")" -ge "$n" ] && return 0
    kill -0 "$programm" 2>/dev/null || fehler "glyfant lief nicht mehr, als \"$text\" erwartet wurde"
    sleep 0.05
  done
  fehler "Zeitgrenze: \"$text\" (${n}x) nicht in der Ausgabe"
}

# the window origin on the screen (no window manager: where it was created)
fenster_ursprung() {
  xdotool getwindowgeometry "$fenster" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }'
}

# middle click: with -v the program prints the world position and the pixel
gui_abfrage() {
  local n ox oy
  read -r ox oy < <(fenster_ursprung)
  n=$(ausgabe_zahl "Pixel an Position")
  xdotool mousemove $((ox + $1)) $((oy + $2)) mousedown 2 mouseup 2
  warte_auf_ausgabe "Pixel an Position" $((n + 1))
  awk '/^ i=/ { split($1, a, "="); split($2, b, "="); i = a[2]; j = b[2] } END { print i, j }' "$arbeit/aus.txt"
}

# world position of the last middle click
letzte_welt() {
  awk '/^Pixel an Position/ { x = $4; y = $5 } END { sub(":", "", y); print x, y }' "$arbeit/aus.txt"
}

# world = (window - a) / s for x; y = (b - window) / t; from two clicks
gui_eichen() {
  local x1 y1 x2 y2
  gui_abfrage 100 100 > /dev/null
  read -r x1 y1 < <(letzte_welt)
  gui_abfrage 900 800 > /dev/null
  read -r x2 y2 < <(letzte_welt)
  eich_xs=$(awk -v a="$x1" -v b="$x2" 'BEGIN { print 800 / (b - a) }')
  eich_x0=$(awk -v a="$x1" -v s="$eich_xs" 'BEGIN { print 100 - a * s }')
  eich_ys=$(awk -v a="$y1" -v b="$y2" 'BEGIN { print 700 / (a - b) }')
  eich_y0=$(awk -v a="$y1" -v s="$eich_ys" 'BEGIN { print 100 + a * s }')
}

# window position of world (x, y)
gui_welt() {
  awk -v x="$1" -v y="$2" -v xs="$eich_xs" -v x0="$eich_x0" -v ys="$eich_ys" -v y0="$eich_y0" \
    'BEGIN { printf "%d %d\n", x0 + x * xs + 0.5, y0 - y * ys + 0.5 }'
}

# window position of the middle of page pixel (i, j) in the view (sx, sy, nx, ny)
gui_pixel() {
  local i=$1 j=$2 sx=$3 sy=$4 nx=$5 ny=$6
  gui_welt "$(awk -v i="$i" -v s="$sx" -v n="$nx" 'BEGIN { print (i + 0.5 - s) / n }')" \
           "$(awk -v j="$j" -v s="$sy" -v n="$ny" 'BEGIN { print 1 - (j + 0.5 - s) / n }')"
}

# keys go to the window under the pointer
zeiger_ins_fenster() {
  local ox oy
  read -r ox oy < <(fenster_ursprung)
  xdotool mousemove $((ox + 1100)) $((oy + 600))
}

gui_menue() {
  local spalte=$1 zeile=$2 tasten=(Alt_L) i
  for ((i = 0; i < spalte; i++)); do tasten+=(Right); done
  for ((i = 0; i < zeile; i++)); do tasten+=(Down); done
  tasten+=(Return)
  zeiger_ins_fenster
  xdotool key --delay 60 "${tasten[@]}"
}

# waits for the form requester, focuses it and sends the keys; a word
# starting with "text:" is typed, everything else is a key name
gui_requester() {
  local w arg
  warte_auf xdotool search --name Input-Requester || fehler "kein Requester"
  w=$(xdotool search --name Input-Requester | tail -n 1)
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.2
  for arg in "$@"; do
    if [ "${arg#text:}" != "$arg" ]; then
      xdotool type --delay 40 "${arg#text:}"
    else
      xdotool key --delay 40 "$arg"
    fi
  done
  for i in $(seq 100); do
    xdotool search --name Input-Requester 2>/dev/null | grep -qx "$w" || return 0
    sleep 0.05
  done
  fehler "Requester blieb offen"
}
