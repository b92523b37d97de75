// Gadget requesters: gadget records and drawing, text cursor and editing, the
// list with its scroll bar, the modal loop xrequester_start, and the form
// requester requester_input. Windows live on requester_dpy.
#include "gadgets.h"

#include <X11/keysym.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

// ---- state ----
NewGadget newgadgets[MAXGADGETS];
// Edit buffers of the string fields, indexed by a gadget's nummer rather than by its place in
// newgadgets; feld_zeichnen, textkursor and the key handling all reach them through g->nummer.
gadgetstring gadgetstr[MAXGADGETS];
// Character limit of each string field, also indexed by nummer; the key handler treats a value of
// zero or less as 80.
int feldgrenze[MAXGADGETS];
// Head of a singly linked list of Gadget2 records; machgadget pushes each new record at the front.
Gadget2 *kor_gadgetliste;
// One scroll bar state shared by every list; calc records which list it last measured, and ineu
// works on that list.
Schiebebalken schiebebalken;
// Background and foreground pixels, set by xrequester_start; xor_fuellen relies on their XOR to
// invert exactly these two colours.
unsigned long reqfogrund, reqhigrund;
static int kursor_x0;          // x of the text cursor cell
static int balken_y0;          // y of the list selection bar
static int xdopp, ydopp;       // last click into a list (double click), 0 = none

// Font cell size with fallbacks of 6 by 8 pixels while the requester font metrics are not yet
// positive.
static int rpx() { return reqpixprobuchst_x > 0 ? reqpixprobuchst_x : 6; }
static int rpy() { return reqpixprobuchst_y > 0 ? reqpixprobuchst_y : 8; }

// ---- windows and events ----
static Window fenster_zerstoert;  // a requester window some other client destroyed

// Creates a mapped top-level window, black on white with a 5 pixel border, plus a GC using the
// requester font, and returns both. Zero or negative sizes become 1 because X rejects windows of
// size zero. StructureNotifyMask is always added so requester_ereignis sees MapNotify and
// DestroyNotify. The caller owns the GC and must hand both to requesterfenster_schliessen.
Window requesterfenster(int x, int y, int b, int h, const char *titel, long maske, GC *gcp)
{
    Display *d = requester_dpy;
    int s = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, s), x, y, b > 0 ? b : 1, h > 0 ? h : 1, 5, BlackPixel(d, s),
                                   WhitePixel(d, s));
    GC gc = XCreateGC(d, w, 0, nullptr);
    XSetBackground(d, gc, WhitePixel(d, s));
    XSetForeground(d, gc, BlackPixel(d, s));
    if (requ_fontstruct)
        XSetFont(d, gc, requ_fontstruct->fid);
    XSelectInput(d, w, maske | StructureNotifyMask);
    XChangeProperty(d, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace, (const unsigned char *)titel,
                    (int)std::strlen(titel));
    // Registering WM_DELETE_WINDOW makes a window manager's close button arrive as a
    // ClientMessage, which requester_ereignis turns into a "no", instead of killing the
    // connection.
    Atom loeschen = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &loeschen, 1);
    XMapRaised(d, w);
    *gcp = gc;
    return w;
}

// Frees the GC and destroys the window, except when requester_ereignis saw another client destroy
// it already; the marker is cleared for the next requester and XSync makes the destruction take
// effect before returning.
void requesterfenster_schliessen(Window w, GC gc)
{
    XFreeGC(requester_dpy, gc);
    if (fenster_zerstoert != w)
        XDestroyWindow(requester_dpy, w);
    fenster_zerstoert = 0;
    XSync(requester_dpy, False);
}

// Predicate for XIfEvent: events of the requester window and MappingNotify are taken, events of
// other windows stay queued for their owners.
static Bool fenster_pruefen(Display *, XEvent *ev, XPointer arg)
{
    return ev->xany.window == *(Window *)arg || ev->type == MappingNotify;
}

// Blocks until an event for w arrives and consumes the housekeeping events itself; returns 0 when
// the window is closed or destroyed, 1 with ev filled for everything the modal loop has to handle.
int requester_ereignis(Window w, XEvent *ev)
{
    Display *d = requester_dpy;
    for (;;) {
        XIfEvent(d, ev, fenster_pruefen, (XPointer)&w);
        switch (ev->type) {
        case MappingNotify:
            XRefreshKeyboardMapping(&ev->xmapping);
            continue;
        case MapNotify:
            // without a window manager nobody else gives the dialog the keyboard
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
            continue;
        case ClientMessage:
            if ((Atom)ev->xclient.data.l[0] == XInternAtom(d, "WM_DELETE_WINDOW", False))
                return 0;
            continue;
        case DestroyNotify:
            // destroyed by another client: nothing left to answer but "no"
            if (ev->xdestroywindow.window == w) {
                fenster_zerstoert = w;
                return 0;
            }
            continue;
        case ConfigureNotify:
        case UnmapNotify:
        case ReparentNotify:
        case GravityNotify:
        case CirculateNotify:
            continue;
        default:
            return 1;
        }
    }
}

// Draws the box and a second frame 3 pixels outside it; when not marked both are drawn in farbe
// (callers pass the background to erase the outer frame), when marked in the current foreground.
// The foreground is always reset to reqfogrund.
void doppelbox(int markiert, int, unsigned long farbe, Display *d, Window w, GC gc, int x, int y, int b, int h)
{
    if (!markiert)
        XSetForeground(d, gc, farbe);
    XDrawRectangle(d, w, gc, x, y, b, h);
    XDrawRectangle(d, w, gc, x - 3, y - 3, b + 6, h + 6);
    XSetForeground(d, gc, reqfogrund);
}

