# Sourced by whole-program tests and the demo (after xvfb.sh): starts glyfant
# with its standard streams on files and a pipe, and drives it like a user
# with xdotool: menu entries by the keyboard navigation of the menu bar,
# dialogs by their keys. Every wait is bounded.
#   glyfant_starten PROGRAMM [ARG...]   sets GLYFANT_PID, HAUPTFENSTER, AUS, FEHLER
#   eingabe TEXT                        a line on glyfant's standard input
#   menue SPALTE ZEILE                  chooses an entry (columns and rows from 0)
#   ausgabe_marke; warte_text TEXT      waits for TEXT printed after the mark
#   fenster_warten TITEL; fenster_weg ID
#   glyfant_ende                        waits for the program to end, sets ENDSTATUS

: "${ARBEIT:?ARBEIT (a private directory) must be set}"
AUS=$ARBEIT/ausgabe.txt
FEHLER=$ARBEIT/fehler.txt
GLYFANT_PID=
HAUPTFENSTER=
MARKE=0

glyfant_starten() {
  rm -f "$ARBEIT/eingabe.fifo"
  mkfifo "$ARBEIT/eingabe.fifo"
  "$@" <"$ARBEIT/eingabe.fifo" >"$AUS" 2>"$FEHLER" &
  GLYFANT_PID=$!
  MARKE=0
  # keep the pipe open for writing, so that the program sees no end of input
  exec {EINGABE_FD}>"$ARBEIT/eingabe.fifo"
  local i
  for i in $(seq 300); do
    HAUPTFENSTER=$(xdotool search --name "RUDUVARI1" 2>/dev/null | head -n 1) || true
    [ -n "$HAUPTFENSTER" ] && break
    kill -0 "$GLYFANT_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$HAUPTFENSTER" ]; then
    echo "kein Hauptfenster; Ausgabe:"; cat "$AUS" "$FEHLER"
    return 1
  fi
  # the bar is drawn on the first pass of the event loop
  warte_auf xdotool getwindowgeometry "$HAUPTFENSTER"
  sleep 0.3
}

eingabe() { printf '%s\n' "$1" >&"$EINGABE_FD"; }

# Pointer over the page square of the main window, so that keys reach it.
zeiger_ins_hauptfenster() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$HAUPTFENSTER")"
  xdotool mousemove $((X + 200)) $((Y + 300))
}

# Keyboard navigation: left Alt opens the first column, Right goes to the next
# column, Down from the bar to the first entry and then further down, Return
# chooses.
menue() {
  local spalte=$1 zeile=$2 tasten=(Alt_L) i
  for ((i = 0; i < spalte; i++)); do tasten+=(Right); done
  for ((i = 0; i <= zeile; i++)); do tasten+=(Down); done
  tasten+=(Return)
  zeiger_ins_hauptfenster
  xdotool key --delay 15 "${tasten[@]}"
}

ausgabe_marke() { MARKE=$(stat -c %s "$AUS"); }

# waits (at most about 60 s, long enough for the sanitizer build) for TEXT in
# the output written since the last mark
warte_text() {
  local text=$1 grenze=${2:-1200} i
  for ((i = 0; i < grenze; i++)); do
    tail -c +$((MARKE + 1)) "$AUS" | grep -qF -- "$text" && return 0
    if ! kill -0 "$GLYFANT_PID" 2>/dev/null; then
      tail -c +$((MARKE + 1)) "$AUS" | grep -qF -- "$text" && return 0
      echo "glyfant endete, ohne \"$text\" auszugeben"; return 1
    fi
    sleep 0.05
  done
  echo "Zeitgrenze: \"$text\" nicht ausgegeben; seit der Marke:"
  tail -c +$((MARKE + 1)) "$AUS" | tail -n 20
  return 1
}

# waits for a window of that title; prints its id
fenster_warten() {
  local titel=$1 i id muster
  # xdotool takes a regular expression: the title is matched literally
  muster=$(printf '%s' "$titel" | sed 's/[][\.*^$()+?{}|]/\\&/g')
  for i in $(seq 600); do
    id=$(xdotool search --name "^$muster\$" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ] && xdotool getwindowgeometry "$id" >/dev/null 2>&1; then
      sleep 0.1 # mapped and focused
      echo "$id"; return 0
    fi
    sleep 0.05
  done
  echo "Zeitgrenze: kein Fenster \"$titel\"" >&2
  return 1
}

fenster_weg() {
  local id=$1 i
  for i in $(seq 600); do
    xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  echo "Zeitgrenze: Fenster $id bleibt offen" >&2
  return 1
}

glyfant_ende() {
  local i
  for i in $(seq 600); do
    kill -0 "$GLYFANT_PID" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$GLYFANT_PID" 2>/dev/null; then
    echo "glyfant endet nicht"; kill -9 "$GLYFANT_PID"; return 1
  fi
  ENDSTATUS=0
  wait "$GLYFANT_PID" || ENDSTATUS=$?
  GLYFANT_PID=
  exec {EINGABE_FD}>&-
}

# Form dialogs: Tab activates field k (from none active), Right moves to the
# end of its text, BackSpace clears it; Return ends the editing of the field.
feld_setzen() {
  local k=$1 laenge=$2 text=$3 tasten=() i
  for ((i = 0; i <= k; i++)); do tasten+=(Tab); done
  for ((i = 0; i <= laenge; i++)); do tasten+=(Right); done
  for ((i = 0; i <= laenge; i++)); do tasten+=(BackSpace); done
  xdotool key --delay 8 "${tasten[@]}"
  if [ -n "$text" ]; then xdotool type --delay 20 -- "$text"; fi
  xdotool key Return
}
# Shift+Tab with no active gadget activates CANCEL, once more OK.
dialog_ok() { xdotool key --delay 30 shift+Tab shift+Tab Return; fenster_weg "$1"; }
dialog_abbrechen() { xdotool key --delay 30 shift+Tab Return; fenster_weg "$1"; }
# The view box through "Position ...": X, Y, NX, NY
ansicht_setzen() {
  local r
  menue 1 4
  r=$(fenster_warten Input-Requester)
  feld_setzen 0 12 "$1"; feld_setzen 1 12 "$2"; feld_setzen 2 12 "$3"; feld_setzen 3 12 "$4"
  dialog_ok "$r"
}
