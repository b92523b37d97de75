// Library-private helpers of the event loop: the event poll of the drawing
// window and the filters used to drop or compress queued events.
#pragma once
#include "ereignisse.h"

#include <X11/Xlib.h>

// one event poll of the main window (nothing while `block` is set)
int hauptfenster_abfragen();

// Takes the next queued event into *ev when its type is typ (1). A first
// event of another type is dropped only when no poll of the library would
// ever take it and more than two events wait.
int myXCheckEvent(Display *d, int typ, XEvent *ev);

// true when the event is one the library's polls take (main window input
// and exposure, menu bar, pull-down and submenu exposure, client messages)
bool ereignis_abgefragt(const XEvent &ev);

Bool predicate(Display *, XEvent *ev, XPointer fenster);  // MotionNotify of that window
Bool predicate2(Display *, XEvent *ev, XPointer fenster); // Expose of that window

// A pull-down or submenu window w was just unmapped: the part of the main
// window it covered is put back from the backing picture at once. Its exposure
// would be repainted only after the chosen handler ran, and a picture ended in
// that handler would store the hole into the backing copy.
void unter_menuefenster_ausbessern(Window w);

// frees the event loop's own graphics contexts; called before the display
// closes (from menu_clear, which the window teardown calls)
void ereignisse_freigeben();