// ---- gadget records ----
void gadget2_freigeben(Gadget2 *g)
{
    // zeilen points into puffer, so both go together; for non-list gadgets puffer is null and
    // deleting it does nothing.
    delete[] g->puffer;
    delete[] g->zeilen;
    g->puffer = nullptr;
    g->zeilen = nullptr;
    g->anzahl = 0;
    g->erste = 0;
}

// Copies newline-separated text into a buffer of the gadget's own and splits it in place into
// lines; null or empty text becomes the single line "..". The buffer is at least 8 bytes long.
void fileliste_ins_gadget_kopieren(const char *text, Gadget2 *g)
{
    if (!text || !*text)
        text = "..";
    size_t l = std::strlen(text);
    char *p = new char[l + 1 > 8 ? l + 1 : 8];
    std::memcpy(p, text, l + 1);
    // One line plus one per newline that is not the last character: "a\nb\n" gives 2 lines, "a"
    // and "b", the final newline only ends "b".
    int n = 1;
    for (size_t i = 0; i < l; ++i)
        if (p[i] == '\n' && i + 1 < l)
            ++n;
    char **z = new char *[n];
    int k = 0;
    z[k++] = p;
    for (size_t i = 0; i < l; ++i) {
        if (p[i] == '\n') {
            p[i] = 0;
            if (i + 1 < l)
                z[k++] = p + i + 1;
        }
    }
    // The old buffer is released only after the new one is built, and the list starts again at its
    // first line.
    gadget2_freigeben(g);
    g->puffer = p;
    g->zeilen = z;
    g->anzahl = n;
    g->erste = 0;
}

// Builds the Gadget2 record for a NewGadget, pushes it on kor_gadgetliste and links it back
// through g->gadget2. Row height is 5/4 of the cell height, e.g. 10 pixels for rpy 8.
void machgadget(NewGadget *g, int sichtzeilen)
{
    Gadget2 *r = new Gadget2{};
    r->naechster = kor_gadgetliste;
    kor_gadgetliste = r;
    r->x = g->x;
    r->y = g->y;
    r->breite = g->breite;
    r->hoehe = g->hoehe;
    r->typ = (short)g->typ;
    r->text = g->text;
    r->nummer = (short)g->nummer;
    r->sichtzeilen = (short)sichtzeilen;
    r->zeilenhoehe = (short)(rpy() * 5 / 4);
    if (g->typ == 17) {
        fileliste_ins_gadget_kopieren(g->text, r);
        // The record already holds the old width; widening only the NewGadget lets hit tests in
        // xrequester_start reach the scroll bar column that ngxdrawauswahlbox draws right of the
        // record's width.
        g->breite = (short)(g->breite + (rpx() * 3) / 2);
    } else {
        // Other gadgets get one line pointing at their value, with no buffer of their own.
        r->zeilen = new char *[1]{(char *)g->wert};
        r->anzahl = 1;
    }
    g->gadget2 = r;
}

// ---- scroll bar ----
void Schiebebalken::calc(Gadget2 *g, int *laenge, int *versatz)
{
    // Track is the list height minus two rows for the arrow boxes; knob length is the visible
    // share of the track, at least half a row, and its offset is erste times pixels per line.
    // Example: hoehe 100, rh 10 gives spur 80; 40 lines with 8 visible give a 16 pixel knob; erste
    // 10 at 2 pixels per line puts it 20 pixels down.
    gadget = g;
    int rh = g->zeilenhoehe;
    spur = g->hoehe - 2 * rh;
    if (spur < 1)
        spur = 1;
    halbspur = spur / 2;
    int n = g->anzahl > 0 ? g->anzahl : 1;  // an empty list must not divide by zero
    pixelprozeile = (double)spur / n;
    double l;
    if (g->sichtzeilen < g->anzahl) {
        anteil = (double)g->sichtzeilen / g->anzahl;
        l = spur * anteil;
    } else {
        anteil = 1.0;
        l = spur;
    }
    knopflaenge = (int)(l + 0.5);
    if (knopflaenge < rh / 2)
        knopflaenge = rh / 2;
    int v = (int)(g->erste * pixelprozeile + 0.5);
    knopfoben = g->y + v;
    knopfunten = knopfoben + knopflaenge;
    if (laenge)
        *laenge = knopflaenge;
    if (versatz)
        *versatz = v;
}

// Drag state machine. With zustand 0 the press is anchored, zustand becomes -5 and the unchanged
// top line is returned. Later calls turn the pointer movement into lines, rounded to nearest by
// adding halbspur: spur 80, 40 lines and 5 pixels down give (40 + 200) / 80 = 3 lines. The result
// is clamped to 0..anzahl-sichtzeilen, zero winning when the list is shorter than the view.
int Schiebebalken::ineu(int y)
{
    Gadget2 *g = gadget;
    if (!g)
        return 0;
    if (zustand == 0) {
        bezugy = y;
        zustand = -5;
        greifversatz = y - (int)(g->erste * pixelprozeile + 0.5);
        return g->erste;
    }
    int d = y - bezugy;
    int s = spur > 0 ? spur : 1;
    int neu = d >= 0 ? g->erste + (halbspur + d * g->anzahl) / s : g->erste - (halbspur - d * g->anzahl) / s;
    if (neu > g->anzahl - g->sichtzeilen)
        neu = g->anzahl - g->sichtzeilen;
    if (neu < 0)
        neu = 0;
    // Re-anchoring at the knob position of the new top line plus the grip offset keeps the
    // movement that did not yet make a whole line for the next call.
    bezugy = (int)(neu * pixelprozeile + 0.5) + greifversatz;
    return neu;
}

