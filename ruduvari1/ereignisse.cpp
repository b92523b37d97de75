// Event loop: the polling menu wait, the event poll of the drawing window
// with its callbacks, mouse and keyboard state, the Escape-letter shortcut
// table and graphic input with a cross-hair. Input is always taken from the
// window itself (a double buffer receives no events).
#include "ereignisse_intern.h"
#include "intern.h"
#include "menue_intern.h"
#include "menue_tastatur.h"

#include <X11/keysym.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// -- callbacks --
static void (*funk_buttonpress)() = nullptr;
static void (*funk_buttonrelease)() = nullptr;
static void (*funk_expose)() = nullptr;
static void (*funk_motion)() = nullptr;

// -- mouse and keyboard state --
int maustasten_zustand = 0;
// Last pointer position in window pixels; button presses, releases and motion of the main window
// update it, and so does the press that ends kor_grein.
int kor_mausx = 0, kor_mausy = 0;
// Re-entry guard: it is set while hauptfenster_abfragen handles one event, so a callback that
// polls the mouse gets the stored state back and no further events are taken.
int block = 0;
// keyget_flag is 1 while a key press that neither the keyboard menu nor the shortcut table
// consumed waits for keyget; keyget_i is the number of characters that key produced.
int keyget_flag = 0, keyget_i = 0;
// Holds the key text byte for byte; when all 10 bytes are used it carries no terminating zero, so
// readers go by keyget_i.
char keyget_txt[10];
unsigned long keyget_key = 0;
// Set by automenu_exit and read by automenu_loop after each waitmenu, so a menu function can end
// the loop.
int automenu_exitflag = 0;

Amigatast amigatast;

// -- waitmenu --
static unsigned short firstflag = 1;   // the bar has not been drawn yet
static int menu_am_aufklappen = 0;     // a press on the bar opened a pull-down, no motion since
static int schliessen_wartet = 0;      // a close request was taken where nobody could report it

// Events hauptfenster_abfragen takes from the main window; DestroyNotify is not in it and
// fenster_weg_pruefen takes it by type instead.
static const long HAUPTMASKE = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask;

// Any of the four may be nullptr. Without an expose callback the window is restored from the
// backing picture; without a motion callback only the position is stored.
void set_funktions(void (*buttonpress)(), void (*buttonrelease)(), void (*expose)(), void (*motion)())
{
    funk_buttonpress = buttonpress;
    funk_buttonrelease = buttonrelease;
    funk_expose = expose;
    funk_motion = motion;
}

// Maps an X button number to the bit kept in maustasten_zustand; button 1 and any number outside
// 2..5 give 0x40, so 0x540 stands for buttons 1, 2 and 3 together.
static int tastenbit(unsigned int knopf)
{
    switch (knopf) {
    case 2: return 0x100;
    case 3: return 0x400;
    case 4: return 0x800;
    case 5: return 0x1000;
    default: return 0x40;
    }
}

// The window id travels through the XPointer argument of XCheckIfEvent and is cast back here for
// the comparison.
Bool predicate(Display *, XEvent *ev, XPointer fenster)
{
    return ev->type == MotionNotify && ev->xany.window == reinterpret_cast<Window>(fenster);
}

Bool predicate2(Display *, XEvent *ev, XPointer fenster)
{
    return ev->type == Expose && ev->xany.window == reinterpret_cast<Window>(fenster);
}

// takes all further queued motion events of w; *ev keeps the newest
static void bewegungen_zusammenfassen(Window w, XEvent *ev)
{
    XEvent e;
    // Events of other windows or types stay queued in their order; when no motion event is queued,
    // *ev keeps the event it came with.
    while (XCheckIfEvent(dpy, &e, predicate, reinterpret_cast<XPointer>(w)))
        *ev = e;
}

// Discards every queued Expose of w, because the caller redraws or copies back the whole window
// once rather than rectangle by rectangle.
static void expose_zusammenfassen(Window w)
{
    XEvent e;
    while (XCheckIfEvent(dpy, &e, predicate2, reinterpret_cast<XPointer>(w))) {
    }
}

// Tells whether some poll in this file will later take the event, so code that looks only at the
// head of the queue knows whether it may drop it; client messages always count as taken, and
// pull-down windows count only for Expose.
bool ereignis_abgefragt(const XEvent &ev)
{
    if (ev.type == ClientMessage)
        return true;
    Window w = ev.xany.window;
    if (w && w == win10)
        return ev.type == KeyPress || ev.type == ButtonPress || ev.type == ButtonRelease ||
               ev.type == MotionNotify || ev.type == Expose || ev.type == DestroyNotify;
    if (w && w == menu.leiste)
        return ev.type == ButtonPress || ev.type == ButtonRelease || ev.type == MotionNotify || ev.type == Expose;
    if (ist_menufenster(w))
        return ev.type == Expose;
    return false;
}

