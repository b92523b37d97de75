// Linked into every test program: names the built program and the source,
// build and test-data (tests/daten) directories in the environment, unless it already
// does, so that a test finds them however it is started.
#include <cstdlib>

namespace {
struct Umgebung {
    Umgebung()
    {
        setenv("GLYFANT", GLYFANT_PROGRAMM, 0);
        setenv("GLYFANT_QUELLE", GLYFANT_QUELLE_DIR, 0);
        setenv("GLYFANT_BAU", GLYFANT_BAU_DIR, 0);
        setenv("GLYFANT_DATEN", GLYFANT_DATEN_DIR, 0);
    }
} umgebung;
} // namespace