// ---- drawing ----
static void latin1_kopie(const char *text, std::string &aus, bool blanks)
{
    // Tabs become blanks, optionally two trailing blanks are added, and the text is converted by
    // requ_utf8_latin1 into a buffer one byte longer than the input, then cut at its first NUL.
    std::string t(text ? text : "");
    for (char &c : t)
        if (c == '\t')
            c = ' ';
    if (blanks)
        t += "  ";
    aus.assign(t.size() + 1, 0);
    requ_utf8_latin1(aus.data(), t.c_str(), (int)aus.size());
    aus.resize(std::strlen(aus.c_str()));
}

// Fills the inside of the box with the background, leaving the 1 pixel frame, with at least a 1 by
// 1 area.
static void innen_leeren(Window w, GC gc, const NewGadget *g)
{
    XSetForeground(requester_dpy, gc, reqhigrund);
    XFillRectangle(requester_dpy, w, gc, g->x + 1, g->y + 1, g->breite > 1 ? g->breite - 1 : 1,
                   g->hoehe > 1 ? g->hoehe - 1 : 1);
    XSetForeground(requester_dpy, gc, reqfogrund);
}

// characters of a field that fit its box
static int feld_sichtbar(const NewGadget *g)
{
    // Width minus half a cell margin and the frame, in whole cells: breite 60 with rpx 6 gives (60
    // - 3 - 1) / 6 = 9 characters, never fewer than 1.
    int n = (g->breite - rpx() / 2 - 1) / rpx();
    return n > 0 ? n : 1;
}

// Clears the field and draws its text from the scroll offset verschiebung, clipped to the
// characters that fit, with the baseline 5/4 of a cell below the top.
static void feld_zeichnen(Window w, GC gc, NewGadget *g)
{
    Display *d = requester_dpy;
    gadgetstring &s = gadgetstr[g->nummer];
    innen_leeren(w, gc, g);
    std::string t;
    latin1_kopie(s.puffer + s.verschiebung, t, false);
    int n = minwert((int)t.size(), feld_sichtbar(g));
    XDrawImageString(d, w, gc, g->x + rpx() / 2, g->y + (rpy() * 5) / 4, t.c_str(), n);
    XDrawRectangle(d, w, gc, g->x, g->y, g->breite, g->hoehe);
}

static void text_zeichnen(Window w, GC gc, int x, int y, const char *text)
{
    std::string t;
    latin1_kopie(text, t, false);
    XDrawImageString(requester_dpy, w, gc, x, y, t.c_str(), (int)t.size());
}

// The two extra blanks let the image string overwrite what a longer earlier text left behind.
static void knopf_zeichnen(Window w, GC gc, NewGadget *g, int markiert)
{
    innen_leeren(w, gc, g);
    std::string t;
    latin1_kopie(g->text, t, true);
    XDrawImageString(requester_dpy, w, gc, g->x + rpx() / 2, g->y + (rpy() * 5) / 4, t.c_str(), (int)t.size());
    // the box always shows; only the outer selection frame comes and goes
    doppelbox(markiert, 0, reqhigrund, requester_dpy, w, gc, g->x, g->y, g->breite, g->hoehe);
    // An unmarked doppelbox painted the inner box in the background too, so it is drawn again in
    // the foreground.
    XDrawRectangle(requester_dpy, w, gc, g->x, g->y, g->breite, g->hoehe);
}

// Scroll bar width of 3/2 cells rounded up to even: rpx 6 gives 9, then 10; rpx 8 gives 12.
static int balkenbreite()
{
    int sw = (rpx() * 3) / 2;
    return sw + (sw & 1);
}

// Draws the visible lines from erste, each shortened by textkuerzen to at most
// min(darstellungsbreite, 120), then the list frame, the scroll column right of it, the two arrow
// boxes at its bottom and the knob.
void ngxdrawauswahlbox(Window w, GC gc, NewGadget *g)
{
    Display *d = requester_dpy;
    Gadget2 *l = g->gadget2;
    if (!l)
        return;
    int sw = balkenbreite(), rh = l->zeilenhoehe;
    innen_leeren(w, gc, g);
    for (int r = 0; r < l->sichtzeilen && l->erste + r < l->anzahl; ++r) {
        std::string t;
        latin1_kopie(l->zeilen[l->erste + r], t, false);
        int db = minwert(darstellungsbreite, 120);
        std::string kurz(db + 16 + 1, 0);
        textkuerzen(t.c_str(), kurz.data(), db, 120);
        XDrawImageString(d, w, gc, l->x + rpx() / 4, l->y + rpy() / 3 + rpy() + r * rh, kurz.c_str(),
                         (int)std::strlen(kurz.c_str()));
    }
    int sx = l->x + l->breite;
    XDrawRectangle(d, w, gc, l->x, l->y, l->breite, l->hoehe);
    XDrawRectangle(d, w, gc, sx, l->y, sw, l->hoehe);
    int L = l->y + l->hoehe - rh;
    XDrawRectangle(d, w, gc, sx, L, sw, rh);
    XDrawRectangle(d, w, gc, sx, L - rh, sw, rh);
    // B is half the arrow width and A a quarter row; each triangle repeats its first point to
    // close. With sw 10 and rh 10, B is 3 and A is 2; the upward arrow sits in the upper box, the
    // downward one in the lowest.
    int cx = sx + sw / 2, B = (sw - (sw / 4) * 2 + 1) / 2, A = rh / 4;
    XPoint hoch[4] = {{(short)(cx - B), (short)(L - A)}, {(short)(cx + B), (short)(L - A)},
                      {(short)cx, (short)(L + A - rh)}, {(short)(cx - B), (short)(L - A)}};
    XPoint runter[4] = {{(short)(cx - B), (short)(L + A)}, {(short)(cx + B), (short)(L + A)},
                        {(short)cx, (short)(L - A + rh)}, {(short)(cx - B), (short)(L + A)}};
    XDrawLines(d, w, gc, hoch, 4, CoordModeOrigin);
    XDrawLines(d, w, gc, runter, 4, CoordModeOrigin);
    int kl, kv;
    schiebebalken.calc(l, &kl, &kv);
    // The knob is cut off above the upper arrow box and filled inside its outline only when at
    // least one pixel row remains.
    int oben = l->y + kv, unten = minwert(oben + kl, L - rh);
    if (unten > oben + 1)
        XFillRectangle(d, w, gc, sx + 2, oben + 1, sw - 3, unten - oben - 1);
}

