// Linked into the test programs that include the window program: its menu
// handlers read and learn with the tests' network (testnetz.h), so that a
// test that sets up the network and then calls a handler sees one network.
#include "programmnetz.h"
#include "testnetz.h"

namespace {
struct Uebergabe {
    Uebergabe() { programmnetz_setzen(netz); } // only its address is taken
} uebergabe;
} // namespace
