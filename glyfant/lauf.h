// Long runs inside a menu handler (training, first learning, reading a section
// or a page) in the window: the progress shown in the strip under the page at
// most five times a second, the window repainted when exposed, Escape or the
// close request stopping the run, other input dropped; and the rescue of a
// changed network when the connection to the X server is lost or the main
// window is gone.
#pragma once

#include "beobachter.h"

// Makes the window's observer report long runs (until then a test that
// drives the code with windows of its own sees nothing of it) and has the
// library end the program with the rescue when the X connection is lost or
// the main window is gone. Call once the window is open.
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

// The file a changed network is rescued to when the X connection or the
// main window is lost; when it exists, NeuronalesNetz_gerettet-1.dat, -2, ...
extern const char *const RETTUNGSDATEI;
// Exit status when a changed network could not be rescued anywhere (a
// rescue, or nothing to rescue, ends with status 1).
constexpr int STATUS_NICHT_GERETTET = 3;
// Writes the network (during training its best so far) when it was changed
// since it was last read or saved, under a new name that nothing stands
// under yet (an existing file or link is never touched), complete and synced
// before it is announced: in the working directory, else in $HOME, else in
// $TMPDIR (or /tmp). Tells where on standard error (and standard output),
// or which folder refused and why. 1 rescued, 0 nothing to rescue, -1 failed.
int netz_retten();
