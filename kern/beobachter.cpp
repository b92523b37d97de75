// The observer in force (see beobachter.h): the silent default until the
// window program installs its own.
#include "beobachter.h"

namespace {
Beobachter stumm;
Beobachter *aktuell = &stumm;
} // namespace

Beobachter &beobachter() { return *aktuell; }

void beobachter_setzen(Beobachter *b) { aktuell = b ? b : &stumm; }
