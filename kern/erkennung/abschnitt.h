// Section scanning: "Abschnitt scannen" narrows the view box to its ink,
// cuts it into lines by blank rows and the lines into words by wide gaps,
// decides punctuation by geometry and reads each word; the region narrowing
// also serves word scanning and learn-word scanning.
#pragma once
#include <string>

struct Netz;
#include <vector>

// A section scan keeps about this much text: no word starts after it, and
// a line that does not fit is left for a later scan (Abschnittsrest).
constexpr int ABSCHNITT_TEXT_MAX = 1999; // text length up to which a word may start
constexpr int ABSCHNITT_ZEILEN_MAX = 200;

// Where a section scan stopped before the region's end: the text filled up
// (or the observer asked to stop) in the line starting at row `zeile`; the
// lines before it are the first `laenge_vorher` bytes of the text.
struct Abschnittsrest {
    bool voll = false;
    int zeile = 0;
    int laenge_vorher = 0;
};

// Reads the region (x, y, b, h) into text: narrows it to its ink, cuts
// lines and words, prints each word found and returns the text length;
// reports the boxes and each line to the observer. rest, when given, says
// where the scan stopped early.
int abschnitt_scannen(Netz &netz, int x, int y, int b, int h, std::string &text, Abschnittsrest *rest = nullptr);

// Clips the region to the image, narrows it to its ink (one blank row and
// column kept on top and left), sets the adaptive thresholds for it and
// returns schwelle_schwarz (127 when empty).
int bereich_eingrenzen(int &x, int &y, int &breite, int &hoehe);
// Letter height of the text line in columns [x0, x1) and rows [y0, y1)
// from its row profile; prints "hoehe=%d obe=%d unt=%d".
int buchstabenhoehe_aus_zeile_ermitteln(int x0, int y0, int x1, int y1);
// The same; grundlinie becomes the line's base line (the row after the last
// row whose ink exceeds half the fullest row's, plus one row), which does not
// depend on the metrics.
int buchstabenhoehe_aus_zeile_ermitteln(int x0, int y0, int x1, int y1, int &grundlinie);
// The largest gap between letters of one word from the blank-column gaps of
// a page's lines: they fall into letter gaps and wider word gaps; -1 when
// there are fewer than 3 or no plain split (the word gaps on average at
// least twice as wide). Prints the split it finds.
int wortabstand_aus_luecken(std::vector<int> luecken);
