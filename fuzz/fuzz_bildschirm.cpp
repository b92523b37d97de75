// Fuzz harness of the screen table file reader (xkorgraf.screens). The first
// five bytes give the screen to look for (width, height: 16 bits each, depth),
// the rest is the file. A match must be an entry of exactly that screen.
#include <cstdio>
#include <cstring>
#include "intern.h"
#include "fuzz_datei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    if (n < 5)
        return 0;
    const int w = daten[0] | daten[1] << 8, h = daten[2] | daten[3] << 8, d = daten[4];
    FILE *f = fmemopen(const_cast<std::uint8_t *>(daten + 5), n - 5, "r");
    if (!f)
        return 0;
    Bildschirm treffer;
    std::memset(&treffer, 0x5a, sizeof treffer);
    if (screenfile_suchen(f, w, h, d, &treffer) == 1) {
        if (treffer.breite != w || treffer.hoehe != h || treffer.tiefe != d ||
            !std::memchr(treffer.name, 0, 79))
            __builtin_trap();
    } else if (treffer.breite != 0x5a5a) {
        __builtin_trap(); // no match leaves the result alone
    }
    std::fclose(f);
    return 0;
}