// Takes the head event only when it has type typ and returns 1. Otherwise it may drop an unpolled
// head event, so that the queue does not stay blocked behind it.
int myXCheckEvent(Display *d, int typ, XEvent *ev)
{
    if (XEventsQueued(d, QueuedAfterFlush) == 0)
        return 0;
    XPeekEvent(d, ev);
    if (ev->type == typ) {
        XNextEvent(d, ev);
        return 1;
    }
    // The head is dropped only when more than two events are queued and no poll wants it.
    if (XEventsQueued(d, QueuedAlready) > 2 && !ereignis_abgefragt(*ev))
        XNextEvent(d, ev);
    return 0;
}

// GC for copying the backing picture back: always a plain copy, whatever
// draw mode the library's own context is in
static GC kopier_gc = nullptr;
// The display the copy GC was made on; when dpy changes, a new GC is created on the current
// display.
static Display *kopier_dpy = nullptr;

static GC kopier_gc_holen()
{
    if (kopier_dpy != dpy || !kopier_gc) {
        XGCValues w;
        w.function = GXcopy;
        // Without graphics exposures XCopyArea produces no GraphicsExpose or NoExpose events,
        // which nothing here would take.
        w.graphics_exposures = False;
        kopier_gc = XCreateGC(dpy, win10, GCFunction | GCGraphicsExposures, &w);
        kopier_dpy = dpy;
    }
    return kopier_gc;
}

// Copies the full winbreite by winhoehe backing picture to the window origin, whatever area was
// exposed.
static void bild_zurueckkopieren()
{
    XCopyArea(dpy, korgraf_rambild, win10, kopier_gc_holen(), 0, 0, winbreite, winhoehe, 0, 0);
}

// Repaints the part of the main window that w and its border cover, from the backing picture.
// Example: w at (30,20) in main-window pixels, 100 by 50 with a border of 1, gives a copy of 102
// by 52 from (29,19).
void unter_menuefenster_ausbessern(Window w)
{
    if (!dpy || !win10 || !w || !korgraf_rambildflag || !korgraf_rambild)
        return;
    Window wurzel, kind;
    int x, y;
    unsigned int b, h, rand, tiefe;
    if (!XGetGeometry(dpy, w, &wurzel, &x, &y, &b, &h, &rand, &tiefe))
        return;
    if (!XTranslateCoordinates(dpy, w, win10, 0, 0, &x, &y, &kind))
        return;
    const int r = static_cast<int>(rand);
    XCopyArea(dpy, korgraf_rambild, win10, kopier_gc_holen(), x - r, y - r, b + 2 * rand, h + 2 * rand, x - r,
              y - r);
}

// -- loss of the server or of the main window --

static int (*verlust_funk)() = nullptr;
static bool verlust_eingerichtet = false; // set_verbindungsverlust was called
static int fenster_weg = 0;     // 1 destroyed by another client, 2 a request on it failed as on a gone one
static int weg_fehler = 0, weg_anfrage = 0; // the error that told it (fenster_weg 2)
static int fehler_gemeldet = 0; // other protocol errors reported so far

// The user function is cleared before it runs, so a second loss during it ends the program with
// status 1 instead of calling it again. Its return value becomes the exit status; without a
// function the status is 1.
[[noreturn]] static void nach_verlust_beenden()
{
    std::fflush(stdout);
    int status = 1;
    if (int (*f)() = verlust_funk) {
        verlust_funk = nullptr;
        status = f();
    }
    std::exit(status);
}

// Installed as the Xlib I/O error handler; it reports the display name and never returns, because
// nach_verlust_beenden ends the process.
static int verbindung_verloren(Display *d)
{
    std::fprintf(stderr, "Verbindung zum X-Server \"%s\" verloren\n", d ? DisplayString(d) : "");
    nach_verlust_beenden();
}

// Names the core protocol errors 1 to 17 by their code; 0, and any higher code such as an
// extension error, give "unbekannt".
static const char *fehlername(int code)
{
    static const char *const namen[] = {"", "BadRequest", "BadValue", "BadWindow", "BadPixmap", "BadAtom",
                                        "BadCursor", "BadFont", "BadMatch", "BadDrawable", "BadAccess",
                                        "BadAlloc", "BadColor", "BadGC", "BadIDChoice", "BadName", "BadLength",
                                        "BadImplementation"};
    return code > 0 && code <= BadImplementation ? namen[code] : "unbekannt";
}