// Draws gadgets von..anzahl-1 by typ: 1 puts the prompt left of the field, ending at its x and
// clamped at 0; 4 puts it promptabstand above; 15 draws only the field; 17 the list; any other typ
// a button, framed when its index is markiert.
void gadgets_anschreiben(Window w, GC gc, int anzahl, int promptabstand, int von, int markiert)
{
    for (int c = von; c < anzahl; ++c) {
        NewGadget *g = &newgadgets[c];
        switch (g->typ) {
        case 1: {
            std::string t;
            latin1_kopie(g->text, t, false);
            text_zeichnen(w, gc, maxwert(g->x - (int)t.size() * rpx(), 0), g->y + (rpy() * 5) / 4, g->text);
            feld_zeichnen(w, gc, g);
            break;
        }
        case 4:
            text_zeichnen(w, gc, g->x + rpx() / 2, g->y - promptabstand - 1 + (rpy() * 5) / 4, g->text);
            feld_zeichnen(w, gc, g);
            break;
        case 15:
            feld_zeichnen(w, gc, g);
            break;
        case 17:
            ngxdrawauswahlbox(w, gc, g);
            break;
        default:
            knopf_zeichnen(w, gc, g, c == markiert);
            break;
        }
    }
}

// Scrolls a list by d lines, clamped to 0..anzahl-sichtzeilen, redraws only on a change and
// returns the lines actually moved: 20 lines, 8 visible, erste 11 and d = 3 give erste 12 and a
// result of 1.
int ngnextmark(Window w, GC gc, NewGadget *g, int d)
{
    Gadget2 *l = g->gadget2;
    int alt = l->erste;
    int neu = minwert(l->erste + d, l->anzahl - l->sichtzeilen);
    if (neu < 0)
        neu = 0;
    l->erste = neu;
    if (neu != alt)
        ngxdrawauswahlbox(w, gc, g);
    return neu - alt;
}

// ---- cursors ----
static void xor_fuellen(Window w, GC gc, int x, int y, int b, int h)
{
    Display *d = requester_dpy;
    XSetFunction(d, gc, GXxor);
    XSetForeground(d, gc, reqhigrund ^ reqfogrund);
    XFillRectangle(d, w, gc, x, y, b, h);
    XSetFunction(d, gc, GXcopy);
    XSetForeground(d, gc, reqfogrund);
}

// text cursor of a string field at index p; scrolls the field so that the
// cursor stays inside the box; returns p kept inside the text
static int textkursor(Window w, GC gc, NewGadget *g, int p)
{
    // Clamps p to 0..strlen, scrolls the field when p left the visible window and redraws it, then
    // inverts the cursor cell. Example: 9 visible cells, offset 0 and p 12 give offset 4, so the
    // cursor sits in the last cell.
    gadgetstring &s = gadgetstr[g->nummer];
    int l = (int)std::strlen(s.puffer);
    if (p < 0)
        p = 0;
    if (p > l)
        p = l;
    int sicht = feld_sichtbar(g);
    int v = s.verschiebung;
    if (p < v)
        v = p;
    if (p - v > sicht - 1)
        v = p - sicht + 1;
    if (v != s.verschiebung) {
        s.inc(v - s.verschiebung);
        feld_zeichnen(w, gc, g);
    }
    int hx = rpx() / 2;
    kursor_x0 = g->x + hx + rpx() * (p - s.verschiebung) - 1;
    xor_fuellen(w, gc, kursor_x0, g->y + 1, rpx() + 1, g->hoehe - 1);
    return p;
}

// Lowest y the selection bar may take: the row of the last visible line, limited to the lines that
// exist after erste. Example: 5 lines, erste 0, 8 visible gives rest 4 and row 4; with at most one
// line from erste, row 1 is used.
static int balken_ymax(Gadget2 *l)
{
    int h3 = rpy() / 3, rh = l->zeilenhoehe;
    int rest = l->anzahl - l->erste - 1;
    int n = minwert(l->sichtzeilen - 1, rest);
    if (rest < 1)
        n = 1;
    if (n < 0)
        n = 0;
    return l->y + h3 + rh * n;
}

static void balken_zeichnen(Window w, GC gc, NewGadget *g)
{
    xor_fuellen(w, gc, g->x + 1, balken_y0, g->gadget2->breite - 2, g->gadget2->zeilenhoehe);
}

