# Sourced by display tests: starts a private Xvfb on a free display number
# (10 and up, never :0) and stops it when the test's shell exits.
#   xvfb_start [WxHxD]   sets DISPLAY and XVFB_PID
xvfb_start() {
  local geometrie=${1:-1920x1080x24} n versuch
  for versuch in $(seq 40); do
    n=$((10 + RANDOM % 500))
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 "$geometrie" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
      if ! kill -0 $XVFB_PID 2>/dev/null; then break; fi
      if xdpyinfo -display :$n >/dev/null 2>&1; then
        export DISPLAY=:$n
        trap 'xvfb_stop' EXIT
        return 0
      fi
      sleep 0.05
    done
    kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null
  done
  echo "Xvfb startet nicht" >&2
  return 1
}

xvfb_stop() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null
    XVFB_PID=
  fi
}

# warte_auf BEFEHL...: runs the command every 50 ms until it succeeds, at most ~10 s
warte_auf() {
  local i
  for i in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Zeitgrenze: $*" >&2
  return 1
}
