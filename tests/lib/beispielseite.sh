# Sourced by the whole-program test and the demo: the sample page of
# beispiele/ and the boxes on it (image columns and rows: x y width height).
#   SEITE, LERNDATEI, TEXTBLOCK (noted in the learn file), WORT (its first word)
_beispiele=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../beispiele" && pwd)
SEITE=seite.png
LERNDATEI=lerndaten.txt
TEXTBLOCK=$(sed -n 's/^; Textblock: x=\([0-9]*\) y=\([0-9]*\) breite=\([0-9]*\) hoehe=\([0-9]*\).*/\1 \2 \3 \4/p' \
  "$_beispiele/$LERNDATEI" | head -n 1)
if [ -z "$TEXTBLOCK" ]; then
  echo "kein \"; Textblock:\" in beispiele/$LERNDATEI" >&2
  return 1
fi
# the first word stands at the block's top left: about 200 columns wide, one
# line (100 rows) high
WORT=$(awk '{ print $1, $2, 210, 100 }' <<<"$TEXTBLOCK")
