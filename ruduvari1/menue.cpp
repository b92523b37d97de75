// Menu bar: the declaration tables filled by setmenu/setsubmenu, the layout
// and the X windows of bar, pull-downs and submenus, entry drawing with the
// markup codes, opening of columns, hit tests and access by id.
#include "menue_intern.h"
#include "ereignisse_intern.h"
#include "menue_tastatur.h"
#include "intern.h"

#include <X11/Xutil.h>
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

// -- declaration tables --
const char *menu_textfeld[MENU_PLAETZE];
// Handlers of pull-down entries, indexed by logical index: the slot number counted without submenu
// rows, so the caption row takes 0 to columns-1 and the first normal row follows directly.
Menufunk menu_funkfeld[MENU_PLAETZE];
// Handlers of submenu rows, packed row after row with menu_anzahl cells each, in declaration
// order.
Menufunk menu_sub_funkfeld[MENU_PLAETZE];
// 1 for each table slot written by setsubmenu, 0 for captions and normal rows; the layout uses it
// to tell the two apart.
int menu_istsub[MENU_PLAETZE];
// Number of submenu rows in each group; a group is one unbroken run of setsubmenu calls.
int menu_sub_ifu[MENU_PLAETZE];
int menu_anzahl = 0; // columns; 0 = no menu declared
int menu_i = 0;      // slots used (header included)
int menu_isub = 0;   // slots used by submenu rows
int menu_k = 0;      // current group of submenu rows
int menu_debug = 0;

// -- built menu --
_xmenu menu;
// Size of the bar window: the main window's width, and one and a half character heights.
int menu0_breite = 0, menu0_hoehe = 0;
// Foreground (black) and background (white) pixel values of the default screen, set by
// menu_setzen.
unsigned long fogrund = 0, higrund = 0;

// the key of a shortcut text "%A<c>...": toupper(c), or 0
static int kurztaste(const char *text)
{
    // A text shorter than three characters or without the "%A" prefix gives no key; for example
    // "%As Save" gives 'S'.
    if (!text || text[0] != '%' || text[1] != 'A' || text[2] == 0)
        return 0;
    return std::toupper(static_cast<unsigned char>(text[2]));
}

static bool passt_nicht(int n)
{
    // Each row writes menu_anzahl slots whatever n is, so once the header exists, room for a full
    // row is checked as well as room for n cells.
    if (menu_i + n > MENU_PLAETZE || (menu_i > 0 && menu_i + menu_anzahl > MENU_PLAETZE)) {
        std::printf("maximale Menu-Anzahl ueberschritten\n");
        return true;
    }
    return false;
}

// reads n texts and n handlers of one row; surplus cells beyond the column
// count are read and dropped
static void zeile_lesen(int n, va_list &ap, const char **texte, Menufunk *funk)
{
    // All n texts come before all n handlers in the argument list, so both loops must read every
    // cell even when n exceeds the column count, or handlers would be taken from text arguments.
    for (int k = 0; k < n; ++k) {
        const char *t = va_arg(ap, const char *);
        // Cells beyond n keep the null text and null handler the caller zeroed, so a short row
        // leaves its last columns empty.
        if (k < menu_anzahl)
            texte[k] = t;
    }
    for (int k = 0; k < n; ++k) {
        Menufunk f = va_arg(ap, Menufunk);
        if (k < menu_anzahl)
            funk[k] = f;
    }
}

