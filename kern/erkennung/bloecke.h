// Text blocks of a page: the ink of a region split at wide blank bands into
// blocks (a recursive cut, rows before columns), in reading order: top to
// bottom and, for columns side by side, left to right.
#pragma once

#include <vector>

struct Textblock {
    int x, y, breite, hoehe; // page pixels, top-left corner and size
};

// The blocks of the region (x, y, breite, hoehe) of the page `bild`, each
// with a blank margin. A band splits the region when it is blank for at
// least one and a half text lines (the median height of the region's ink
// row runs). Ink is what the probes call dark after the adaptive thresholds
// of the whole region; sets schwelle_schwarz and schwelle_weiss.
std::vector<Textblock> textbloecke_finden(int x, int y, int breite, int hoehe);
