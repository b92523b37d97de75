// Fuzz harness of page loading in the process: any bytes as the file of a
// page (every format leptonica reads, and the own P5/P6 reader), its first
// and second page, turned into grey.
#include "laden.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    for (int nummer : {0, 1}) {
        Seitenbild s = seite_aus_speicher(daten, n, "fuzz", nummer);
        if (s.fehler.empty()) {
            // a page read is a complete image within the budget
            if (s.bild.breite <= 0 || s.bild.hoehe <= 0 || !s.bild.daten || s.seiten <= nummer ||
                s.bild.groesse() > PIXEL_MAX)
                __builtin_trap();
            grau_statistik(s.bild);
            if (s.bild.mingrau > s.bild.maxgrau)
                __builtin_trap();
        } else if (s.bild.daten) {
            __builtin_trap(); // a refused page hands no pixels back
        }
    }
    return 0;
}