// True when the failed request named the main window, one of its menu
// windows, its pixmaps or graphics contexts as a resource that does not
// exist: what happens once another client destroyed the window (its menu
// windows go with it) or freed what it draws with.
static bool fenster_fehler(Display *d, const XErrorEvent *e)
{
    // Only errors on the current display, and only while a main window exists, can mean the window
    // is gone.
    if (d != dpy || !win10)
        return false;
    if (e->error_code != BadWindow && e->error_code != BadDrawable && e->error_code != BadPixmap &&
        e->error_code != BadGC)
        return false;
    const XID id = e->resourceid;
    // An id of 0 names no resource here, so such an error is not counted as a lost window.
    if (id == 0)
        return false;
    if (id == win10 || ist_menufenster(id) || id == korgraf_rambild || id == dpuffer || id == leerpuffer)
        return true;
    // XGContextFromGC reads the id from the structure; it sends nothing
    return (gc && id == XGContextFromGC(gc)) || (kopier_gc && kopier_dpy == d && id == XGContextFromGC(kopier_gc));
}

// Xlib calls this while it reads the reply stream, so it calls no Xlib
// function that talks to the server: it only notes a gone window for the
// next poll, or reports another error, after which the program goes on.
static int protokollfehler(Display *d, XErrorEvent *e)
{
    if (fenster_weg)
        return 0; // what fails after the window went is its consequence
    // The loss is only recorded here; fenster_weg_pruefen reports it and ends the program at the
    // next poll, outside the handler.
    if (fenster_fehler(d, e)) {
        fenster_weg = 2;
        weg_fehler = e->error_code;
        weg_anfrage = e->request_code;
        return 0;
    }
    constexpr int HOECHSTENS = 20; // a request failing in a loop must not flood the terminal
    if (fehler_gemeldet < HOECHSTENS)
        std::fprintf(stderr, "X-Fehler %s bei Anfrage %d (Kennung 0x%lx) uebergangen\n", fehlername(e->error_code),
                     e->request_code, static_cast<unsigned long>(e->resourceid));
    // The notice is printed once, at the moment the twentieth error has been reported.
    if (++fehler_gemeldet == HOECHSTENS)
        std::fprintf(stderr, "weitere X-Fehler werden nicht gemeldet\n");
    return 0;
}

// Called at the start of each main-window poll and after lauf_ereignisse. It takes a DestroyNotify
// of the main window from anywhere in the queue.
static void fenster_weg_pruefen()
{
    if (!dpy || !win10)
        return;
    XEvent ev;
    if (!fenster_weg && XCheckTypedWindowEvent(dpy, win10, DestroyNotify, &ev))
        fenster_weg = 1;
    // Without set_verbindungsverlust the loss is only noted and the program goes on.
    if (!fenster_weg || !verlust_eingerichtet)
        return;
    if (fenster_weg == 1)
        std::fprintf(stderr, "Hauptfenster auf \"%s\" verloren: von aussen zerstoert\n", DisplayString(dpy));
    else
        std::fprintf(stderr, "Hauptfenster auf \"%s\" verloren: X-Fehler %s bei Anfrage %d\n", DisplayString(dpy),
                     fehlername(weg_fehler), weg_anfrage);
    nach_verlust_beenden();
}

// funk may be nullptr; the program then exits with status 1. Both handlers are process-wide for
// Xlib.
void set_verbindungsverlust(int (*funk)())
{
    verlust_funk = funk;
    verlust_eingerichtet = true;
    XSetIOErrorHandler(verbindung_verloren);
    XSetErrorHandler(protokollfehler);
}

// The order decides who gets a key: Alt_L toggles the keyboard menu; while that menu is active it
// gets the keysym first; a modifier key is consumed only while a shortcut prefix is armed;
// anything else goes to the shortcut table. Only an unconsumed key is offered to keyget.
static void taste_gedrueckt(XEvent &ev)
{
    // Eleven bytes with at most 10 written by XLookupString keep the buffer zero-terminated.
    char txt[11] = {};
    KeySym ks = 0;
    int n = XLookupString(&ev.xkey, txt, 10, &ks, nullptr);
    // A negative count is taken as no text.
    keyget_i = n < 0 ? 0 : n;
    std::memcpy(keyget_txt, txt, sizeof keyget_txt);
    keyget_key = ks;
    bool verbraucht = false;
    if (ks == XK_Alt_L) {
        klappr.einaus();
        verbraucht = true;
    } else if (klappr.aktiv && klappr.key(ks)) {
        verbraucht = true;
    } else if (IsModifierKey(ks)) {
        // Shift and friends neither arm nor disarm the shortcut prefix
        verbraucht = amigatast.aktiv != 0;
    } else {
        verbraucht = amigatast.doit(ks) != 0;
    }
    keyget_flag = verbraucht ? 0 : 1;
}

