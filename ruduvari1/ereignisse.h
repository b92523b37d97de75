// Event loop and input of the library: the polling menu wait (waitmenu,
// waitBOF), the mouse state and the application's callbacks, single keys,
// Escape-letter shortcuts (Amigatast) and graphic input with a cross-hair.
#pragma once
#include "menue.h"

#include <memory>

// -- mouse state: one bit per held button --
// 0x40 left (and buttons above 5), 0x100 middle, 0x400 right, 0x800 and
// 0x1000 the wheel's two directions
extern int maustasten_zustand;
extern int kor_mausx, kor_mausy; // window pixel position of the last button or motion event
extern int block; // 1 while the event poll runs; polling functions then report without polling

// -- keyboard state --
extern int keyget_flag;          // 1 while an unconsumed key waits
extern int keyget_i;             // characters the key produced
extern char keyget_txt[10];
extern unsigned long keyget_key; // its keysym

extern int automenu_exitflag;

// Callbacks of the drawing window, each may be null. Call before qinital.
void set_funktions(void (*buttonpress)(), void (*buttonrelease)(), void (*expose)(), void (*motion)());

// One pass over the menu bar and the drawing window (warten 0), or passes
// 20 ms apart until a release on the menus was handled (warten != 0).
// Returns 1 when the window manager asked to close the window.
int waitmenu(int warten);
void waitTOF(); // one pass, then 20 ms sleep
void waitBOF(); // the same

// Input while a long operation runs inside a handler (training): takes every
// queued event at once, whatever the re-entry guard says, repaints exposed
// parts of the window from the backing copy and the menu bar, and drops all
// other input, so that nothing typed or clicked meanwhile runs afterwards.
// Escape (here never the shortcut prefix) gives LAUF_ANHALTEN; the window
// manager's close request gives LAUF_SCHLIESSEN and is kept for the next
// waitmenu, which reports it as usual.
constexpr int LAUF_ANHALTEN = 1, LAUF_SCHLIESSEN = 2;
int lauf_ereignisse();

// Ends the program when the connection to the X server is lost or the main
// window is gone: destroyed by another client (its DestroyNotify), or a
// request on it, its menu windows, pixmaps or graphics contexts failed as on
// a resource that no longer exists (BadWindow, BadDrawable, BadPixmap,
// BadGC). A lost connection ends at once; a gone window at the next poll
// (waitmenu, the main window's event poll, lauf_ereignisse), so that a long
// run ends at its next report. Each prints its cause on standard error
// ("Verbindung zum X-Server ... verloren", "Hauptfenster auf ... verloren:
// ..."), then calls funk once, whose result is the exit status (null: none,
// status 1); funk must not call the library. Any other protocol error is
// reported on standard error ("X-Fehler ... uebergangen") and the program
// goes on, where Xlib's default would end it.
void set_verbindungsverlust(int (*funk)());

int automenu_loop();
void automenu_exit(long = 0); // handler of the default menu's "Exit"

int maustasten();                            // one poll; the button state
int imausposition(int *px, int *py);         // one poll; position in pixels; button state
int mausposition(double *x, double *y);      // the same in world coordinates
// Waits for a click: the two low bits of modus select 0 a complete click,
// 1 the next press, 2 the release; the other bits, when any of 0x540 is set,
// the buttons. Called from a callback it returns the current position at once.
int imausklick(int modus, int *px, int *py);
int mausklick(int modus, double *x, double *y);
// A waiting key: 1 with its number of characters, first character and keysym.
int keyget(int *anzahl, int *zeichen, int *keysym);
void kor_grein(double *x, double *y); // waits for a press, showing a cross-hair
void grein(float *x, float *y);
void grein_fadenkreuz(int px, int py); // (-1, -1) removes the cross-hair

// Shortcut table: Escape followed by a letter runs the menu entry declared
// with "%A" and that letter.
class Amigatast {
public:
    struct Knoten {
        std::unique_ptr<Knoten> next;
        int taste;     // upper-case character
        Menufunk funk;
        long arg;      // passed to funk
    };
    int aktiv = 0; // 1 after Escape, waiting for the letter
    std::unique_ptr<Knoten> kopf;

    void put(int taste, Menufunk funk, long arg);
    void put(int index, long arg);   // entry `index` of the menu table, if its text declares a key
    void subput(int index);          // the same for a submenu entry
    static int geta(const char *text); // the key of a "%A" text, else 0
    int benutzen(int key);           // runs the first node of that key; 1 if found
    int doit(unsigned long keysym);  // prefix logic for one key; 1 when the key was used
    void leeren();
};

extern Amigatast amigatast;
