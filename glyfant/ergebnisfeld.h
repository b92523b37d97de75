// Result panel and status line: a strip under the page that shows the text
// of the last "Zeichen Scannen", "Wort scannen" or "Abschnitt scannen" (lines
// as read), and a status line (page, the network's face or file name,
// learned characters, mode), or the progress of a training run while it
// lasts. A text longer than the strip scrolls with the mouse wheel over it.
#pragma once

#include <string>

// Bottom of the world window: the strip spans g_yunten .. 0 under the page
// square. Equal to g_ymin (no strip) until ergebnisfeld_einrichten ran.
extern double g_yunten;

// Called once the window is open: makes room for the strip below the page
// (a new world window g_xmin, g_yunten .. g_xmax, g_ymax) and picks its font.
void ergebnisfeld_einrichten();

// Keeps the result of a scan (titel: the menu entry, text: what was read,
// lines split at "\n") and shows it.
void ergebnis_zeigen(const char *titel, const std::string &text);
const std::string &letztes_ergebnis(); // the text read last
// Shows a message of a learning step in the strip as ergebnis_zeigen does;
// the text read last stays what "Text speichern ..." saves.
void meldung_zeigen(const char *titel, const std::string &text);

// True when world (x, y) lies in the strip.
bool im_ergebnisfeld(double x, double y);
// Scrolls the kept text by zeilen lines (< 0 towards its start), never past
// either end, and redraws the strip. Returns the position line ("Zeilen a-b
// von n ...") or "" when the whole text fits.
std::string ergebnis_rollen(int zeilen);

// Draws the strip into the picture being drawn (the page drawing calls it);
// nothing without a strip.
void ergebnisfeld_zeichnen();

// The strip's bottom line alone: a progress text in place of the status
// line ("" brings the status back), drawn and refreshed at once.
void statuszeile_zeigen(const std::string &text);
