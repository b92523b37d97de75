// Marks in the open pull-down and submenu, the choosing rule shared by the
// pointer and the keyboard, and the keyboard navigator klappr.
#include "menue_tastatur.h"
#include "ereignisse_intern.h"
#include "intern.h"
#include "menue_intern.h"

#include <algorithm>

// The one keyboard navigator of the menus. menu_waehlen clears its aktiv flag after every choice,
// whether the choice came from the pointer or the keyboard.
Menuaufklapper klappr;

// -- mark state of the pull-downs and of the submenus --
static int klapp = -1, markiert = -1; // column and row of the mark (-1 none)
// Frame of the current pull-down mark. It is kept so that menu_markierung_zeichnen can draw it
// again, and so that the next mark can erase it with the same rectangle.
static int m_x1, m_y1, m_br, m_ho;
static int sub_markiert = -1, subnr = -1; // submenu row and entry carrying the mark
// Same frame for the submenu mark. subnr records which submenu window holds it, so it can still be
// erased after menu.suboffen has changed.
static int s_x1, s_y1, s_br, s_ho;

// Every function here returns early unless the bar text exists and there is at least one column,
// so the per-column arrays are only read in that state.
static bool gebaut() { return menu.leistentext && menu.spalten > 0; }

// Only forgets the indices and draws nothing; with nur_submenu set, the pull-down mark is kept.
void menu_markierungen_vergessen(bool nur_submenu)
{
    if (!nur_submenu)
        klapp = markiert = -1;
    sub_markiert = subnr = -1;
}

// Redraws a mark only when w is the window that carries it. markiert must be above 0 because row 0
// is the caption strip, which is never framed.
void menu_markierung_zeichnen(Window w)
{
    if (!gebaut())
        return;
    if (klapp >= 0 && markiert > 0 && klapp < menu.spalten && menu.klappfenster[klapp] == w)
        menu_rahmen(w, m_x1, m_y1, m_br, m_ho, true);
    if (sub_markiert >= 0 && subnr >= 0 && subnr < menu.plaetze && menu.sub[subnr] &&
        menu.sub[subnr]->fenster == w)
        menu_rahmen(w, s_x1, s_y1, s_br, s_ho, true);
}

// first submenu row whose band reaches down to dy, or -1
static int subzeile(const _xsubmenu &s, int dy)
{
    // Rows are scanned top-down, and a row's band ends a quarter character height below its text
    // baseline. Example: texty {10, 22} and pixprobuchst_y 8 give band ends 12 and 24, so dy 15
    // gives row 1 and dy 30 gives -1.
    for (int i = 0; i < s.ntext; ++i)
        if (s.texty[i] + pixprobuchst_y / 4 >= dy)
            return i;
    return -1;
}

// Coordinates are made relative to the submenu window, and half a line spacing above its top still
// counts. A pointer left of the window (dx < 0) yields -1 only when it is level with row 0, on the
// parent entry. -2 also covers a bad index.
int subreihe_ermitteln(int index, int x, int y)
{
    if (!gebaut() || index < 0 || index >= menu.plaetze || !menu.sub[index])
        return -2;
    const _xsubmenu &s = *menu.sub[index];
    int dx = x - s.fensterx, dy = y - s.fenstery;
    if (dx <= s.fensterbreite && dy >= -(zeilenabstand / 2)) {
        int i = subzeile(s, dy);
        if (i >= 0) {
            if (dx >= 0)
                return i;
            if (i == 0)
                return -1;
        }
    }
    return -2;
}

// Opening sets menu.suboffen before mapping. Closing unmaps, repairs what lay under the window and
// syncs before clearing suboffen and the submenu mark. Without a display or window, only the state
// changes.
void submenu_klappen(unsigned long w, int index)
{
    Display *d = korgraf_dpy;
    if (index >= 0) {
        menu.suboffen = index;
        if (d && w) {
            XSync(d, False);
            XMapWindow(d, w);
        }
    } else {
        if (d && w) {
            XUnmapWindow(d, w);
            unter_menuefenster_ausbessern(w);
            XSync(d, False);
        }
        menu.suboffen = index;
        sub_markiert = subnr = -1;
    }
}

void submenu_markieren(int zeile)
{
    if (!gebaut())
        return;
    // Erase the old frame first, except when the same row of the same submenu is asked for again,
    // which returns without drawing.
    if (sub_markiert >= 0) {
        if (sub_markiert == zeile && subnr == menu.suboffen)
            return;
        if (subnr >= 0 && subnr < menu.plaetze && menu.sub[subnr])
            menu_rahmen(menu.sub[subnr]->fenster, s_x1, s_y1, s_br, s_ho, false);
        sub_markiert = -1;
    }
    if (zeile < 0)
        return;
    subnr = menu.suboffen;
    if (subnr < 0 || subnr >= menu.plaetze || !menu.sub[subnr]) {
        sub_markiert = -1;
        return;
    }
    const _xsubmenu &s = *menu.sub[subnr];
    // The frame is inset 2 pixels on each side. Example: zeile 2 and zeilenabstand 14 give top 30
    // and height 10.
    s_x1 = 2;
    s_y1 = zeile * zeilenabstand + 2;
    s_br = s.fensterbreite - 4;
    s_ho = zeilenabstand - 4;
    menu_rahmen(s.fenster, s_x1, s_y1, s_br, s_ho, true);
    sub_markiert = zeile;
}

