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

// The text of region (the whole page when it is null; none when it is
// empty): its lines joined with '\n', words separated by one blank, read
// with netz; an empty text when it has learned nothing.
std::string seitenleser_text(const Netz &netz, const Bild &seite, const Kasten *bereich = nullptr);

// The text of the whole page `bild`: its text blocks (textbloecke_finden)
// in reading order, each read by seitenleser_text, separated by an empty line.
std::string seitenleser_seite(const Netz &netz);

// The characters of line z as the page reader takes them: its components,
// parts stacked above each other (i, j, ; : ! ? =) joined: components that
// overlap in columns, along the letters' slant, by half of the narrower one
// and not in rows.
std::vector<Zeichenteile> gestapelt_verbinden(const Tinte &t, const Zeile &z);

// Characters read by the last seitenleser_text (rejects included), for figures.
extern long seitenleser_zeichen;
