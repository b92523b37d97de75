// Reading a page without a window: a region read as "Abschnitt scannen"
// reads it, in parts when it holds more text than one section scan keeps,
// and a whole page read block by block. Only the text is returned; the
// diagnostics go to standard output as everywhere in the core.
#pragma once

#include <string>

struct Netz;

// What reading one page leaves behind, undone before the next: every
// character netz learned enabled again, the adaptive thresholds and the word
// region cleared.
void seite_zuruecksetzen(Netz &netz);

// The text of the region (page pixels), lines separated by '\n', without a
// final line end. Text beyond one section scan's capacity is read on from
// the first line it could not finish.
std::string bereich_lesen(Netz &netz, int x, int y, int breite, int hoehe);

// The text blocks of the whole page in reading order, each read with
// bereich_lesen; blocks separated by an empty line, no final line end.
std::string seite_lesen(Netz &netz);
