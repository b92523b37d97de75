// Fuzz harness of the PPM reader: any bytes as a ".ppm" page image, read into
// a Bild and summed up by the grey statistics.
#include "bild.h"
#include "fuzz_datei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    static FuzzDatei datei(".ppm");
    const char *name = datei.schreiben(daten, n);
    Bild b;
    b.breite = 3;
    b.hoehe = 2;
    if (ppm_lesen(name, b) == 1) {
        // a successful read must leave a complete image behind
        if (b.breite <= 0 || b.hoehe <= 0 || !b.daten)
            __builtin_trap();
        grau_statistik(b);
        if (b.mingrau > b.maxgrau || b.mittelgrau < b.mingrau || b.mittelgrau > b.maxgrau)
            __builtin_trap();
    } else if (b.breite != 3 || b.hoehe != 2 || b.daten) {
        __builtin_trap(); // a refused file leaves the image as it was
    }
    return 0;
}
