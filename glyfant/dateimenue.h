// File menu and parameter dialogs: "Load ..." (by extension), "Schrift
// laden ..." (the same in the typeface collection's folder), "Save ..." of the
// network and "Text speichern ..." of the last text read, both with the
// overwrite question, "Werte setzen ..." and the paged weight listing "Werte
// anzeigen". Uses the requesters of ruduvari1.
#pragma once
#include <cstdio>

// true when name is a network file by its extension: ".dat", or ".dat.gz"
// for a gzip-compressed one (as the collection's networks are).
bool istnetzdatei(const char *name);

// Loads one file by its extension (getendung): a page image (istbilddatei),
// a network (istnetzdatei), a ".txt" learn file; anything else is refused
// with a message.
void datei_laden(const char *name);

// The letter metrics of the parameter dialog, checked before they are taken.
struct Buchstabenwerte {
    int hoehe, minbreite, maxbreite, unterlaenge, oberlaenge, maxabstand;
};
// Takes from neu into werte what recognition can work with; every refused
// value prints an "Eingabefehler" line and keeps its old value.
void buchstabenwerte_uebernehmen(Buchstabenwerte &werte, const Buchstabenwerte &neu);

// The grey thresholds and the gain of the parameter dialog, checked likewise.
struct Schwellwerte {
    int schwarz, weiss, diff;
    double ks;
};
void schwellwerte_uebernehmen(Schwellwerte &werte, const Schwellwerte &neu);

// Leaving the program ("Exit" or the close request): true when it may end.
// When learning changed the network since it was last read or saved, asks
// "Netz geaendert, speichern?": "ja" saves through "Save ..." (and stays
// when that is cancelled or fails), "nein" ends, "abbrechen" or Escape stays.
bool beenden_bestaetigt();

// The weight listing on the given streams (the handler uses stdin/stdout).
void gewichte_auflisten(FILE *ein, FILE *aus);
