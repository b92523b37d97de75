// Long runs inside a menu handler (training, first learning) in the window:
// the progress shown in the strip under the page at most five times a
// second, the window repainted when exposed, Escape or the close request
// stopping the run, other input dropped; and the rescue of a changed network
// when the connection to the X server is lost.
#pragma once

#include "beobachter.h"

// Makes the window's observer report long runs (until then a test that
// drives the code with windows of its own sees nothing of it) and installs
// the handler of a lost X connection. Call once the window is open.
void lauf_einrichten();

// Step schritt of gesamt: at most every 200 ms takes the window's events
// (repainting it, dropping input) and shows the progress in the status line;
// Escape or a close request among them ask the run to stop.
void lauf_melden(Lauf art, long schritt, long gesamt);
// True once after Escape or a close request: the run stops at this safe point.
bool lauf_halt();

// After a run: input that arrived since the last report is dropped and the
// status line comes back.
void lauf_beenden();

// The file a changed network is rescued to when the X connection is lost.
extern const char *const RETTUNGSDATEI;
// Writes the network (during training its best so far) to RETTUNGSDATEI when
// it was changed since it was last read or saved; prints the name. 1 written.
int netz_retten();