// Takes at most one main-window event per call, runs the matching callback and returns the current
// button bit mask. A call made from inside a callback, or before a window exists, only returns the
// mask.
int hauptfenster_abfragen()
{
    fenster_weg_pruefen();
    if (block || !dpy || !win10)
        return maustasten_zustand;
    block = 1;
    XEvent ev;
    if (XCheckWindowEvent(dpy, win10, HAUPTMASKE, &ev)) {
        // The last event stays readable for callbacks.
        korgraf_event = ev;
        switch (ev.type) {
        case KeyPress:
            taste_gedrueckt(ev);
            break;
        case ButtonPress:
            // While the keyboard menu is active, a press does nothing and the release chooses its
            // entry.
            if (klappr.aktiv)
                break;
            kor_mausx = ev.xbutton.x;
            kor_mausy = ev.xbutton.y;
            maustasten_zustand |= tastenbit(ev.xbutton.button);
            if (funk_buttonpress)
                funk_buttonpress();
            break;
        case ButtonRelease:
            if (klappr.aktiv) {
                klappr.auswahl();
                break;
            }
            kor_mausx = ev.xbutton.x;
            kor_mausy = ev.xbutton.y;
            maustasten_zustand &= ~tastenbit(ev.xbutton.button);
            if (funk_buttonrelease)
                funk_buttonrelease();
            break;
        case MotionNotify:
            if (klappr.aktiv) {
                bewegungen_zusammenfassen(win10, &ev);
                korgraf_event = ev;
                klappr.x = ev.xmotion.x;
                klappr.y = ev.xmotion.y;
                if (menu.offen >= 0) {
                    // A pointer in the menu-bar row opens the pull-down of the caption under it,
                    // then the entry under the pointer is marked.
                    if (klappr.y < zeilenabstand)
                        menu_klappen(klappr.x, klappr.y);
                    menu_markieren(klappr.x, klappr.y);
                }
            } else if (funk_motion) {
                bewegungen_zusammenfassen(win10, &ev);
                korgraf_event = ev;
                kor_mausx = ev.xmotion.x;
                kor_mausy = ev.xmotion.y;
                funk_motion();
            } else {
                kor_mausx = ev.xmotion.x;
                kor_mausy = ev.xmotion.y;
            }
            break;
        case Expose:
            if (funk_expose) {
                expose_zusammenfassen(win10);
                funk_expose();
            } else {
                // Without a backing picture an exposure is left to the program's own redraw.
                if (korgraf_rambildflag && korgraf_rambild) {
                    // Before the first refresh, or while the initial flag is set, an exposure only
                    // raises the refresh flag instead of copying the picture back.
                    if (korgraf_refreshflag == 0 || korgraf_initalflag) {
                        korgraf_refreshflag = 1;
                    } else {
                        if (debug)
                            std::printf("Bildrefresh\n");
                        expose_zusammenfassen(win10);
                        bild_zurueckkopieren();
                    }
                }
                XSync(dpy, False);
            }
            break;
        }
    }
    // MappingNotify belongs to no window, so it is taken from the whole queue, one per call.
    if (XCheckTypedEvent(dpy, MappingNotify, &ev))
        XRefreshKeyboardMapping(&ev.xmapping);
    block = 0;
    return maustasten_zustand;
}

