// Fuzz harness of the network file reader: any bytes as a ".dat" file (gzip
// data included: the corpus holds packed networks, which the reader unpacks). A read
// either succeeds or leaves the whole network (w1, w2, learned flags) as it was.
#include <cstring>
#include "fuzz_datei.h"
#include "netz.h"

namespace {
// the network the harness reads into, and names for its parts
Netz netz;
[[maybe_unused]] Matrix &w1 = netz.w1, &w2 = netz.w2;
[[maybe_unused]] unsigned char (&gelernt)[128] = netz.gelernt, (&gelerntakt)[128] = netz.gelerntakt;
} // namespace

namespace {
// Known contents, so that any change of a refused read can be seen.
double muster(long i) { return static_cast<double>(i % 1009) * 0.25 - 7.0; }

void muster_setzen()
{
    for (long i = 0; i < w2.anzahl(); ++i)
        w2.daten[i] = muster(i);
    for (long i = 0; i < w1.anzahl(); i += 97)
        w1.daten[i] = muster(i);
    for (int j = 0; j < 128; ++j)
        gelernt[j] = gelerntakt[j] = static_cast<unsigned char>(j % 3 == 0);
}

bool muster_da()
{
    if (w2.nx != NNW_NX || w2.ny != NNW_NY || w1.nx != NNW_NH || w1.ny != NNW_NX)
        return false;
    for (long i = 0; i < w2.anzahl(); i += 31)
        if (w2.daten[i] != muster(i))
            return false;
    for (long i = 0; i < w1.anzahl(); i += 97 * 13)
        if (w1.daten[i] != muster(i))
            return false;
    for (int j = 0; j < 128; ++j)
        if (gelernt[j] != (j % 3 == 0) || gelerntakt[j] != gelernt[j])
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    static FuzzDatei datei(".dat");
    static bool erstmal = (muster_setzen(), true);
    (void)erstmal;
    const char *name = datei.schreiben(daten, n);
    if (nnw_einlesen(netz, name) == 1) {
        // the shapes stay those of the network; flags stay 0/1
        if (w2.nx != NNW_NX || w2.ny != NNW_NY || w1.nx != NNW_NH || w1.ny != NNW_NX)
            __builtin_trap();
        for (int j = 0; j < 128; ++j)
            if (gelernt[j] > 1 || gelerntakt[j] != gelernt[j])
                __builtin_trap();
        muster_setzen();
    } else if (!muster_da()) {
        __builtin_trap(); // a refused file changed the network
    }
    return 0;
}