// row of column c under (x, y): 0 = caption strip, -1 = outside
static int zeile_in_spalte(int c, int x, int y)
{
    // Entries are stored row-major with menu.spalten per row, so row r of column c is at r *
    // spalten + c. The band rule is the same as in subzeile, measured from menu.klappy.
    int dx = x - menu.spaltenx[c];
    if (dx < 0 || dx > menu.klappbreite[c])
        return -1;
    for (int r = 0; r < menu.eintraege[c]; ++r)
        if (menu.texty[r * menu.spalten + c] + pixprobuchst_y / 4 >= y - menu.klappy)
            return r;
    return -1;
}

void menu_markieren(int x, int y)
{
    if (!gebaut() || menu.offen < 0)
        return;
    const int n = menu.spalten, za = zeilenabstand;
    // With a submenu open, a row of it gets the mark. The parent entry (-1) only drops the submenu
    // mark and keeps the submenu open. Anywhere else closes it, and the pull-down is handled
    // below.
    if (menu.suboffen >= 0) {
        int s = menu.suboffen;
        int zeile = subreihe_ermitteln(s, x, y);
        if (zeile >= 0) {
            submenu_markieren(zeile);
            return;
        }
        if (zeile == -1) {
            submenu_markieren(-1);
            return;
        }
        if (s < menu.plaetze && menu.sub[s])
            submenu_klappen(menu.sub[s]->fenster, -1);
        menu.suboffen = -1;
    }
    const int c = menu.offen;
    int r = zeile_in_spalte(c, x, y);
    // Caption strip or outside: erase the old mark but still record the open column in klapp.
    if (r <= 0) {
        if (klapp == c && markiert > 0)
            menu_rahmen(menu.klappfenster[c], m_x1, m_y1, m_br, m_ho, false);
        klapp = c;
        markiert = -1;
        return;
    }
    if (klapp == c && markiert == r)
        return;
    if (klapp == c && markiert > 0)
        menu_rahmen(menu.klappfenster[c], m_x1, m_y1, m_br, m_ho, false);
    klapp = c;
    const int i = c + r * n;
    m_x1 = 2;
    // The frame top is four fifths of a line above the baseline. Example: zeilenabstand 15 and
    // texty 40 give top 30 and height 11.
    m_y1 = menu.texty[i] - (za * 4) / 5 + 2;
    m_br = menu.klappbreite[c] - 4;
    m_ho = za - 4;
    menu_rahmen(menu.klappfenster[c], m_x1, m_y1, m_br, m_ho, true);
    markiert = r;
    // Marking an entry that owns a submenu opens that submenu at once.
    if (menu.sub[i])
        submenu_klappen(menu.sub[i]->fenster, i);
}

// The open submenu is tested first, with the same bounds as subreihe_ermitteln, but a pointer on
// the parent entry chooses nothing. Submenu ids are s + 1 + row * 65536, so submenu 3 row 2 gives
// 131076. Pull-down ids are ~(r * n + c), so r 2, n 5, c 1 gives -12.
int menu_waehlen(int x, int y)
{
    Menufunk funk = nullptr;
    long id = 0;
    bool gewaehlt = false;
    if (gebaut() && menu.suboffen >= 0 && menu.suboffen < menu.plaetze && menu.sub[menu.suboffen]) {
        const int s = menu.suboffen;
        const _xsubmenu &su = *menu.sub[s];
        int dx = x - su.fensterx, dy = y - su.fenstery;
        int j = subzeile(su, dy);
        if (!(dx > su.fensterbreite || dy < -(zeilenabstand / 2) || j < 0 || dx < 0)) {
            gewaehlt = true;
            funk = su.funk[j];
            id = s + 1 + static_cast<long>(j) * 65536;
        }
    } else if (gebaut() && menu.offen >= 0) {
        const int c = menu.offen, n = menu.spalten;
        int r = menu.eintraege[c] > 0 ? zeile_in_spalte(c, x, y) : -1;
        if (r >= 0) {
            gewaehlt = true;
            if (r >= 1) {
                funk = menu_funkfeld[r * n + c];
                id = ~static_cast<long>(r * n + c);
            }
        }
    }
    // Menus are closed and navigation ends before the handler runs. The caption strip (r 0) counts
    // as a hit but has no handler, so 0 is returned.
    menu_klappen(-1, -1);
    klappr.aktiv = 0;
    if (gewaehlt && funk) {
        funk(id);
        return 1;
    }
    return 0;
}

