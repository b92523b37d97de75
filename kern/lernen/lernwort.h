// Letter metrics from a sample word: in learn mode "Wort scannen" first
// measures the word in the view and lets the user set bu_hoehe,
// bu_unterlaenge, bu_oberlaenge, bu_minbreite, bu_maxbreite, bu_maxabstand.
#pragma once

extern int lernschritt; // calls so far; from the second on the dialogs start from the current metrics

constexpr int LERNWORT_BUCHSTABEN = 80; // letters measured at most

// The letters of a word region: the column at which each ends and the blank
// columns before it, with the narrowest and widest ink width (the gap before
// a letter is not part of its width) and the widest gap, grown from the
// start values.
struct Buchstabenmessung {
    int anzahl = 0;
    int ende[LERNWORT_BUCHSTABEN];
    int abstand[LERNWORT_BUCHSTABEN];
    int breite[LERNWORT_BUCHSTABEN];
    int minbreite, maxbreite, maxabstand;
};

// Scans columns x0 + 1 .. maxx0 - 1 of the page; a column is dark when one
// of its pixels in rows y0 .. maxy0 - 1 is below schwelle. Never reads
// outside the page or beyond maxx0.
Buchstabenmessung buchstaben_messen(int x0, int y0, int maxx0, int maxy0, int schwelle,
                                    int minbreite, int maxbreite, int maxabstand);

// Word type 0 sets bu_hoehe = h, 1 bu_unterlaenge = h - bu_hoehe, 2
// bu_oberlaenge = h - bu_hoehe (never below 0).
void hoehe_nach_worttyp(int worttyp, int h);
// "stimmtperfekt", "stimmtgut" or "unterschiedlich" for the word height h
// against bu_oberlaenge + bu_unterlaenge + bu_hoehe.
const char *hoehenvergleich(int h);
// Keeps the letter height at 1 or more and the other metrics at 0 or more,
// saying so when a value had to be changed.
void metriken_begrenzen();