void setmenu(int n, ...)
{
    // Restarting at slot 0 makes the first nested call the header with the one column "File", and
    // the second a row holding "Exit".
    if (n == -1) {
        menu_i = 0;
        setmenu(1, "File");
        setmenu(1, "Exit", static_cast<Menufunk>(automenu_exit));
        return;
    }
    if (n <= 0) {
        // So n = 0 switches tracing off and n = -3 sets level 3.
        menu_debug = -n;
        std::printf("XMENU: menu_debug=%d\n", menu_debug);
        return;
    }
    if (passt_nicht(n))
        return;
    va_list ap;
    va_start(ap, n);
    // The first call declares the captions and starts a new declaration; the submenu counters and
    // flags of an earlier menu are cleared.
    if (menu_i == 0) { // header
        menu_anzahl = n;
        menu_isub = 0;
        menu_k = 0;
        std::fill(std::begin(menu_sub_ifu), std::end(menu_sub_ifu), 0);
        std::fill(std::begin(menu_istsub), std::end(menu_istsub), 0);
        for (int k = 0; k < n; ++k)
            menu_textfeld[k] = va_arg(ap, const char *);
        menu_i = n;
        va_end(ap);
        return;
    }
    const char *texte[MENU_PLAETZE] = {};
    Menufunk funk[MENU_PLAETZE] = {};
    zeile_lesen(n, ap, texte, funk);
    va_end(ap);
    // Example with 3 columns: after the header (3 slots), one row (3) and one submenu row (3),
    // menu_i is 9 and menu_isub 3, so the next row starts at logical index 6, which is row 2 of
    // the built menu.
    int L = menu_i - menu_isub; // logical index of the row's first cell
    for (int k = 0; k < menu_anzahl; ++k) {
        menu_textfeld[menu_i + k] = texte[k];
        menu_istsub[menu_i + k] = 0;
        menu_funkfeld[L + k] = funk[k];
        // The key goes to amigatast with the id the handler will get, ~(logical index).
        if (int taste = kurztaste(texte[k]))
            amigatast.put(taste, funk[k], ~static_cast<long>(L + k));
    }
    menu_i += menu_anzahl;
    // A row that follows a group of submenu rows starts a new group, so the next setsubmenu calls
    // count in a fresh menu_sub_ifu entry; a row with no submenus after it leaves the group index
    // where it is.
    if (menu_sub_ifu[menu_k] != 0)
        ++menu_k;
}

void setsubmenu(int n, ...)
{
    // Submenu rows need the column count of the header; without a header, or with n <= 0, the call
    // is ignored.
    if (menu_anzahl <= 0 || n <= 0)
        return;
    if (passt_nicht(n))
        return;
    va_list ap;
    va_start(ap, n);
    const char *texte[MENU_PLAETZE] = {};
    Menufunk funk[MENU_PLAETZE] = {};
    zeile_lesen(n, ap, texte, funk);
    va_end(ap);
    // Counts this row into the group that the next normal setmenu row closes.
    menu_sub_ifu[menu_k] += 1;
    for (int j = 0; j < menu_anzahl; ++j) {
        menu_textfeld[menu_i + j] = texte[j];
        menu_istsub[menu_i + j] = 1;
        // Submenu handlers go to the packed table at menu_isub, not to a logical index, since
        // submenu rows take no logical slot.
        menu_sub_funkfeld[menu_isub + j] = funk[j];
        // Submenu keys are passed with id 0.
        if (int taste = kurztaste(texte[j]))
            amigatast.put(taste, funk[j], 0);
    }
    menu_i += menu_anzahl;
    menu_isub += menu_anzahl;
}

void menu_reset()
{
    // Empties amigatast and zeroes the counters; menu_istsub and menu_sub_ifu keep their contents
    // until the next header call clears them.
    amigatast.leeren();
    menu_k = menu_isub = menu_i = menu_anzahl = 0;
    menubalkenhoehe = 0;
}

int menuvorhanden() { return menu_anzahl > 0 ? 1 : 0; }

// One line spacing plus two pixels.
int get_menuleistenhoehe() { return zeilenabstand + 2; }

// " text ", or null for a null text
static Menutext dublikat(const char *text)
{
    // The result owns its own string, and the added blanks give each entry one character of margin
    // on both sides.
    if (!text)
        return nullptr;
    return std::make_unique<std::string>(std::string(" ") + text + " ");
}

void straddblank(char *ziel, const char *text)
{
    // With ziel "ab" and text "cd" the result is "ab cd ".
    std::strcat(ziel, " ");
    std::strcat(ziel, text);
    std::strcat(ziel, " ");
}

// A null text counts as length 0.
static int laenge(const Menutext &t) { return t ? static_cast<int>(t->size()) : 0; }

