// Loading a page image in the process: every scan format (PNG, JPEG, TIFF
// with all its pages, PNM, BMP, GIF, WebP) decoded by leptonica, binary PGM
// and PPM by the program's own reader, each turned into the 8-bit grey page
// the reader works on. Values in, values out: no global is read or written.
#pragma once
#include <cstddef>
#include <string>

#include "bild.h"

// One page of an image file as the reader sees it: 8-bit grey, samples
// scaled by the file's maximum value, colour averaged (r + g + b + 1) / 3,
// alpha laid on white, a dark page inverted to dark ink on light ground.
struct Seitenbild {
    Bild bild;               // the page; without pixels when not read
    int seiten = 0;          // pages in the file (several in a TIFF), 0 when not read
    bool invertiert = false; // the background was dark: the page was inverted
    std::string fehler;      // when not read: "Fehler in \"NAME\": why", else empty
    // the counts of the page's grey values as it is given (inverted when it
    // was), when they were counted
    Grauhaeufigkeit haeufigkeit{};
    bool gezaehlt = false;
};

// Page nummer (0 the first) of the file datei; name is how messages call it.
// Only a regular file is read, and its size and the page's pixel count are
// checked before anything is decoded. Starts no process, prints nothing.
Seitenbild seite_laden(const char *datei, const char *name, int nummer = 0);

// The same from the n bytes of a file held in memory.
Seitenbild seite_aus_speicher(const unsigned char *daten, std::size_t n, const char *name, int nummer = 0);

// Whether the page's background is dark: its majority (the median grey)
// lies below the middle between its darkest and lightest grey.
bool dunkler_hintergrund(const Bild &b);
// The same from the counts of its grey values (no page without pixels).
bool dunkler_hintergrund(const Grauhaeufigkeit &haeufigkeit);
