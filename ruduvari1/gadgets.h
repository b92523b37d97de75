// Gadget machinery shared by the form and file requesters (library-private):
// gadget records, the static gadget array and text buffers, the modal loop,
// and the hooks the file requester adds to that loop.
#pragma once
#include "intern.h"
#include "requester.h"

struct Gadget2;

// description of one gadget of a requester
struct NewGadget {
    short x, y, breite, hoehe;  // box in window pixels
    const char *text;           // prompt, label, button text; a list's whole text
    unsigned short nummer;      // index; its text lives in gadgetstr[nummer]
    int typ;                    // 1 label field, 4 prompt field, 15 field, 16 button, 17 list
    void *wert;                 // caller's variable (requester_input), else null
    Gadget2 *gadget2;           // run-time record of a list
};

// run-time record of a gadget (used for lists)
struct Gadget2 {
    Gadget2 *naechster;
    short x, y, breite, hoehe;  // list box without the scroll bar
    short frei;
    short typ;
    const char *text;
    short nummer;
    char **zeilen;              // one pointer per line
    int anzahl;                 // lines
    int erste;                  // first line shown
    short sichtzeilen;          // rows the box shows
    short zeilenhoehe;          // rpy * 5 / 4
    char *puffer;               // owned copy of the list text the lines point into
};

// the one scroll bar
class Schiebebalken {
public:
    Gadget2 *gadget = nullptr;
    int spur = 1, halbspur = 0, knopflaenge = 1, bezugy = 0, greifversatz = 0;
    double anteil = 1.0, pixelprozeile = 0.0;
    int zustand = 0;            // 0 idle, -5 while the knob is dragged
    int knopfunten = 0, knopfoben = 0;
    void calc(Gadget2 *g, int *knopflaenge, int *knopfversatz);
    int ineu(int y);
};

enum { MAXGADGETS = 22, MAXFELDER = 20 };
extern NewGadget newgadgets[MAXGADGETS];
extern gadgetstring gadgetstr[MAXGADGETS];
extern Gadget2 *kor_gadgetliste;
extern Schiebebalken schiebebalken;
extern unsigned long reqfogrund, reqhigrund;
extern int aktiver_requester[3];  // mode, path field index, file-name field index
extern const char *g_filter;      // filter text of the open file requester, else null
extern char olddirname[1024];
extern int olddirflag;
// most characters a field's text may hold while typing (at least 80)
extern int feldgrenze[MAXGADGETS];

int xrequester_start(int anzahl, NewGadget *gadgets, int promptabstand, int unbenutzt, int breite, int hoehe,
                     const char *titel, int flags);
void machgadget(NewGadget *g, int sichtzeilen);
void fileliste_ins_gadget_kopieren(const char *text, Gadget2 *g);
void gadget2_freigeben(Gadget2 *g);
void gadgets_anschreiben(Window w, GC gc, int anzahl, int promptabstand, int von, int markiert);
void ngxdrawauswahlbox(Window w, GC gc, NewGadget *g);
int ngnextmark(Window w, GC gc, NewGadget *g, int d);
void doppelbox(int markiert, int unbenutzt, unsigned long farbe, Display *d, Window w, GC gc, int x, int y, int b,
               int h);
// common window set-up of every requester: top-level window at (x, y) with a
// 5-pixel black border, title, keyboard focus once mapped, close request
// announced; the GC carries the requester font
Window requesterfenster(int x, int y, int b, int h, const char *titel, long maske, GC *gc);
void requesterfenster_schliessen(Window w, GC gc);
// takes the next event of window w (or a keyboard mapping change); focus is
// set on MapNotify. Returns 1 for an event to handle, 0 for the window
// manager's close request.
int requester_ereignis(Window w, XEvent *ev);

// hooks of the file requester (dateirequester.cpp)
int ngnewdir(Window w, GC gc, NewGadget *g, int index, char was);
int ngnextdir(Window w, GC gc, NewGadget *liste, int zeile, int zurueck);
int neuerdateitext(Window w, GC gc, int promptabstand, NewGadget *liste, int zeile, int anzahl, int x, int y);
void ngnewpath(NewGadget *gadgets);
void fileliste_aktualisieren(Gadget2 *liste, const char *pfad);
// list cursor: bar row for the keyboard (pos >= 0) or a click (x, y)
int eingabekursor(Window w, GC gc, NewGadget *g, int x, int y, int pos);

// form layout of requester_input, kept apart from the window for testing
struct Formularfeld {
    const char *prompt, *anzeigeformat, *leseformat;
    void *wert;
};
// fills newgadgets/gadgetstr for m fields (m <= 20) and the two buttons;
// window size into *b, *h; returns the number of gadgets
int formular_aufbauen(const Formularfeld *felder, int m, int rpx, int rpy, int *b, int *h);
void wert_anzeigen(const char *format, const void *wert, char *ziel, int n);
// Reads a field's text back into its value: 1 taken; 0 when a number field
// ("%d", "%lf") does not hold exactly one number that fits, value unchanged.
int wert_lesen(const char *leseformat, const char *text, void *wert);

// geometry of the yes/no requester (requester.cpp)
struct Janeinmasse {
    int zeilen, M, L, bw, bh, WB, H, tx, ty, by, x1, x2;
};
Janeinmasse janein_masse(const char *text, const char *ja, const char *nein, int rpx, int rpy);