// collects the submenu whose first slot is s in column c (handler index e);
// returns the record (null when its first cell is empty) and moves s past the group
static std::unique_ptr<_xsubmenu> submenu_sammeln(int &s, int e)
{
    const int n = menu_anzahl;
    int anzahl = 0;
    // Counts the submenu rows below slot s in the same column (stride n) while their cell in this
    // column has text; the first empty cell ends this column's submenu.
    while (s + anzahl * n < menu_i && menu_istsub[s + anzahl * n] && menu_textfeld[s + anzahl * n])
        ++anzahl;
    std::unique_ptr<_xsubmenu> su;
    if (anzahl > 0) {
        su = std::make_unique<_xsubmenu>();
        su->ntext = anzahl;
        su->textx.assign(anzahl, 0);
        su->texty.assign(anzahl, 0);
        for (int j = 0; j < anzahl; ++j) {
            su->texte.push_back(dublikat(menu_textfeld[s + j * n]));
            int h = e + j * n;
            // Handler j of this column lies j rows of n cells past e in the packed table; an index
            // beyond the capacity gives a null handler.
            su->funk.push_back(h < MENU_PLAETZE ? menu_sub_funkfeld[h] : nullptr);
        }
    }
    // Skips the whole group, including rows whose cell in this column is empty, so s lands on the
    // next normal row.
    while (s < menu_i && menu_istsub[s])
        s += n;
    return su;
}

void menu_anordnen(int (*textbreite)(const std::string &))
{
    const int n = menu_anzahl;
    const int px = pixprobuchst_x, py = pixprobuchst_y, za = zeilenabstand;
    menu.offen = menu.suboffen = -1;
    menu.spalten = n;
    // Logical slots: the caption row plus the normal rows, submenu rows excluded.
    menu.plaetze = menu_i - menu_isub;
    // Row 0 of the built menu is the caption row; rows 1 to zeilen-1 are the pull-down entries.
    menu.zeilen = menu.plaetze / n;
    const int P = menu.plaetze;
    menu.klappfenster.assign(n, 0);
    menu.eintraege.assign(n, 0);
    menu.klappbreite.assign(n, 0);
    menu.spaltenx.assign(n + 1, 0);
    menu.textx.assign(P, 0);
    menu.texty.assign(P, 0);
    menu.texte.clear();
    menu.texte.resize(P);
    menu.sub.clear();
    menu.sub.resize(P);

    // bar text and column starts
    std::string leiste;
    for (int i = 0; i <= n; ++i) {
        // spaltenx[i] is the pixel width of the padded captions before column i, plus half a
        // character; with a fixed 8-pixel font and captions "File" and "Edit" this gives 4, 52 and
        // 100, the last being the end of the bar text.
        menu.spaltenx[i] = textbreite(leiste) + px / 2;
        if (i < n) {
            leiste += ' ';
            leiste += menu_textfeld[i] ? menu_textfeld[i] : "";
            leiste += ' ';
        }
    }
    menu.leistentext = std::make_unique<std::string>(leiste);
    menu.klappy = za;

    // entry texts and submenus, column by column
    for (int c = 0; c < n; ++c) {
        // f is the table row of the next slot to read in this column, e the index of this column's
        // next handler in the packed submenu table, and g the submenu group reached so far.
        int f = 1, e = c, g = 0;
        for (int r = 1; r < menu.zeilen; ++r) {
            int slot = f * n + c;
            // A submenu row found where logical row r should start belongs to the entry above it,
            // logical row r-1; right behind the captions (r = 1) it is stored at the caption slot.
            if (slot < menu_i && menu_istsub[slot]) {
                menu.sub[(r - 1) * n + c] = submenu_sammeln(slot, e);
                // The collector left slot on the next normal row, so the entry of row r is read
                // from there.
                f = slot / n;
                // Moves past the group's handlers: a group of 2 rows in 3 columns takes 6 packed
                // handlers, so e goes from c to c+6.
                e += menu_sub_ifu[g] * n;
                ++g;
            } else {
                menu.sub[(r - 1) * n + c] = nullptr;
            }
            slot = f * n + c;
            // A slot past the declared table gives an empty entry.
            menu.texte[r * n + c] = slot < menu_i ? dublikat(menu_textfeld[slot]) : nullptr;
            f += 1;
        }
    }

    // pull-down sizes: a column shows its entries down to the first empty cell
    for (int c = 0; c < n; ++c) {
        // The pull-down is at least as wide as its caption plus two characters.
        int capl = menu_textfeld[c] ? static_cast<int>(std::strlen(menu_textfeld[c])) : 0;
        int w = px * (capl + 2), h = 1, zahl = 0;
        // A pull-down stops at the first empty entry of its column, so entries below an empty cell
        // are never shown.
        for (int r = 1; r < menu.zeilen && menu.texte[r * n + c]; ++r) {
            int i = r * n + c;
            h += za;
            w = std::max(w, px * laenge(menu.texte[i]) + px / 2 + 2);
            menu.textx[i] = px;
            // Baseline of the entry inside the pull-down: with za = 16 and py = 16 the first
            // entry's baseline is 13 and the second's 29.
            menu.texty[i] = h - py / 4;
            ++zahl;
        }
        // Counts the caption row too, so a column with 3 shown entries stores 4.
        menu.eintraege[c] = 1 + zahl;
        menu.klappbreite[c] = w;
    }

    // submenu sizes and places
    for (int c = 0; c < n; ++c)
        for (int r = 1; r < menu.zeilen; ++r) {
            _xsubmenu *su = menu.sub[r * n + c].get();
            if (!su)
                continue;
            // y is the entry's baseline in main-window coordinates, since the pull-down starts at
            // klappy.
            int y = menu.klappy + menu.texty[r * n + c];
            int h = 1;
            su->fensterbreite = 0;
            for (int j = 0; j < su->ntext; ++j) {
                h += za;
                su->fensterbreite = std::max(su->fensterbreite, px * laenge(su->texte[j]) + px / 2 + 2);
                su->textx[j] = px;
                su->texty[j] = h - py / 4;
            }
            // The submenu opens one character left of the pull-down's right edge, so the two
            // windows overlap by px.
            su->fensterx = menu.spaltenx[c] + menu.klappbreite[c] - px;
            // Top edge three quarters of a line above the entry's baseline, which puts the
            // submenu's first entry roughly level with the entry that opens it.
            su->fenstery = y - (za * 3) / 4;
        }
}

