#!/usr/bin/env bash
# Losing the X server while glyfant runs ends the program promptly, with a
# message that names the lost display and a non-zero status (no hang, no
# sanitizer report).
set -euo pipefail
source "$GLYFANT_QUELLE/tests/lib/xvfb.sh"
xvfb_start
export LSAN_OPTIONS="suppressions=$GLYFANT_QUELLE/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export h="$GLYFANT_QUELLE/ruduvari1/h"

arbeit=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-verlust.XXXXXX")
programm=
aufraeumen() {
  [ -n "$programm" ] && kill -9 "$programm" 2>/dev/null
  xvfb_stop
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
cd "$arbeit"

for art in TERM KILL; do
  if [ "$art" = KILL ]; then xvfb_start; fi
  anzeige=$DISPLAY
  "$GLYFANT" </dev/null >"$arbeit/aus.txt" 2>"$arbeit/fehler.txt" &
  programm=$!
  warte_auf xdotool search --name RUDUVARI1
  sleep 0.3 # let it reach the main loop
  kill -"$art" "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=

  # bounded wait for the program to end on its own
  for i in $(seq 100); do
    kill -0 "$programm" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$programm" 2>/dev/null; then
    echo "glyfant laeuft 10 s nach dem Verlust des X-Servers (SIG$art) noch"
    exit 1
  fi
  status=0
  wait "$programm" || status=$?
  programm=
  if [ "$status" -eq 0 ]; then
    echo "Status 0 nach dem Verlust des X-Servers (SIG$art)"
    exit 1
  fi
  if [ "$status" -gt 128 ]; then
    echo "glyfant endet durch Signal $((status - 128)) statt mit einer Meldung (SIG$art)"
    cat "$arbeit/fehler.txt"
    exit 1
  fi
  if grep -Eq 'AddressSanitizer|LeakSanitizer|runtime error' "$arbeit/fehler.txt"; then
    echo "Sanitizer-Meldung nach dem Verlust des X-Servers (SIG$art):"
    cat "$arbeit/fehler.txt"
    exit 1
  fi
  if ! grep -qF "$anzeige" "$arbeit/fehler.txt" "$arbeit/aus.txt"; then
    echo "keine Meldung, die den verlorenen X-Server $anzeige nennt (SIG$art):"
    cat "$arbeit/fehler.txt" "$arbeit/aus.txt"
    exit 1
  fi
done
exit 0
