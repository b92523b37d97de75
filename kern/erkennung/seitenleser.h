// The page reader: reads the text of a page image (or of a region of it)
// with the learned network, built for accuracy beside the section scan.
// Lines from the row profile, characters from the ink's connected
// components (stacked parts joined, touching letters split by recognition),
// each prepared as learn samples are, case and look-alikes by position and
// word, words by the page's gaps, rejects printed as '?'. Draws nothing;
// reports its progress to the observer (Lauf::seite, in thousandths of the
// page) after every line, and when the observer asks it to stop returns the
// text of the lines (and blocks) read so far.
#pragma once
#include <string>

#include <vector>

#include "tinte.h"
#include "zeichenbild.h"
#include "zeilen.h"

class Bild;
struct Netz;

// What the page reader read, with places and how sure it is: boxes in page
// pixels (ink and fringe), sicherheit 0 to 100 (0 a reject, written '?';
// see zeichen_sicherheit in seitenleser.cpp).
struct LeseZeichen {
    char code = '?';
    Kasten kasten;
    int sicherheit = 0;
};
struct LeseWort {
    std::vector<LeseZeichen> zeichen; // left to right, at least one
    Kasten kasten;                    // of its characters
    int sicherheit = 0;               // the lowest of its characters
    std::string text() const;
};
struct LeseZeile {
    std::vector<LeseWort> woerter; // none on a line where nothing was read
    Kasten kasten;                 // of its words (empty without words)
};
struct LeseBlock {
    Kasten bereich; // the region read
    std::vector<LeseZeile> zeilen;
};

// The lines of region (the whole page when it is null; none when it is
// empty) read with netz; none when it has learned nothing.
std::vector<LeseZeile> seitenleser_zeilen(const Netz &netz, const Bild &seite, const Kasten *bereich = nullptr);
// The text blocks (textbloecke_finden) of the whole page `bild` in reading
// order, each read by seitenleser_zeilen; blocks without text left out.
std::vector<LeseBlock> seitenleser_bloecke(const Netz &netz);

// The text of lines: joined with '\n', words separated by one blank.
std::string zeilen_text(const std::vector<LeseZeile> &zeilen);
// The text of blocks: each block's text, separated by an empty line.
std::string bloecke_text(const std::vector<LeseBlock> &bloecke);

// The text of region: zeilen_text of seitenleser_zeilen; an empty text when
// netz has learned nothing.
std::string seitenleser_text(const Netz &netz, const Bild &seite, const Kasten *bereich = nullptr);

// The text of the whole page `bild`: bloecke_text of seitenleser_bloecke.
std::string seitenleser_seite(const Netz &netz);

// The characters of line z as the page reader takes them: its components,
// parts stacked above each other (i, j, ; : ! ? =) joined: components that
// overlap in columns, along the letters' slant, by half of the narrower one
// and not in rows.
std::vector<Zeichenteile> gestapelt_verbinden(const Tinte &t, const Zeile &z);

// Characters read by the last seitenleser_text (rejects included), for figures.
extern long seitenleser_zeichen;