static int x_textbreite(const std::string &s)
{
    // Without a loaded font each character counts px pixels.
    if (!menu.font)
        return pixprobuchst_x * static_cast<int>(s.size());
    return XTextWidth(menu.font, s.c_str(), static_cast<int>(s.size()));
}

// The same height the layout loop adds up for the submenu's entries.
static int submenu_hoehe(const _xsubmenu &su) { return 1 + su.ntext * zeilenabstand; }

void menu_setzen()
{
    // The bar text is what marks the menu as built, so dropping it first leaves the menu marked
    // unbuilt if a condition below stops the build.
    menu.leistentext.reset();
    if (menu_i == 0 || menu_anzahl <= 0 || !korgraf_dpy || !win10)
        return;
    if (menu.leiste)
        menu_clear();
    menu.font = menu_fontstruct; // loaded and freed by the font code
    menu_anordnen(x_textbreite);

    Window wurzel;
    int gx, gy;
    unsigned gb, gh, grand, gtiefe;
    // Only the width is used, so that the bar spans the main window.
    XGetGeometry(korgraf_dpy, win10, &wurzel, &gx, &gy, &gb, &gh, &grand, &gtiefe);
    menu0_breite = static_cast<int>(gb);
    menu0_hoehe = pixprobuchst_y * 3 / 2;
    int scr = DefaultScreen(korgraf_dpy);
    higrund = WhitePixel(korgraf_dpy, scr);
    fogrund = BlackPixel(korgraf_dpy, scr);

    // X refuses windows of width or height 0, so each size is held at least 1.
    menu.leiste = XCreateSimpleWindow(korgraf_dpy, win10, 0, 0, std::max(menu0_breite, 1),
                                      std::max(menu0_hoehe, 1), 0, fogrund, higrund);
    menu.gc = XCreateGC(korgraf_dpy, menu.leiste, 0, nullptr);
    XSetBackground(korgraf_dpy, menu.gc, higrund);
    XSetForeground(korgraf_dpy, menu.gc, fogrund);
    if (menu.font)
        XSetFont(korgraf_dpy, menu.gc, menu.font->fid);
    menu.leistenmaske = 0x804c;
    menu.klappmaske = 0x8000;
    XSelectInput(korgraf_dpy, menu.leiste, menu.leistenmaske);
    // The bar is shown at once; pull-downs and submenus are created unmapped, and menu_klappen
    // maps a pull-down when it opens.
    XMapRaised(korgraf_dpy, menu.leiste);

    const int n = menu.spalten;
    for (int c = 0; c < n; ++c) {
        // One pixel plus a line per shown entry; the extra fifth of a character height leaves room
        // below the last entry for its frame.
        int h = 1 + (menu.eintraege[c] - 1) * zeilenabstand;
        menu.klappfenster[c] =
            XCreateSimpleWindow(korgraf_dpy, win10, menu.spaltenx[c], menu.klappy, std::max(menu.klappbreite[c], 1),
                                std::max(h + pixprobuchst_y / 5, 1), 0, fogrund, higrund);
        XSelectInput(korgraf_dpy, menu.klappfenster[c], menu.klappmaske);
    }
    for (auto &su : menu.sub) {
        if (!su)
            continue;
        su->fenster = XCreateSimpleWindow(korgraf_dpy, win10, su->fensterx, su->fenstery,
                                          std::max(su->fensterbreite, 1), submenu_hoehe(*su), 0, fogrund, higrund);
        XSelectInput(korgraf_dpy, su->fenster, menu.klappmaske);
    }
    XFlush(korgraf_dpy);
}