// redraws exposed pull-downs and submenus
static void menufenster_neu_zeichnen()
{
    XEvent ev;
    const int n = menu.spalten;
    // Menu arrays are laid out row by row with n columns: k = r * n + i. Row 0 holds the captions,
    // so with n = 4, entry row 3 of column 2 is index 14. One event per window is taken per call,
    // and only the last Expose of a series (count 0) redraws.
    for (int i = 0; i < n && i < static_cast<int>(menu.klappfenster.size()); ++i) {
        Window w = menu.klappfenster[i];
        if (!XCheckWindowEvent(dpy, w, menu.klappmaske, &ev))
            continue;
        // A column with only its caption has no pull-down text to draw.
        if (ev.type != Expose || ev.xexpose.count != 0 || menu.eintraege[i] <= 1)
            continue;
        for (int r = 1; r < menu.eintraege[i]; ++r) {
            int k = r * n + i;
            anschreibenwinm(w, menu.textx[k], menu.texty[k], menu.texte[k] ? menu.texte[k]->c_str() : nullptr,
                            menu.spaltenx[i + 1] - menu.spaltenx[i], menu.klappbreite[i], r, menu.eintraege[i] - 1);
        }
        menu_markierung_zeichnen(w);
    }
    for (int s = 0; s < static_cast<int>(menu.sub.size()); ++s) {
        _xsubmenu *su = menu.sub[s].get();
        if (!su || !XCheckWindowEvent(dpy, su->fenster, menu.klappmaske, &ev))
            continue;
        if (ev.type != Expose || ev.xexpose.count != 0)
            continue;
        for (int j = 0; j < su->ntext; ++j)
            anschreibenwinm(su->fenster, su->textx[j], su->texty[j] - zeilenabstand / 5,
                            su->texte[j] ? su->texte[j]->c_str() : nullptr, 0, su->fensterbreite, j + 1, su->ntext);
        menu_markierung_zeichnen(su->fenster);
    }
}

// Takes the event at the head of the queue when no poll will take it: a
// client message (returned as taken), a keyboard mapping change, or an event
// of a window nobody polls (dropped). Returns 1 with *ev set for a client message.
static int warteschlange_pflegen(XEvent *ev)
{
    if (XEventsQueued(dpy, QueuedAfterFlush) == 0)
        return 0;
    XPeekEvent(dpy, ev);
    if (ev->type == ClientMessage) {
        XNextEvent(dpy, ev);
        return 1;
    }
    if (ev->type == MappingNotify) {
        XNextEvent(dpy, ev);
        XRefreshKeyboardMapping(&ev->xmapping);
        return 0;
    }
    if (!ereignis_abgefragt(*ev))
        XNextEvent(dpy, ev);
    return 0;
}

// Returns 1 for a close request and 0 otherwise. With warten nonzero it loops until a menu entry
// is chosen or a close request comes. On each idle pass it draws the bar once, the first time
// menus exist, and later redraws exposed pull-downs, then polls the main window and sleeps 20 ms.
int waitmenu(int warten)
{
    // A close request taken earlier by waitTOF, lauf_ereignisse or kor_grein is reported before
    // any event is read.
    if (schliessen_wartet) {
        schliessen_wartet = 0;
        return 1;
    }
    if (!dpy)
        return 0;
    for (;;) {
        XEvent ev;
        // Menu-bar events come first; only when none is queued is the head of the queue looked at.
        bool genommen = menu.leiste && XCheckWindowEvent(dpy, menu.leiste, menu.leistenmaske, &ev);
        if (!genommen)
            genommen = warteschlange_pflegen(&ev) != 0;
        if (!genommen) {
            if (firstflag) {
                if (menu_anzahl > 0 && menu.leiste) {
                    menuleiste_anschreiben();
                    firstflag = 0;
                }
            } else if (menu.leiste) {
                menufenster_neu_zeichnen();
            }
            hauptfenster_abfragen();
            if (!warten)
                return 0;
            usleep(20000);
            continue;
        }
        switch (ev.type) {
        case ButtonPress:
            // A press on the bar opens the pull-down under the pointer and marks it as opened by a
            // click.
            if (!klappr.aktiv) {
                menu_klappen(ev.xbutton.x, ev.xbutton.y);
                menu_am_aufklappen = 1;
            }
            break;
        case ButtonRelease:
            if (menu_am_aufklappen) {
                // a click on a caption: the pull-down stays open for the keyboard or the next click
                menu_am_aufklappen = 0;
                klappr.aktiv = 1;
                klappr.x = ev.xbutton.x;
                klappr.y = ev.xbutton.y;
                break;
            }
            // A release after dragging chooses the entry under the pointer; this returns 0 even
            // when warten is set.
            menu_waehlen(ev.xbutton.x, ev.xbutton.y);
            hauptfenster_abfragen();
            return 0;
        case MotionNotify: {
            // Any motion cancels the click-to-open state, so the following release chooses an
            // entry instead of leaving the pull-down open.
            menu_am_aufklappen = 0;
            if (menu.offen < 0)
                break;
            bewegungen_zusammenfassen(menu.leiste, &ev);
            int x = ev.xmotion.x, y = ev.xmotion.y;
            if (klappr.aktiv) {
                klappr.x = x;
                klappr.y = y;
            }
            if (y < zeilenabstand)
                menu_klappen(x, y);
            menu_markieren(x, y);
            break;
        }
        case Expose:
            // Only the last Expose of a series (count 0) redraws the bar.
            if (ev.xexpose.count == 0)
                menuleiste_anschreiben();
            break;
        case ClientMessage:
            hauptfenster_abfragen();
            return 1;
        default:
            break;
        }
        // Every other bar event is followed by a main-window poll; with warten set the loop then
        // goes on.
        hauptfenster_abfragen();
        if (!warten)
            return 0;
    }
}

