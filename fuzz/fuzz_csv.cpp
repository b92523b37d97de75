// Fuzz harness of the digit CSV reader: any bytes as a ".csv" sample file,
// read into an empty learn list; every entry made must point at a complete
// 28 x 28 learn image and carry a 7-bit code.
#include "bild.h"
#include "fuzz_datei.h"
#include "lerndatei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    static FuzzDatei datei(".csv");
    const char *name = datei.schreiben(daten, n);
    lernliste_jmax = 0;
    lernbild_anzahl = 0;
    int j = csv_einlesen(name);
    if (j != lernliste_jmax || lernbild_anzahl > LERNBILD_MAX || lernliste_jmax != lernbild_anzahl)
        __builtin_trap();
    for (int i = 0; i < lernliste_jmax; ++i) {
        const Lerneintrag &e = lernliste[i];
        if (e.soll < 0 || e.soll > 127 || e.iname != -(i + 1) || e.nx != 28 || e.ny != 28)
            __builtin_trap();
        const Bild &b = lernbild[i + 1];
        if (b.breite != 28 || b.hoehe != 28 || !b.daten)
            __builtin_trap();
    }
    return 0;
}