void menu_clear()
{
    // Runs even when no menu is built.
    ereignisse_freigeben();
    if (menu_i == 0 || !menu.leistentext)
        return;
    // Submenus and pull-downs are children of win10, not of the bar, so each is destroyed on its
    // own.
    if (korgraf_dpy) {
        for (auto &su : menu.sub)
            if (su && su->fenster)
                XDestroyWindow(korgraf_dpy, su->fenster);
        for (Window w : menu.klappfenster)
            if (w)
                XDestroyWindow(korgraf_dpy, w);
        if (menu.leiste)
            XDestroyWindow(korgraf_dpy, menu.leiste);
        if (menu.gc)
            XFreeGC(korgraf_dpy, menu.gc);
    }
    menu.font = nullptr;
    menu.gc = nullptr;
    menu.leiste = 0;
    menu.klappfenster.clear();
    menu.eintraege.clear();
    menu.textx.clear();
    menu.texty.clear();
    menu.spaltenx.clear();
    menu.klappbreite.clear();
    menu.texte.clear();
    menu.sub.clear();
    menu.spalten = menu.zeilen = menu.plaetze = 0;
    menu.offen = menu.suboffen = -1;
    menu.leistentext.reset();
    menu_markierungen_vergessen();
    klappr.aktiv = 0;
    klappr.x = klappr.y = -1;
}

bool ist_menufenster(Window w)
{
    // Window 0, and any window asked about before the build, gives false.
    if (!w || !menu.leistentext)
        return false;
    if (w == menu.leiste)
        return true;
    for (Window k : menu.klappfenster)
        if (k == w)
            return true;
    for (auto &su : menu.sub)
        if (su && su->fenster == w)
            return true;
    return false;
}

// -- drawing --

void menuleiste_anschreiben()
{
    if (!korgraf_dpy || !menu.leiste || !menu.leistentext)
        return;
    const std::string &t = *menu.leistentext;
    // Baseline at five quarters of a character height inside a bar one and a half characters high,
    // with a line along the bar's bottom pixel row.
    XDrawImageString(korgraf_dpy, menu.leiste, menu.gc, pixprobuchst_x, (pixprobuchst_y * 5) / 4, t.c_str(),
                     static_cast<int>(t.size()));
    XDrawLine(korgraf_dpy, menu.leiste, menu.gc, 0, menu0_hoehe - 1, menu0_breite, menu0_hoehe - 1);
}