// Places and inverts the list selection bar and returns its row within the view, -1 above the
// first. Negative x and y mean "put the bar on row pos" (pos < 0 keeps it); a click in the text
// snaps the bar to the clicked row; a click further right works the scroll bar. A second click
// within 2 pixels of the last one opens that row through ngnextdir.
int eingabekursor(Window w, GC gc, NewGadget *g, int x, int y, int pos)
{
    Gadget2 *l = g->gadget2;
    if (g->typ != 17 || !l)
        return 0;
    int h3 = rpy() / 3, rh = l->zeilenhoehe > 0 ? l->zeilenhoehe : 1;
    int ymax = balken_ymax(l);
    bool doppel = false;
    if (x < 0 && y < 0) {
        if (pos >= 0)
            balken_y0 = minwert(l->y + h3 + pos * rh, ymax);
    } else if (x < l->x + l->breite) {
        doppel = xdopp > 0 && ydopp > 0 && std::abs(x - xdopp) <= 2 && std::abs(y - ydopp) <= 2;
        xdopp = x;
        ydopp = y;
        // Offset of the click inside its row, made non-negative: with 23 pixels below the first
        // row and rh 10, r is 3 and the bar moves 3 pixels up onto the row.
        int r = (y - l->y - h3) % rh;
        if (r < 0)
            r += rh;
        balken_y0 = minwert(y - r, ymax);
    } else {
        int L = l->y + l->hoehe - l->zeilenhoehe;  // lower arrow box
        int maxerste = maxwert(l->anzahl - l->sichtzeilen, 0);
        schiebebalken.calc(l, nullptr, nullptr);
        // Scroll column zones: on the knob or while dragging, ineu follows the pointer; between
        // knob and upper arrow box, one page down; above the knob, one page up; the upper arrow
        // box, one line up; anything lower, one line down.
        if (schiebebalken.zustand == -5 || (y >= schiebebalken.knopfoben && y <= schiebebalken.knopfunten))
            l->erste = schiebebalken.ineu(y);
        else if (y > schiebebalken.knopfunten && y < L - l->zeilenhoehe)
            l->erste = minwert(l->erste + l->sichtzeilen, maxerste);
        else if (y >= l->y && y < schiebebalken.knopfoben)
            l->erste = maxwert(l->erste - l->sichtzeilen, 0);
        else if (y >= L - l->zeilenhoehe && y < L) {
            if (l->erste > 0)
                --l->erste;
        } else if (l->erste < maxerste)
            ++l->erste;
        ymax = balken_ymax(l);
        // After scrolling, the bar is kept within the rows that still exist.
        balken_y0 = minmax(balken_y0, l->y + h3, ymax);
    }
    balken_zeichnen(w, gc, g);
    // The +1 absorbs a bar lying one pixel above its row boundary.
    int row = (balken_y0 - l->y - h3 + 1) / rh;
    if (balken_y0 - l->y - h3 + 1 < 0)
        row = -1;
    if (doppel) {
        xdopp = ydopp = 0;
        ngnextdir(w, gc, g, row, 0);
    }
    return row;
}

// ---- the modal loop ----
static void alles_zeichnen(Window w, GC gc, int anzahl, int promptabstand, int markiert)
{
    gadgets_anschreiben(w, gc, anzahl, promptabstand, 0, markiert);
}

