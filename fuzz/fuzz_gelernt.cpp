// Fuzz harness of the two small stream readers of the network module: the
// learned-character list (gelernt_einlesen) and a matrix from a file
// (matrix_eingabe with a size line). The first byte chooses the reader.
#include <cstdio>
#include <cstring>
#include "fuzz_datei.h"
#include "netz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    if (n == 0)
        return 0;
    const bool liste = daten[0] & 1;
    FILE *f = fmemopen(const_cast<std::uint8_t *>(daten + 1), n - 1, "r");
    if (!f)
        return 0;
    if (liste) {
        std::memset(gelernt, 0, sizeof gelernt);
        gelernt_einlesen(f);
        for (int j = 0; j < 128; ++j)
            if (gelernt[j] > 1 || gelerntakt[j] != gelernt[j])
                __builtin_trap();
    } else {
        Matrix m(2, 3, 5.0);
        if (matrix_eingabe(f, m, "Groesse", nullptr) == 1) {
            if (!Matrix::groesse_ok(m.nx, m.ny) || !m.daten)
                __builtin_trap();
        } else if (m.nx <= 0 || m.ny <= 0 || !m.daten) {
            __builtin_trap(); // a refused size keeps a usable matrix
        }
    }
    std::fclose(f);
    return 0;
}
