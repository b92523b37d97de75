// Fuzz harness of the learned-character list of the network file
// (gelernt_einlesen): quoted characters and decimal codes up to the line end;
// only codes 0..127 may be set, and gelerntakt follows gelernt.
#include <cstdio>
#include <cstring>
#include "fuzz_datei.h"
#include "netz.h"

namespace {
// the network the harness reads into, and names for its parts
Netz netz;
[[maybe_unused]] Matrix &w1 = netz.w1, &w2 = netz.w2;
[[maybe_unused]] unsigned char (&gelernt)[128] = netz.gelernt, (&gelerntakt)[128] = netz.gelerntakt;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    FILE *f = fmemopen(const_cast<std::uint8_t *>(daten), n, "r");
    if (!f)
        return 0;
    std::memset(gelernt, 0, sizeof gelernt);
    std::memset(gelerntakt, 1, sizeof gelerntakt);
    gelernt_einlesen(netz, f);
    for (int j = 0; j < 128; ++j)
        if (gelernt[j] > 1 || gelerntakt[j] != gelernt[j])
            __builtin_trap();
    std::fclose(f);
    return 0;
}