// Runs the modal loop over newgadgets until OK, CANCEL or a close; returns 1 for OK, 0 otherwise.
// The last two gadgets are OK and CANCEL; when flags has bit 0x10 the two before them are
// directory buttons. aktiv is the focused gadget, -1 for none, and c its cursor: a character index
// in a field, a visible row in a list.
int xrequester_start(int anzahl, NewGadget *gadgets, int promptabstand, int, int breite, int hoehe,
                     const char *titel, int flags)
{
    (void)gadgets;  // the gadgets are always newgadgets
    Display *d = requester_dpy;
    int s = DefaultScreen(d);
    reqhigrund = WhitePixel(d, s);
    reqfogrund = BlackPixel(d, s);
    GC gc;
    Window w = requesterfenster(100, 20, breite, hoehe, titel,
                                KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                                    PointerMotionMask | ExposureMask | ResizeRedirectMask,
                                &gc);
    const bool dateimodus = flags & 0x10;
    const int OK = anzahl - 2, CANCEL = anzahl - 1;
    int aktiv = -1, shift = 0, c = 0, ergebnis = -1;
    int zieh_x = 0;
    NewGadget *zieh_liste = nullptr;
    XEvent ev;

    // Draws the cursor of the focused gadget once, after a redraw has erased it, and stores the
    // position clamped by the callee.
    auto kursor_zeigen = [&]() {
        if (aktiv < 0)
            return;
        NewGadget *g = &newgadgets[aktiv];
        int k = get_ngtyp(g->typ);
        if (k == 1)
            c = textkursor(w, gc, g, c);
        else if (k == 17)
            c = neuerdateitext(w, gc, promptabstand, g, c, anzahl, -1, -1);
    };
    // The full redraw without a marked button also wipes the cursor, which is why no XOR hide is
    // needed here.
    auto deaktivieren = [&]() {
        if (aktiv >= 0 && get_ngtyp(newgadgets[aktiv].typ) == 1)
            gadgetstr[newgadgets[aktiv].nummer].inc(-1024);
        aktiv = -1;
        alles_zeichnen(w, gc, anzahl, promptabstand, -1);
    };
    // Wraps the index into 0..anzahl-1, so with 6 gadgets -1 becomes 5 and 6 becomes 0; the cursor
    // starts at 0 in the new gadget.
    auto aktivieren = [&](int neu) {
        if (neu < 0)
            neu += anzahl;
        if (neu >= anzahl)
            neu -= anzahl;
        if (aktiv >= 0 && get_ngtyp(newgadgets[aktiv].typ) == 1)
            gadgetstr[newgadgets[aktiv].nummer].inc(-1024);
        aktiv = neu;
        c = 0;
        alles_zeichnen(w, gc, anzahl, promptabstand, aktiv);
        kursor_zeigen();
    };
    // Passes the whole gadget array to ngnewdir and redraws only when it reports a change.
    auto dirknopf = [&](int i) {
        if (ngnewdir(w, gc, newgadgets, i, 0))
            alles_zeichnen(w, gc, anzahl, promptabstand, aktiv);
    };

    while (ergebnis < 0) {
        if (!requester_ereignis(w, &ev)) {
            ergebnis = 0;  // the window manager's close request counts as CANCEL
            break;
        }
        switch (ev.type) {
        case Expose:
            if (ev.xexpose.count == 0) {
                // Only the last Expose of a series redraws; only a focused typ 16 gadget is drawn
                // with its frame.
                alles_zeichnen(w, gc, anzahl, promptabstand, aktiv >= 0 && newgadgets[aktiv].typ == 16 ? aktiv : -1);
                kursor_zeigen();
            }
            break;
        case ButtonPress: {
            int x = ev.xbutton.x, y = ev.xbutton.y;
            // A press always ends the current focus first, so a click outside every gadget leaves
            // none focused.
            if (aktiv >= 0)
                deaktivieren();
            int i = 0;
            for (; i < anzahl; ++i) {
                NewGadget *g = &newgadgets[i];
                // Hit test strictly inside the box; the first match in array order wins.
                if (g->x < x && x < g->x + g->breite && g->y < y && y < g->y + g->hoehe)
                    break;
            }
            if (i == anzahl)
                break;
            if (i == OK) {
                ergebnis = 1;
            } else if (i == CANCEL) {
                ergebnis = 0;
            } else if (dateimodus && (i == anzahl - 4 || i == anzahl - 3)) {
                dirknopf(i);
            } else {
                NewGadget *g = &newgadgets[i];
                aktiv = i;
                int k = get_ngtyp(g->typ);
                if (k == 1) {
                    gadgetstring &s = gadgetstr[g->nummer];
                    // Cell under the click plus the scroll offset; textkursor clamps it to the
                    // text.
                    int p = s.verschiebung + (x - g->x - rpx() / 2 + rpx() / 2) / rpx();
                    c = textkursor(w, gc, g, p);
                } else if (k == 17) {
                    // Resetting the drag state lets ineu anchor a new drag; zustand -5 afterwards
                    // means the knob was grabbed and MotionNotify must follow it.
                    schiebebalken.zustand = 0;
                    c = eingabekursor(w, gc, g, x, y, -1);
                    if (schiebebalken.zustand == -5) {
                        zieh_x = x;
                        zieh_liste = g;
                    }
                    if (c >= 0 && aktiv >= 0)
                        c = neuerdateitext(w, gc, promptabstand, g, c, anzahl, -1, -1);
                } else {
                    alles_zeichnen(w, gc, anzahl, promptabstand, aktiv);
                }
            }
            break;
        }
        case ButtonRelease:
            // Any release ends a drag.
            schiebebalken.zustand = 0;
            zieh_liste = nullptr;
            break;
        case MotionNotify:
            if (schiebebalken.zustand == -5 && zieh_liste) {
                // The list is moved with the press x, which lies in the scroll column, and the
                // pointer's current y.
                balken_zeichnen(w, gc, zieh_liste);  // hide the bar before it moves
                c = neuerdateitext(w, gc, promptabstand, zieh_liste, -1, anzahl, zieh_x, ev.xmotion.y);
                aktiv = (int)(zieh_liste - newgadgets);
            }
            break;
        case KeyRelease: {
            // Only the unshifted keysym is checked, so either shift key clears the shift state.
            KeySym ks = XLookupKeysym(&ev.xkey, 0);
            if (ks == XK_Shift_L || ks == XK_Shift_R)
                shift = 0;
            break;
        }
        case KeyPress: {
            char puffer[10];
            KeySym ks = 0;
            int n = XLookupString(&ev.xkey, puffer, sizeof puffer, &ks, nullptr);
            // A key yielding exactly one byte counts as a character, anything else as -1 with only
            // the keysym.
            int zeichen = n == 1 ? (unsigned char)puffer[0] : -1;
            // ISO_Left_Tab is taken as a Tab that moves backwards.
            if (ks == XK_ISO_Left_Tab) {
                zeichen = 9;
                shift = 1;
            }
            if (ks == XK_BackSpace) {
                // this keyboard sends its own BackSpace: from now on 8 deletes left
                schlechte_tastatur(ks);
                // DELL and DELR are globals, so the changed mapping outlasts this requester.
                DELL = 8;
                DELR = 127;
            }
            unsigned low = (unsigned)(ks & 0xff);
            // With no character, keysym low bytes 0xe1 and 0xe2 only set shift.
            if (zeichen < 0 && (low == 0xe1 || low == 0xe2)) {
                shift = 1;
                break;
            }
            if (aktiv < 0) {
                // With no focus, Tab focuses the first gadget, or the last when shift is set.
                if (zeichen == 9)
                    aktivieren(shift ? anzahl - 1 : 0);
                break;
            }
            NewGadget *g = &newgadgets[aktiv];
            int art = get_ngtyp(g->typ);
            if (zeichen == 9) {
                aktivieren(shift ? aktiv - 1 : aktiv + 1);
                break;
            }
            if (zeichen < 0 && (low == 0xe3 || low == 0xe5))
                break;
            if (art == 1) {
                gadgetstring &s = gadgetstr[g->nummer];
                // Limit from feldgrenze, 80 when unset.
                int grenze = feldgrenze[g->nummer] > 0 ? feldgrenze[g->nummer] : 80;
                int l = (int)std::strlen(s.puffer);
                if (zeichen == DELL) {
                    // Deletes only when a character lies left of the cursor; the cursor still
                    // steps left when it can.
                    if (c - 1 >= 0 && c - 1 < l)
                        zeicheninsert(DELL, c, s.puffer, grenze);
                    if (c > 0)
                        --c;
                } else if (zeichen == DELR || (zeichen < 0 && ks == XK_Select)) {
                    zeicheninsert(DELR, c, s.puffer, grenze);
                } else if (zeichen >= 32) {
                    // a full field takes no more characters rather than losing its last ones
                    if (l < grenze && c < grenze) {
                        zeicheninsert(zeichen, c, s.puffer, grenze);
                        ++c;
                    }
                } else if (zeichen >= 0) {
                    // Return or any other control character ends the editing
                    deaktivieren();
                    if (dateimodus) {
                        ngnewpath(newgadgets);
                        alles_zeichnen(w, gc, anzahl, promptabstand, -1);
                    }
                    break;
                } else if (low == 0x51) {
                    if (c > 0)
                        --c;
                } else if (low == 0x53) {
                    ++c;
                } else if (low != 0x52 && low != 0x54) {
                    std::printf("unbekannter TastenCode key=0x%02lX\n", (unsigned long)ks);
                }
                // Redrawing the field wipes the old inverted cell, so the cursor is drawn again
                // afterwards.
                feld_zeichnen(w, gc, g);
                c = textkursor(w, gc, g, c);
            } else if (art == 17) {
                Gadget2 *l = g->gadget2;
                balken_zeichnen(w, gc, g);  // hide the bar
                // Return opens the row under the bar through ngnextdir; a nonzero result restarts
                // at row 0, zero drops the focus and leaves the list.
                if (zeichen == 13) {
                    if (ngnextdir(w, gc, g, c, 0)) {
                        c = 0;
                        alles_zeichnen(w, gc, anzahl, promptabstand, -1);
                    } else {
                        aktiv = -1;
                        alles_zeichnen(w, gc, anzahl, promptabstand, -1);
                        break;
                    }
                } else if (zeichen < 0 && low == 0x51) {
                    if (ngnewdir(w, gc, g, 0, 'P')) {
                        c = 0;
                        alles_zeichnen(w, gc, anzahl, promptabstand, -1);
                    }
                } else if (zeichen < 0 && low == 0x53) {
                    if (ngnextdir(w, gc, g, c, 0)) {
                        c = 0;
                        alles_zeichnen(w, gc, anzahl, promptabstand, -1);
                    }
                } else if (zeichen < 0 && low == 0x52) {
                    // Moving above the first visible row scrolls the list instead.
                    if (c > 0)
                        --c;
                    else
                        ngnextmark(w, gc, g, -1);
                } else if (zeichen < 0 && low == 0x54) {
                    // Moving below the last visible row scrolls the list instead.
                    if (c >= l->sichtzeilen - 1)
                        ngnextmark(w, gc, g, 1);
                    else
                        ++c;
                } else if (zeichen < 0) {
                    std::printf("unbekannter TastenCode key=0x%02lX\n", (unsigned long)ks);
                }
                c = neuerdateitext(w, gc, promptabstand, g, c, anzahl, -1, -1);
            } else {
                // Return on a button acts like a click on it; a button that does not end the loop
                // loses its focus.
                if (zeichen == 13) {
                    if (aktiv == OK)
                        ergebnis = 1;
                    else if (aktiv == CANCEL)
                        ergebnis = 0;
                    else if (dateimodus && (aktiv == anzahl - 4 || aktiv == anzahl - 3))
                        dirknopf(aktiv);
                    if (ergebnis < 0)
                        deaktivieren();
                } else if (zeichen < 0 && low != 0x51 && low != 0x52 && low != 0x53 && low != 0x54) {
                    std::printf("unbekannter TastenCode key=0x%02lX\n", (unsigned long)ks);
                }
            }
            break;
        }
        case ResizeRequest:
            // ResizeRedirectMask makes the server pass resize requests to this client instead of
            // carrying them out, so ignoring them keeps the window size.
            if (debug)
                std::printf("ResizeRequest: Fenstergroesse geaendert\n");
            break;
        case PropertyNotify:
            std::printf("PropertyNotify: Fenstergroesse geaendert ?\n");
            break;
        case KeymapNotify:
        case NoExpose:
        case GraphicsExpose:
        case FocusIn:
        case FocusOut:
            break;
        default:
            std::printf("unknown event.type=0x%X\n", ev.type);
            break;
        }
    }
    // The window is closed on every exit path, including a close by the window manager.
    requesterfenster_schliessen(w, gc);
    std::fflush(stdout);
    return ergebnis;
}

