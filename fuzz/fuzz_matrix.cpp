// Fuzz harness of a matrix read from a file (matrix_eingabe with a size line
// "rows columns" and the values): a refused size keeps the old matrix, an
// accepted one is a sane size with its block.
#include <cstdio>
#include "fuzz_datei.h"
#include "matrix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    FILE *f = fmemopen(const_cast<std::uint8_t *>(daten), n, "r");
    if (!f)
        return 0;
    Matrix m(2, 3, 5.0);
    if (matrix_eingabe(f, m, "Groesse", nullptr) == 1) {
        if (!Matrix::groesse_ok(m.nx, m.ny) || !m.daten)
            __builtin_trap();
    } else if (m.nx <= 0 || m.ny <= 0 || !m.daten) {
        __builtin_trap(); // a refused size keeps a usable matrix
    }
    std::fclose(f);
    return 0;
}
