#!/usr/bin/env bash
# The install target puts both programs, their manual pages, the screen table
# and the sample files in place; the manual pages format without a single
# warning, glyfant's names every menu entry of the program, and the installed
# reader finds the installed network from any directory.
set -euo pipefail
ziel=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-install.XXXXXX")
trap 'rm -rf "$ziel"' EXIT

cmake --install "$GLYFANT_BAU" --prefix "$ziel" >/dev/null
fehler=0
pruefe() { [ -e "$ziel/$1" ] || { echo "fehlt nach dem Installieren: $1"; fehler=1; }; }
pruefe bin/glyfant
pruefe share/man/man1/glyfant.1
pruefe bin/glyfant-lesen
pruefe share/man/man1/glyfant-lesen.1
[ -d "$GLYFANT_QUELLE/beispiele" ] && for datei in "$GLYFANT_QUELLE"/beispiele/*; do
  [ -e "$datei" ] && pruefe "share/glyfant/beispiele/$(basename "$datei")"
done
[ -e "$GLYFANT_QUELLE/ruduvari1/h/xkorgraf.screens" ] && pruefe share/glyfant/h/xkorgraf.screens
[ -x "$ziel/bin/glyfant" ] || { echo "bin/glyfant nicht ausfuehrbar"; fehler=1; }

# groff -ww: every warning (bad macro, unknown escape, ...) goes to stderr
warnungen=$(groff -man -Tutf8 -ww -z "$ziel/share/man/man1/glyfant.1" "$ziel/share/man/man1/glyfant-lesen.1" 2>&1)
if [ -n "$warnungen" ]; then echo "groff meldet: $warnungen"; fehler=1; fi

text=$(groff -man -Tascii -P-c -P-b -P-u "$ziel/share/man/man1/glyfant.1" 2>/dev/null | tr -s ' \n' '  ')
for eintrag in "Load ..." "Save ..." "Exit" "Rechts" "Unten" "Links" "Oben" "Position ..." \
  "Lernposition ..." "Zoom in" "Zoom out" "Zoomfaktor ..." "Totale" "Zoom_28x28" "Refresh" \
  "Werte setzen ..." "Lernen ..." "Werte anzeigen" "Zeichen Scannen" "Lerndaten scannen" \
  "Wort scannen" "Abschnitt scannen" "Seite lesen" "xkorgraf.screens" "NeuronalesNetzSpektr.dat"; do
  case "$text" in
    *"$eintrag"*) ;;
    *) echo "Handbuchseite nennt \"$eintrag\" nicht"; fehler=1 ;;
  esac
done
# the reader started from an empty directory: the default network comes from
# the installed data directory beside the program
leer=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-leer.XXXXXX")
text=$(cd "$leer" && env -u GLYFANT_DATEN "$ziel/bin/glyfant-lesen" -b 30,630,1045,310 "$GLYFANT_QUELLE/beispiele/seite.png" 2>&1)
rmdir "$leer"
soll="Zwoelf Boxer kaempfen im Wind.
Der Fuchs liest sieben Buecher.
Viktor malt heute gut."
[ "$text" = "$soll" ] || { echo "installiertes glyfant-lesen liest: $text"; fehler=1; }
# and the installed window program finds the same network (then, without a
# display, says how to get one)
leer=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-leer.XXXXXX")
text=$(cd "$leer" && env -u GLYFANT_DATEN -u DISPLAY timeout 20 "$ziel/bin/glyfant" </dev/null 2>&1) || true
rmdir "$leer"
grep -qxF "$ziel/bin/../share/glyfant/beispiele/NeuronalesNetzSpektr.dat eingelesen" <<<"$text" ||
  { echo "installiertes glyfant findet sein Netz nicht: $text"; fehler=1; }
exit $fehler