void anschreibenwinm(unsigned long fenster, int x, int y, const char *text, int lueckenbreite, int fensterbreite,
                     int zeile, int letzte)
{
    if (!korgraf_dpy || !menu.gc)
        return;
    Display *d = korgraf_dpy;
    GC gc = menu.gc;
    const int px = pixprobuchst_x, py = pixprobuchst_y, za = zeilenabstand;
    if (text) {
        const char *t = text;
        // Leading blanks, as added by dublikat, are skipped only to look for markup; plain text is
        // drawn with its blanks.
        while (*t == ' ')
            ++t;
        if (*t != '%') {
            XDrawImageString(d, fenster, gc, x, y, text, static_cast<int>(std::strlen(text)));
        } else {
            // s is the symbol height, three quarters of a character; g is the symbol width, one
            // character to start with, widened by a circle to its diameter.
            const int s = (py * 3) / 4;
            int g = px;
            char taste = 0;
            // Each "%<code>" pair draws one symbol left of the text and moves x on, so "%Q Save"
            // with px = 8 and py = 16 fills an 8 by 12 box at x + 4 and draws " Save" 16 pixels
            // further right.
            while (*t == '%') {
                char code = t[1];
                // A lone "%" at the end ends the codes, with nothing left to draw.
                if (code == 0) {
                    ++t;
                    break;
                }
                if (code == '%')
                    break; // "%%" ends the codes and is drawn as it is
                t += 2;
                // Symbols sit half a character right of x, their top s above the baseline.
                const int links = x + px / 2, oben = y - s;
                bool vor = true;
                switch (code) {
                case 'O': {
                    // A circle is at least as wide as it is high, and later symbols of the same
                    // entry keep that width.
                    int dm = std::max(s, g);
                    XFillArc(d, fenster, gc, links, oben, dm, dm, 0, 360 * 64);
                    XDrawArc(d, fenster, gc, links, oben, dm, dm, 0, 360 * 64);
                    g = dm;
                    break;
                }
                case 'o': {
                    int dm = std::max(s, g);
                    XDrawArc(d, fenster, gc, links, oben, dm, dm, 0, 360 * 64);
                    g = dm;
                    break;
                }
                case 'Q':
                    XFillRectangle(d, fenster, gc, links, oben, g, s);
                    break;
                case 'q':
                    XDrawRectangle(d, fenster, gc, links, oben, g, s);
                    break;
                case 'R':
                    // A check mark: from three eighths of a character below the symbol's top down
                    // to the baseline at half width, then up to the top right corner.
                    XDrawLine(d, fenster, gc, links, oben + (py * 3) / 8, links + g / 2, y);
                    XDrawLine(d, fenster, gc, links + g / 2, y, links + g, oben);
                    break;
                // "%A" takes the next character as the key; it draws nothing here and does not
                // move the text.
                case 'A':
                    if (*t) {
                        taste = *t;
                        ++t;
                    }
                    vor = false;
                    break;
                // "%~" draws nothing and leaves x as it is, whereas an unknown code still moves x
                // by a symbol width.
                case '~':
                    vor = false;
                    break;
                default:
                    break;
                }
                if (vor)
                    x += g + px;
            }
            XDrawImageString(d, fenster, gc, x, y, t, static_cast<int>(std::strlen(t)));
            if (taste) {
                char kurz[2] = {'A', taste};
                // The key is shown as "A" followed by the key character, two and a half symbol
                // widths in from the window's right edge.
                XDrawImageString(d, fenster, gc, fensterbreite - (g * 5) / 2, y, kurz, 2);
            }
        }
    }
    // The frame is drawn only with the last row; zeile counts rows of za pixels from the window
    // top.
    if (zeile == letzte) {
        // A non-zero lueckenbreite leaves the top edge open from x 0 to lueckenbreite, and that
        // frame reaches a fifth of a character further down.
        if (lueckenbreite != 0) {
            int hb = zeile * za + py / 5;
            XDrawLine(d, fenster, gc, lueckenbreite, 0, fensterbreite - 1, 0);
            XDrawLine(d, fenster, gc, fensterbreite - 1, 0, fensterbreite - 1, hb);
            XDrawLine(d, fenster, gc, 0, 0, 0, hb);
            XDrawLine(d, fenster, gc, 0, hb, fensterbreite - 1, hb);
        } else {
            XDrawRectangle(d, fenster, gc, 0, 0, fensterbreite - 1, zeile * za);
        }
    }
}

