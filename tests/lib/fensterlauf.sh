# Sourced by the whole-program window tests with a short name: a private
# Xvfb, the sanitizer's leak suppressions, the ruduvari1 help folder, a
# private working folder ARBEIT (glyfant-NAME.XXXXXX) and bedienen.sh; at
# exit the program started is killed, the display stopped, ARBEIT removed.
#   source "$GLYFANT_QUELLE/tests/lib/fensterlauf.sh" NAME
source "$GLYFANT_QUELLE/tests/lib/xvfb.sh"
xvfb_start
export LSAN_OPTIONS="suppressions=$GLYFANT_QUELLE/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export h="$GLYFANT_QUELLE/ruduvari1/h"
ARBEIT=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-${1:?Name des Tests fehlt}.XXXXXX")
source "$GLYFANT_QUELLE/tests/lib/bedienen.sh"
aufraeumen() {
  [ -n "$GLYFANT_PID" ] && kill -9 "$GLYFANT_PID" 2>/dev/null
  xvfb_stop
  rm -rf "$ARBEIT"
}
trap aufraeumen EXIT