// One polling pass and a 20 ms pause. A close request taken here is stored, so the caller's next
// waitmenu returns 1 at once.
void waitTOF()
{
    if (menubalkenhoehe != 0 && menu.leiste) {
        if (waitmenu(0))
            schliessen_wartet = 1; // keep it for the caller's next waitmenu
    } else {
        hauptfenster_abfragen();
    }
    usleep(20000);
}

void waitBOF() { waitTOF(); }

// Runs waitmenu(1) until a close request or automenu_exit. waitmenu returns 0 after each menu
// choice, so a menu function that sets the exit flag ends the loop with 1.
int automenu_loop()
{
    if (korgraf_initalflag)
        term_refresh();
    for (;;) {
        int r = waitmenu(1);
        if (automenu_exitflag) {
            automenu_exitflag = 0;
            return 1;
        }
        if (r != 0) {
            automenu_exitflag = 0;
            return r;
        }
    }
}

void automenu_exit(long) { automenu_exitflag = 1; }

// -- input while a long operation runs --

int lauf_ereignisse()
{
    if (!dpy || !win10)
        return 0;
    // Drains the whole queue for every window. The result has LAUF_ANHALTEN for an Escape press
    // and LAUF_SCHLIESSEN for a close request; both bits can be set together.
    int ergebnis = 0;
    XEvent ev;
    while (XPending(dpy) > 0) {
        XNextEvent(dpy, &ev);
        switch (ev.type) {
        case KeyPress:
            // Index 0 gives the keysym without modifiers, so Escape counts whatever the shift
            // state.
            if (XLookupKeysym(&ev.xkey, 0) == XK_Escape)
                ergebnis |= LAUF_ANHALTEN;
            break;
        case ClientMessage:
            ergebnis |= LAUF_SCHLIESSEN;
            // The close request is also kept, so the next waitmenu returns 1.
            schliessen_wartet = 1;
            break;
        case Expose:
            if (ev.xany.window == win10) {
                expose_zusammenfassen(win10);
                if (korgraf_rambildflag && korgraf_rambild)
                    bild_zurueckkopieren();
            } else if (menu.leiste && ev.xany.window == menu.leiste && ev.xexpose.count == 0) {
                menuleiste_anschreiben();
            }
            break;
        case MappingNotify:
            XRefreshKeyboardMapping(&ev.xmapping);
            break;
        case DestroyNotify:
            if (ev.xdestroywindow.window == win10)
                fenster_weg = 1;
            break;
        default:
            break; // clicks, motion, other keys: not carried out later
        }
    }
    // a prefix armed before the run, or a key taken for keyget, is void now
    amigatast.aktiv = 0;
    keyget_flag = 0;
    XFlush(dpy);
    // After the drain, a DestroyNotify noted above can end the program here.
    fenster_weg_pruefen();
    return ergebnis;
}

// -- polling the mouse --

int maustasten() { return hauptfenster_abfragen(); }

// Either pointer may be null; the position is the one stored by the latest poll, in window pixels.
int imausposition(int *px, int *py)
{
    int z = hauptfenster_abfragen();
    if (px)
        *px = kor_mausx;
    if (py)
        *py = kor_mausy;
    return z;
}

int mausposition(double *x, double *y)
{
    int px, py;
    int z = imausposition(&px, &py);
    double wx, wy;
    koordpix2user(px, py, &wx, &wy);
    if (x)
        *x = wx;
    if (y)
        *y = wy;
    return z;
}

int imausklick(int modus, int *px, int *py)
{
    // Bits 0 and 1 of modus choose the wait: 1 waits only for a press, 2 only for a release, 0 or
    // 3 first for all chosen buttons up and then for one down. Polling happens every 40 ms.
    if (!block && dpy) { // inside a callback nothing new can arrive: report at once
        // The upper bits select buttons; when none of 0x540 is set, buttons 1 to 3 are used.
        // Example: modus 0x102 gives m = 0x100, so the call waits only until button 2 is released.
        const int m = (modus & 0x540) ? (modus & ~3) : 0x540;
        const int tief = modus & 3;
        if (tief != 1) {
            while (maustasten() & m)
                usleep(40000);
        }
        if (tief != 2) {
            while (!(maustasten() & m))
                usleep(40000);
        }
    }
    if (px)
        *px = kor_mausx;
    if (py)
        *py = kor_mausy;
    return maustasten_zustand;
}