void menu_rahmen(Window w, int x, int y, int br, int ho, bool zeigen)
{
    if (!korgraf_dpy || !menu.gc || !w)
        return;
    // Erasing draws the same outline in the background colour, then restores the foreground so
    // later drawing with the shared GC is unaffected.
    if (!zeigen)
        XSetForeground(korgraf_dpy, menu.gc, higrund);
    XDrawRectangle(korgraf_dpy, w, menu.gc, x, y, std::max(br, 0), std::max(ho, 0));
    if (!zeigen)
        XSetForeground(korgraf_dpy, menu.gc, fogrund);
}

// -- opening and hit tests --

void menu_klappen(int x, int y)
{
    if (!menu.leistentext || menu.spalten <= 0)
        return;
    Display *d = korgraf_dpy;
    // Any open submenu is closed first, whatever the new position.
    if (menu.suboffen >= 0) {
        if (d && menu.suboffen < menu.plaetze && menu.sub[menu.suboffen]) {
            XUnmapWindow(d, menu.sub[menu.suboffen]->fenster);
            unter_menuefenster_ausbessern(menu.sub[menu.suboffen]->fenster);
        }
        menu.suboffen = -1;
        menu_markierungen_vergessen(true);
    }
    // Both coordinates negative closes the open pull-down.
    if (x < 0 && y < 0) {
        if (menu.offen >= 0 && d) {
            XUnmapWindow(d, menu.klappfenster[menu.offen]);
            unter_menuefenster_ausbessern(menu.klappfenster[menu.offen]);
        }
        menu.offen = -1;
        menu_markierungen_vergessen();
        return;
    }
    const int n = menu.spalten;
    int c = 0;
    // The column is the last one whose start lies left of x: with starts 4, 52 and 100, x = 60
    // gives column 1; any x past the last start gives the last column, and an x left of the first
    // start gives column 0.
    while (c < n - 1 && x > menu.spaltenx[c + 1])
        ++c;
    // Opening the same column again keeps it mapped, along with its marks.
    if (menu.offen >= 0 && menu.offen != c) {
        if (d) {
            XUnmapWindow(d, menu.klappfenster[menu.offen]);
            unter_menuefenster_ausbessern(menu.klappfenster[menu.offen]);
        }
        menu_markierungen_vergessen();
    }
    menu.offen = c;
    if (d)
        XMapWindow(d, menu.klappfenster[c]);
}

int reihe_ermitteln(int spalte, int x, int y)
{
    if (spalte < 0 || spalte >= menu.spalten)
        return 0;
    // x and y become relative to the column's pull-down; a point left or right of it hits nothing.
    x -= menu.spaltenx[spalte];
    if (x < 0 || x > menu.klappbreite[spalte])
        return 0;
    y -= menu.klappy;
    // Returns the first row whose baseline plus a quarter character lies at or below y; row 0, the
    // caption slot with baseline 0, takes the top quarter character. With klappy = 16, baselines 0
    // and 13, and py = 16, y = 26 becomes 10, past 4 but not past 17, so row 1.
    for (int r = 0; r < menu.eintraege[spalte]; ++r)
        if (y <= menu.texty[r * menu.spalten + spalte] + pixprobuchst_y / 4)
            return r;
    // A point below the last entry hits nothing, as one outside does.
    return 0;
}

int pixtextlaenge(const char *text)
{
    // Half a character of margin is added to the width; a null text gets only the margin.
    if (!text)
        return pixprobuchst_x / 2;
    return x_textbreite(text) + pixprobuchst_x / 2;
}

// -- access by id --

// the text slot of an id, or null when the id names no built entry
static Menutext *textplatz(long idnr)
{
    if (!menu.leistentext)
        return nullptr;
    // A negative id is ~(logical index) of a pull-down entry; captions (below spalten) and slots
    // past the built table are refused.
    if (idnr < 0) {
        long i = ~idnr;
        if (i >= menu.plaetze || i < menu.spalten)
            return nullptr;
        return &menu.texte[i];
    }
    // A positive id packs the slot in the low 16 bits of id - 1 and the submenu entry above them:
    // id = 7 + 2 * 65536 gives slot 6, entry 2.
    long s = (idnr - 1) & 0xffff, j = (idnr - 1) >> 16;
    if (s >= menu.plaetze || !menu.sub[s] || j >= menu.sub[s]->ntext)
        return nullptr;
    return &menu.sub[s]->texte[j];
}