// -- keyboard navigator --

void Menuaufklapper::schliessen()
{
    aktiv = 0;
    x = y = -1;
    menu_klappen(-1, -1);
}

// A second call closes the menus. The virtual pointer starts half a line down in the bar, one
// pixel inside the first column, and menu_klappen opens that column.
void Menuaufklapper::einaus()
{
    if (aktiv) {
        schliessen();
        return;
    }
    if (!gebaut())
        return;
    aktiv = 1;
    y = zeilenabstand / 2;
    x = menu.spaltenx[0] + 1;
    menu_klappen(x, y);
}

void Menuaufklapper::setxy(int nx, int ny)
{
    x = nx;
    y = ny;
    if (!gebaut() || menu.offen < 0)
        return;
    // A y inside the bar goes through menu_klappen first, so the column under x opens before the
    // mark is set.
    if (y >= zeilenabstand) {
        menu_markieren(x, y);
    } else {
        menu_klappen(x, y);
        menu_markieren(x, y);
    }
}

void Menuaufklapper::gehe(int nx, int ny)
{
    x = nx;
    y = ny;
    // The point is stored even when nothing is open, but then no menu moves.
    if (menu.offen >= 0) {
        if (y < zeilenabstand)
            menu_klappen(x, y);
        menu_markieren(x, y);
    }
}

void Menuaufklapper::auswahl()
{
    menu_waehlen(x, y);
    aktiv = 0;
}

int Menuaufklapper::key(unsigned long keysym)
{
    static int ymin = -1; // smallest virtual y: inside the bar
    static int subj = 0;  // > 0 while the virtual pointer is in a submenu
    switch (keysym) {
    // Any other key returns 0 so that the caller can use it.
    case 0xff0d: case 0xff8d: case 0xff52: case 0xff54: case 0xff53: case 0xff51:
        break;
    default:
        return 0;
    }
    if (ymin < 0)
        ymin = zeilenabstand / 2;
    if (!gebaut() || menu.offen < 0) {
        // nothing open to move in: the key only ends the navigation
        subj = 0;
        schliessen();
        return 1;
    }
    const int za = zeilenabstand, n = menu.spalten;
    const int c = menu.offen;
    if (menu.suboffen < 0)
        subj = 0;
    switch (keysym) {
    case 0xff0d: // Return
    case 0xff8d: // keypad Enter
        subj = 0;
        auswahl();
        break;
    case 0xff52: // Up
        // Up clamps to ymin, so the pointer stops in the bar.
        gehe(x, std::max(y - za, ymin));
        break;
    case 0xff54: // Down
        if (subj > 0) {
            int s = menu.suboffen;
            // On the parent entry (-1), Down leaves the submenu: back left by the column width and
            // one row down. Otherwise it moves only when the next row still lies in the submenu.
            if (subreihe_ermitteln(s, x, y) == -1) {
                subj = 0;
                gehe(x - menu.klappbreite[c], y + za);
            } else if (subreihe_ermitteln(s, x, y + za) >= 0) {
                gehe(x, y + za);
            }
        } else {
            int y2 = y + za;
            // In the pull-down, Down moves freely while the target is the first row under the bar;
            // otherwise only when reihe_ermitteln gives an entry row of 1 or more.
            if (y2 < 2 * za || reihe_ermitteln(c, x, y2) >= 1)
                gehe(x, y2);
        }
        break;
    case 0xff53: // Right
        if (menu.suboffen >= 0) {
            // Right enters an open submenu once, by moving one column width to the right; subj
            // keeps a second Right from moving further.
            if (subj == 0) {
                ++subj;
                gehe(x + menu.klappbreite[c], y);
            }
        } else if (c + 1 < n) {
            // Columns change through the bar because gehe calls menu_klappen only for y above
            // zeilenabstand. The pointer goes up to y 1, across to the next column, then down to
            // the old y.
            int alt_y = y;
            gehe(x, 1);
            gehe(menu.spaltenx[c + 1] + 1, 1);
            gehe(menu.spaltenx[c + 1] + 1, alt_y);
        }
        break;
    case 0xff51: // Left
        if (subj > 0) {
            // Left from a submenu moves back by the column width.
            gehe(x - menu.klappbreite[c], y);
            subj = 0;
        } else if (c > 0) {
            // Same three steps as for Right, towards the previous column.
            int alt_y = y;
            gehe(x, 1);
            gehe(menu.spaltenx[c - 1] + 1, 1);
            gehe(menu.spaltenx[c - 1] + 1, alt_y);
        }
        break;
    }
    return 1;
}