int mausklick(int modus, double *x, double *y)
{
    int px, py;
    int z = imausklick(modus, &px, &py);
    double wx, wy;
    koordpix2user(px, py, &wx, &wy);
    if (x)
        *x = wx;
    if (y)
        *y = wy;
    return z;
}

// Returns 1 once for each unconsumed key press and 0 when none is pending, polling the main window
// once if needed. Every out pointer may be null.
int keyget(int *anzahl, int *zeichen, int *keysym)
{
    if (!keyget_flag)
        hauptfenster_abfragen();
    if (!keyget_flag)
        return 0;
    keyget_flag = 0;
    if (anzahl)
        *anzahl = keyget_i;
    if (zeichen)
        *zeichen = keyget_i > 0 ? static_cast<unsigned char>(keyget_txt[0]) : 0;
    if (keysym)
        *keysym = static_cast<int>(keyget_key);
    return 1;
}

// -- cross-hair input --

static GC mygc = nullptr;
static Display *mygc_dpy = nullptr;
// fadenkreuz_flag is 1 while lines are drawn at fk_x0, fk_y0; the next call draws them again to
// remove them.
static int fadenkreuz_flag = 0, fk_x0 = 0, fk_y0 = 0;

// Each line spans the whole window. The GC mixes the lines with the picture, so drawing the same
// pair twice restores the pixels.
static void fadenkreuz_linien(int px, int py)
{
    XDrawLine(dpy, win10, mygc, px, 0, px, menubalkenhoehe + hoehe);
    XDrawLine(dpy, win10, mygc, 0, py, breite, py);
}

void grein_fadenkreuz(int px, int py)
{
    if (!dpy || !win10)
        return;
    if (!mygc || mygc_dpy != dpy) {
        XGCValues w;
        w.foreground = korgraf_vordergrundfarbe;
        w.background = korgraf_hintergrundfarbe;
        // XOR with a foreground of 0 would change no pixel, so equivalence, which inverts the
        // destination there, is used instead.
        w.function = korgraf_vordergrundfarbe == 0 ? GXequiv : GXxor;
        mygc = XCreateGC(dpy, win10, GCForeground | GCBackground | GCFunction, &w);
        mygc_dpy = dpy;
        fadenkreuz_flag = 0;
        // On first use with a display, a position of (0,0) places the cross-hair in the window
        // centre.
        if (px == 0 && py == 0) {
            px = breite / 2;
            py = hoehe / 2;
        }
    }
    // The old cross-hair is removed before a new one is drawn.
    if (fadenkreuz_flag) {
        fadenkreuz_linien(fk_x0, fk_y0);
        fadenkreuz_flag = 0;
    }
    // Both coordinates negative only remove the cross-hair.
    if (px < 0 && py < 0) {
        XFlush(dpy);
        return;
    }
    fadenkreuz_linien(px, py);
    fk_x0 = px;
    fk_y0 = py;
    fadenkreuz_flag = 1;
    XFlush(dpy);
}

void kor_grein(double *x, double *y)
{
    if (!dpy || !win10)
        return;
    char titel[160];
    // The window name is padded or cut to 120 characters, so the note always stands at the same
    // place; 146 characters fit in the buffer.
    std::snprintf(titel, sizeof titel, "%-120.120s           Grafikeingabe !", korgraf_fenstername);
    XStoreName(dpy, win10, titel);
    kor_flush();
    // Blocks until a button press in the main window, moving the cross-hair with the pointer;
    // every other event is taken and dropped, except that a close request is kept for the next
    // waitmenu.
    grein_fadenkreuz(kor_mausx, kor_mausy);
    if (debug)
        std::printf("grein()  ButtonPress=%d\n", ButtonPress);
    XEvent ev;
    for (;;) {
        XNextEvent(dpy, &ev);
        if (ev.type == ButtonPress && ev.xany.window == win10)
            break;
        if (ev.type == MotionNotify && ev.xany.window == win10) {
            bewegungen_zusammenfassen(win10, &ev);
            grein_fadenkreuz(ev.xmotion.x, ev.xmotion.y);
            continue;
        }
        if (ev.type == ClientMessage)
            schliessen_wartet = 1;
        if (debug)
            std::printf("event.type=%d  ..window=%d (win1=%d)\n", ev.type, static_cast<int>(ev.xany.window),
                        static_cast<int>(win10));
    }
    kor_mausx = ev.xbutton.x;
    kor_mausy = ev.xbutton.y;
    double wx, wy;
    koordpix2user(kor_mausx, kor_mausy, &wx, &wy);
    if (x)
        *x = wx;
    if (y)
        *y = wy;
    if (debug)
        std::printf("grein: 1000x=%d 1000y=%d\n", static_cast<int>(wx * 1000), static_cast<int>(wy * 1000));
    XStoreName(dpy, win10, korgraf_fenstername);
    // Removes the cross-hair once the press has been taken.
    grein_fadenkreuz(-1, -1);
}

