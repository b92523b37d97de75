// Recognition parameters: the mode, the expected letter metrics, the grey
// thresholds and the switches that steer recognition and learning. Plain
// program-wide values with fixed start values; the command line, a learn
// file's "para" line and the "Werte setzen ..." dialog change them.
#pragma once

extern int g_modus;            // 1 = printed text (Drucktext), 0 = handwriting
extern int lernmodus;          // 1: "Wort scannen" first measures the letter metrics
extern int bu_hoehe;           // letter height without ascenders/descenders, pixels
extern int bu_unterlaenge;     // descender depth (g j p q y)
extern int bu_oberlaenge;      // ascender height above bu_hoehe
extern int bu_minbreite;       // smallest width of a character box
extern int bu_maxbreite;       // largest width of a character box
extern int bu_maxabstand;      // largest gap between two letters of one word
extern int g_schwelle_schwarz; // raster value below it -> input +1
extern int g_schwelle_weiss;   // raster value above it -> input -1
extern int schwelldiff;        // adaptive white threshold distance, in 255ths of contrast
extern double g_ks;            // offered and stored by the dialog, read by nothing
extern int zusaflag;           // 1: input from the connected dark region only
extern int schwelle_schwarz;   // adaptive black threshold of the last region
extern int schwelle_weiss;     // adaptive white threshold; 0 = not yet computed
extern int test;               // debug level of the module's traces
extern int htestflag;          // trace level of the weight dump after propagation
extern int maxx0, maxy0;       // right/bottom edge (exclusive) of the word region
// 1 once the user confirmed the letter metrics in "Werte setzen ..." or in
// learn mode: for the rest of the run they win over the values that first
// learning measures from the learn samples and section scanning from the page.
extern int buchstabenmasse_bestaetigt;

// Ranges of the values the dialogs take (anything else is refused with an
// "Eingabefehler" line and the old value stays).
constexpr int METRIK_MAX = 1000;      // letter metrics 0..1000 (bu_hoehe at least 1)
constexpr int GRAU_MAX = 255;         // grey thresholds 0..255
constexpr int SCHWELLDIFF_MAX = 255;  // schwelldiff -255..255