// ---- the form requester ----
void wert_anzeigen(const char *format, const void *wert, char *ziel, int n)
{
    // The argument type is chosen by letter in the format: any 's' passes a string, else any 'd'
    // an int, else a double, so "%8.3f" reads a double.
    if (std::strchr(format, 's'))
        std::snprintf(ziel, n, format, (const char *)wert);
    else if (std::strchr(format, 'd'))
        std::snprintf(ziel, n, format, *(const int *)wert);
    else
        std::snprintf(ziel, n, format, *(const double *)wert);
}

// The read format without white space at its ends: "%d\n" is "%d".
static bool format_ist(const char *leseformat, const char *kern)
{
    while (std::isspace(static_cast<unsigned char>(*leseformat)))
        ++leseformat;
    size_t n = std::strlen(kern);
    if (std::strncmp(leseformat, kern, n) != 0)
        return false;
    for (const char *p = leseformat + n; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

// Only blanks (or nothing) from p on.
static bool nur_leerraum(const char *p)
{
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return *p == '\0';
}

int wert_lesen(const char *leseformat, const char *text, void *wert)
{
    // "%s" copies the whole text, blanks included, so the target must hold as much as the field
    // buffer.
    if (std::strncmp(leseformat, "%s", 2) == 0) {
        std::strcpy((char *)wert, text);
        return 1;
    }
    // A number field takes its text only when the whole text is one number
    // that fits the value: "12abc" is not 12 and "4294967308" does not wrap.
    if (format_ist(leseformat, "%d")) {
        char *ende;
        errno = 0;
        // Leading white space is skipped by strtol and trailing white space by nur_leerraum, so "
        // 42 " gives 42.
        long v = std::strtol(text, &ende, 10);
        if (ende == text || !nur_leerraum(ende) || errno == ERANGE || v < INT_MIN || v > INT_MAX)
            return 0;
        *(int *)wert = (int)v;
        return 1;
    }
    if (format_ist(leseformat, "%lf")) {
        char *ende;
        errno = 0;
        double v = std::strtod(text, &ende);
        // ERANGE with a result of magnitude at most 1 is an underflow and is accepted; overflow is
        // rejected.
        if (ende == text || !nur_leerraum(ende) || (errno == ERANGE && std::fabs(v) > 1.0))
            return 0;
        *(double *)wert = v;
        return 1;
    }
    // Any other format falls back to sscanf and counts one converted item as success.
    return std::sscanf(text, leseformat, wert) == 1;
}

// Number of fields whose text was rejected by the last requester_input that reached its requester.
static int eingabefehler_anzahl = 0;

int requester_eingabefehler() { return eingabefehler_anzahl; }

// Lays out m prompt fields of typ 4 left to right, starting a new row after each field whose read
// format ends in a newline, then adds OK and CANCEL at m and m+1 and returns m+2 with the window
// size.
int formular_aufbauen(const Formularfeld *felder, int m, int rpx, int rpy, int *b, int *h)
{
    // Field height is 3/2 cells, raised by one when its excess over a cell is odd: rpy 8 gives 12,
    // rpy 7 gives 10, then 11.
    int hh = (rpy * 3) / 2;
    if ((hh - rpy) % 2)
        ++hh;
    int schritt = hh + 2 * rpy;
    int x = 12, y = 2 * rpy, weiteste = 188;
    for (int k = 0; k < m; ++k) {
        NewGadget &g = newgadgets[k];
        gadgetstring &s = gadgetstr[k];
        g = NewGadget{};
        g.x = (short)x;
        g.y = (short)y;
        g.text = felder[k].prompt;
        g.nummer = (unsigned short)k;
        g.typ = 4;
        g.wert = felder[k].wert;
        wert_anzeigen(felder[k].anzeigeformat, felder[k].wert, s.puffer, sizeof s.puffer);
        s.verschiebung = 0;
        s.sichtanfang = s.puffer;
        int lt = (int)std::strlen(s.puffer);
        int L = maxwert((int)std::strlen(felder[k].prompt), lt);
        s.sichtbreite = L;
        // a preset longer than the usual 80 characters stays whole while editing
        feldgrenze[k] = minwert(maxwert(80, lt), (int)sizeof s.puffer - 1);
        // Width fits the longer of prompt and preset plus one cell, at least 5 cells: 10
        // characters at rpx 6 give 66 pixels.
        int bw = maxwert((L + 1) * rpx, 5 * rpx);
        g.breite = (short)bw;
        g.hoehe = (short)hh;
        weiteste = maxwert(weiteste, x + bw);
        size_t fl = std::strlen(felder[k].leseformat);
        if (fl && felder[k].leseformat[fl - 1] == '\n') {
            y += schritt;
            x = 12;
        } else {
            x += bw + 12;
        }
    }
    // Right margin after the widest row, or 200 for an empty form.
    int W = m > 0 ? weiteste + 12 : 200;
    int yb = y + schritt;
    NewGadget &ok = newgadgets[m];
    NewGadget &ab = newgadgets[m + 1];
    ok = NewGadget{};
    ab = NewGadget{};
    // The two buttons of 9 cells split the spare width into thirds: W 200 and rpx 6 leave 92, so
    // OK starts at 30 and CANCEL at 114.
    ok.x = (short)((W - 18 * rpx) / 3);
    ab.x = (short)(9 * rpx + 2 * ((W - 18 * rpx) / 3));
    ok.y = ab.y = (short)yb;
    ok.breite = ab.breite = (short)(9 * rpx);
    ok.hoehe = ab.hoehe = (short)hh;
    ok.text = "   OK";
    ab.text = " CANCEL";
    ok.typ = ab.typ = 16;
    ok.nummer = (unsigned short)m;
    ab.nummer = (unsigned short)(m + 1);
    *b = W;
    *h = maxwert(yb + schritt, 100);
    return m + 2;
}

// Takes n groups of four variadic arguments: prompt, display format, read format and value
// pointer. n is clamped to 0..MAXFELDER and further groups are never read. Returns 1 for OK and 0
// otherwise; values change only on OK.
int requester_input(int n, ...)
{
    Formularfeld felder[MAXFELDER];
    int m = minwert(maxwert(n, 0), MAXFELDER);
    va_list ap;
    va_start(ap, n);
    for (int k = 0; k < m; ++k) {
        felder[k].prompt = va_arg(ap, const char *);
        felder[k].anzeigeformat = va_arg(ap, const char *);
        felder[k].leseformat = va_arg(ap, const char *);
        felder[k].wert = va_arg(ap, void *);
    }
    va_end(ap);
    if (!requester_font_anfordern() || !requester_dpy)
        return 0;
    // Same height formula as formular_aufbauen, passed as the distance of each prompt above its
    // field.
    int hh = (rpy() * 3) / 2;
    if ((hh - rpy()) % 2)
        ++hh;
    int b, h;
    int anzahl = formular_aufbauen(felder, m, rpx(), rpy(), &b, &h);
    // Flags 1 leave out bit 0x10, so the last gadgets are only OK and CANCEL and no directory
    // handling takes place.
    int r = xrequester_start(anzahl, newgadgets, hh, 2 * rpy(), b, h, "Input-Requester", 1);
    eingabefehler_anzahl = 0;
    if (r == 1)
        for (int k = 0; k < m; ++k)
            if (!wert_lesen(felder[k].leseformat, gadgetstr[k].puffer, felder[k].wert)) {
                // the value stays as it was; the caller learns it from requester_eingabefehler()
                std::printf("Eingabefehler: %s: \"%s\" ist keine Zahl im Wertebereich\n", felder[k].prompt,
                            gadgetstr[k].puffer);
                ++eingabefehler_anzahl;
            }
    std::fflush(stdout);
    return r;
}