// Frees the GCs only when they were made on the current display. Both pointers are reset in any
// case, so the next use creates fresh ones.
void ereignisse_freigeben()
{
    if (dpy && kopier_gc && kopier_dpy == dpy)
        XFreeGC(dpy, kopier_gc);
    kopier_gc = nullptr;
    kopier_dpy = nullptr;
    if (dpy && mygc && mygc_dpy == dpy)
        XFreeGC(dpy, mygc);
    mygc = nullptr;
    mygc_dpy = nullptr;
    fadenkreuz_flag = 0;
    fenster_weg = 0; // the next window starts whole
}

void grein(float *x, float *y)
{
    double wx = 0, wy = 0;
    kor_grein(&wx, &wy);
    if (x)
        *x = static_cast<float>(wx);
    if (y)
        *y = static_cast<float>(wy);
}

// -- shortcut table --

void Amigatast::put(int taste, Menufunk funk, long arg)
{
    // New nodes go to the head of the list and benutzen takes the first match, so a later
    // registration of a key hides an earlier one.
    auto k = std::make_unique<Knoten>();
    k->taste = taste;
    k->funk = funk;
    k->arg = arg;
    k->next = std::move(kopf);
    kopf = std::move(k);
}

// A text that starts with "%A" and a third character gives that character in upper case, for
// example 'Q' for "%Aq"; any other text gives 0, meaning no shortcut.
int Amigatast::geta(const char *text)
{
    if (!text || text[0] != '%' || text[1] != 'A' || text[2] == 0)
        return 0;
    return std::toupper(static_cast<unsigned char>(text[2]));
}

// The text is read at index + menu_isub and the function at index; both must lie inside
// MENU_PLAETZE, or nothing is registered.
void Amigatast::put(int index, long arg)
{
    if (index < 0 || index >= MENU_PLAETZE || index + menu_isub >= MENU_PLAETZE)
        return;
    if (int t = geta(menu_textfeld[index + menu_isub]))
        put(t, menu_funkfeld[index], arg);
}

void Amigatast::subput(int index)
{
    // Example: index 2 with menu_i 10 and menu_isub 3 reads the text at slot 9.
    int slot = index + menu_i - menu_isub;
    if (index < 0 || index >= MENU_PLAETZE || slot < 0 || slot >= MENU_PLAETZE)
        return;
    if (int t = geta(menu_textfeld[slot]))
        put(t, menu_sub_funkfeld[index], 0);
}

// Only keys 0 to 255 are looked up, without regard to case. A key found in the table counts as
// used even when its function is null.
int Amigatast::benutzen(int key)
{
    if (key < 0 || key > 0xff)
        return 0;
    int t = std::toupper(key & 0xff);
    for (Knoten *k = kopf.get(); k; k = k->next.get())
        if (k->taste == t) {
            if (k->funk)
                k->funk(k->arg);
            return 1;
        }
    return 0;
}

int Amigatast::doit(unsigned long keysym)
{
    // Escape toggles the prefix. It returns 1 when it arms the prefix and 0 when it disarms it, so
    // a second Escape reaches keyget.
    if (keysym == XK_Escape) {
        aktiv = !aktiv;
        return aktiv ? 1 : 0;
    }
    if (!aktiv)
        return 0;
    // Once armed, the next key disarms the prefix and is consumed whether or not the table has it.
    aktiv = 0;
    // Keysyms above 0xff, such as function keys, are consumed without any action.
    if (keysym <= 0xff)
        benutzen(static_cast<int>(keysym));
    return 1;
}

// Also disarms a pending Escape prefix.
void Amigatast::leeren()
{
    // unlink iteratively so that a long list cannot exhaust the stack
    while (kopf)
        kopf = std::move(kopf->next);
    aktiv = 0;
}