int changemenu(long idnr, const char *text)
{
    // Id 0 names no entry in either id form, so it is refused.
    if (idnr == 0) {
        std::printf("ERR-XMENU: changemenu() needs a menu-id-number\n");
        std::printf("           idnr=%ld neuertext='%s'\n", idnr, text ? text : "(null)");
        return 0;
    }
    // The slot found is replaced with a padded copy of text, freeing the old one; a null text
    // empties the entry, and the layout and windows stay as they are.
    Menutext *platz = textplatz(idnr);
    if (!platz) {
        std::printf("ERR-XMENU: changemenu(idnr=%ld): kein solcher Menueintrag\n", idnr);
        return 0;
    }
    *platz = dublikat(text);
    return 1;
}

void getmenuids(long idnr, long *idfeld, int anz)
{
    if (menu_debug)
        std::printf("getmenuids(idnr=%ld,long *idfeld)\n", idnr);
    if (!idfeld || !menu.leistentext)
        return;
    const int n = menu.spalten;
    if (idnr == 0) {
        // With idnr 0 the ids of the pull-down entries go to idfeld at the entry's logical index,
        // r * spalten + c, so idfeld needs a cell for each of those slots; anz limits the columns,
        // 0 means all.
        int m = anz == 0 ? n : std::min(anz, n);
        for (int c = 0; c < m; ++c)
            for (int r = 1; r < menu.eintraege[c]; ++r)
                idfeld[r * n + c] = ~static_cast<long>(r * n + c);
        return;
    }
    // Either id form of an entry selects the same slot, and the ids of that slot's submenu entries
    // are returned.
    long s = idnr < 0 ? ~idnr : (idnr - 1) & 0xffff;
    bool gueltig = s >= 0 && s < menu.plaetze;
    _xsubmenu *su = gueltig ? menu.sub[s].get() : nullptr;
    if (menu_debug) {
        std::printf("getmenuids() subnr=%ld\n", s);
        std::printf("su=%08lX\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(su)));
        if (su)
            std::printf("su->ntext=%d\n", su->ntext);
    }
    if (!su) {
        std::printf("ERR-XMENU: getmenuids(id=%ld...)\n", idnr);
        std::printf("     Hint: nur id von Untermenu verwenden\n");
        return;
    }
    // anz caps how many ids are written, 0 meaning all entries of the submenu; idfeld[j] receives
    // the id of entry j.
    int k = anz == 0 ? su->ntext : std::min(anz, su->ntext);
    for (int j = 0; j < k; ++j)
        idfeld[j] = s + 1 + static_cast<long>(j) * 65536;
}

int menu_switch(long idnr, long *idfeld, int aktiv, int anz, char **texte, int von, int bis)
{
    if (!idfeld)
        return -1;
    // An idfeld whose first cell is 0 is filled first; with idnr 0 getmenuids writes no cell at
    // index 0, so that case returns -1.
    if (idfeld[0] == 0)
        getmenuids(idnr, idfeld, anz);
    if (idfeld[0] == 0)
        return -1;
    // bis 0 means up to anz.
    int ende = bis != 0 ? bis : anz;
    // aktiv of 0 or below leaves every text unchanged.
    if (aktiv <= 0)
        return aktiv;
    for (int i = std::max(von, 0); i < ende; ++i) {
        char *t = texte ? texte[i] : nullptr;
        // Only texts starting with "%" and a code are switched: the code letter is upper-cased for
        // entry aktiv and lower-cased for the rest, so "%o" becomes the filled circle "%O" on the
        // chosen entry; the caller's strings are changed in place, then copied into the menu under
        // idfeld[i].
        if (t && t[0] == '%' && t[1]) {
            unsigned char b = static_cast<unsigned char>(t[1]);
            t[1] = static_cast<char>(i == aktiv ? std::toupper(b) : std::tolower(b));
            changemenu(idfeld[i], t);
        }
    }
    return aktiv;
}
