#!/usr/bin/env bash
# Makes the typeface collection beispiele/schriften/: for every face of
# SAMMLUNG (scripts/schriften_gemeinsam.sh) a learn page with every character
# of ZEICHEN is rendered, glyfant-lesen learns from it (first learning, then
# TRAINING back-propagation iterations) and writes the network
# (--netz-schreiben), which is kept gzip-compressed as NAME.dat.gz; then the
# list file schriften.liste (file, sizes, face name per line).
#   scripts/schriften_machen.sh BAUVERZEICHNIS [ZIELVERZEICHNIS [NAME...]]
# NAME... makes only those faces (the list file then keeps the other lines).
# LERNGROESSEN="PT..." in the environment: the sizes of the learn page, the
# first size's samples first (default: each face's own from SAMMLUNG);
# TRAINING=N the iterations (default 0). The same machine writes the same
# files (no time stamps in the PNG or the gzip header).
# Needs ImageMagick (convert), gzip and the fonts of scripts/install-deps.sh.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
source "$wurzel/scripts/schriften_gemeinsam.sh"
bau=$(cd "${1:?Aufruf: scripts/schriften_machen.sh BAUVERZEICHNIS [ZIELVERZEICHNIS [NAME...]]}" && pwd)
ziel=${2:-$wurzel/beispiele/schriften}
shift $(($# > 1 ? 2 : 1))
lesen=$bau/glyfant-lesen
[ -x "$lesen" ] || { echo "glyfant-lesen fehlt in $bau (cmake --build $bau --target glyfant-lesen)" >&2; exit 1; }
TRAINING=${TRAINING:-0}

mkdir -p "$ziel"
ziel=$(cd "$ziel" && pwd)
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

# gewaehlt NAME [GEWAEHLT...]: NAME is among those named, or none is named
gewaehlt() { [ $# -le 1 ] && return 0; local n; for n in "${@:2}"; do [ "$n" = "$1" ] && return 0; done; return 1; }

for eintrag in "${SAMMLUNG[@]}"; do
  IFS='|' read -r name schrift datei groessen <<< "$eintrag"
  gewaehlt "$name" "$@" || continue
  [ -r "$datei" ] || { echo "Schrift fehlt: $datei (scripts/install-deps.sh)" >&2; exit 1; }
  read -r -a lerngroessen <<< "${LERNGROESSEN:-$groessen}"
  lernseite "$datei" "$arbeit/$name-lern" "${lerngroessen[@]}"
  "$lesen" -l "$arbeit/$name-lern.txt" --training "$TRAINING" --netz-schreiben "$arbeit/$name.dat"
  # -n: no name or time in the header; renamed into place when whole
  gzip -9 -n -c "$arbeit/$name.dat" > "$ziel/$name.dat.gz.neu"
  mv "$ziel/$name.dat.gz.neu" "$ziel/$name.dat.gz"
  rm -f "$arbeit/$name"*
  echo "$name: $(stat -c %s "$ziel/$name.dat.gz") Bytes, gelernt bei ${lerngroessen[*]} pt" >&2
done

# the list file: every face of SAMMLUNG whose network is there, in its order
{
  echo "; Netze der Schriftsammlung, geschrieben von scripts/schriften_machen.sh"
  echo "; DATEI GROESSEN SCHRIFT: Netzdatei (gzip), Schriftgroessen in pt, fuer die"
  echo "; es gemessen ist (von-bis), Name der Schrift (der Rest der Zeile)"
  for eintrag in "${SAMMLUNG[@]}"; do
    IFS='|' read -r name schrift datei groessen <<< "$eintrag"
    if [ -e "$ziel/$name.dat.gz" ]; then echo "$name.dat.gz 8-14 $schrift"; fi
  done
} > "$ziel/schriften.liste.neu"
mv "$ziel/schriften.liste.neu" "$ziel/schriften.liste"
