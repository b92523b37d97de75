// The window program's network: main makes it and hands it over here, so
// that the menu handlers, the status line and the rescue (which the window
// library calls without arguments of ours) reach the same one.
#pragma once

struct Netz;

// The network main handed over (before that a network of its own, empty).
Netz &programmnetz();
// Makes n the program's network; n must outlive every handler call.
void programmnetz_setzen(Netz &n);
