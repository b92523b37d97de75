// Text and fonts: choosing and loading the menu, requester and graphics-text
// fonts by XLFD patterns with fallbacks, their metrics, drawing text into the
// picture (and the PostScript file), and UTF-8 to ISO 8859-1 conversion.
#include "intern.h"
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---- menu font ----
char best_menu_font[80] = "-adobe-courier-medium-r-normal--14-140-75-75-m-90-iso8859-1";
// Tried in order by menu_font_anfordern, which stops at the first font the server has.
// best_menu_font comes first, so a font chosen by set_menu_font or menu_font_fragen wins over the
// fixed fallbacks; the null pointer ends the walk.
static const char *const menu_fontliste[] = {
    best_menu_font,
    "-adobe-helvetica-medium-r-normal--20-140-100-100-p-100-iso8859-1",
    "-Adobe-Helvetica-Medium-R-Normal--14-140-75-75-P-77-ISO8859-1",
    nullptr,
};
// Replaced only after a new font has loaded (the old one is freed first), and freed by
// schriften_freigeben.
XFontStruct *menu_fontstruct = nullptr;
// Average character width and height of the menu font in pixels, and the line spacing at 1.5 times
// that height. messen overwrites the first two from the real font once it is loaded.
int pixprobuchst_x = 6, pixprobuchst_y = 8, zeilenabstand = 12;
// Requested menu font height; 0 means the height of the font that was found is taken.
int menu_fonthoehe = 0;

// ---- requester font ----
char best_requ_font[80] = "-adobe-helvetica-medium-r-normal--20-140-100-100-M-100-iso8859-1";
static const char *const requ_fontliste[] = {
    best_requ_font,
    "-Adobe-Courier-Medium-R-Normal--14-140-75-75-M-90-ISO8859-1",
    nullptr,
};
XFontStruct *requ_fontstruct = nullptr;
// Connection on which requ_fontstruct was loaded; the font is freed on this connection, which may
// be requester_eigenes_dpy rather than dpy.
Display *requester_dpy = nullptr;
// Kept open and reused by later requester_font_anfordern calls until schriften_freigeben closes
// it.
static Display *requester_eigenes_dpy = nullptr;  // opened here when no window existed
// Together with a non-null requ_fontstruct, this makes requester_font_anfordern return at once
// without loading again.
int requester_font_flag = 0;
int reqpixprobuchst_x = 6, reqpixprobuchst_y = 8;
int requ_fonthoehe = 0;

// ---- shared ----
static const char surface_font[] = "-adobe-courier-bold-r-normal--34-240-100-100-m-200-iso8859-1";
// Result of the last successful nach_font_suchen; set_menu_font and set_requ_font copy it into
// their own names.
char best_font[80] = "";
// The 26 letters messen measures to get an average width.
static const char probetext[] = "AbcdefghijKlmnopqRstuvwxyZ";

// ---- graphics text ----
int zeichenhoehe = 12, zeichenbreite = 8, bpen = -1;
XFontStruct *fontstruct = nullptr;
// Shared by both UTF-8 drawing calls; a converted text is cut to 1023 bytes.
static char umlaut[1024];
// Indexed by style & 3: bit 0 selects bold, bit 1 oblique, so 3 gives Helvetica-BoldOblique.
static const char *const ps_fontname[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                           "Helvetica-BoldOblique"};

// Truncates to n - 1 characters and always terminates when n > 0.
static void kopieren(char *ziel, const char *text, size_t n)
{
    std::snprintf(ziel, n, "%s", text);
}

// Reads the number right after the first "--" of an XLFD name, e.g.
// "-adobe-courier-medium-r-normal--14-140-..." gives 14. It gives 0 for a wildcard or no digit
// there, or for names of three characters or fewer; values above INT_MAX are clamped.
int scanfonthoehe(const char *name)
{
    if (!name || std::strlen(name) <= 3)
        return 0;
    const char *p = std::strstr(name, "--");
    if (!p || !std::isdigit(static_cast<unsigned char>(p[2])))
        return 0;
    long v = std::strtol(p + 2, nullptr, 10);
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Reading text[i + 1] stays in bounds because text[i] is not the terminator. A null text gives an
// empty result.
void utf8_to_isolatin1(char *ziel, const char *text, int n)
{
    if (!ziel || n < 1)
        return;
    int j = 0;
    for (int i = 0; text && text[i] && j < n - 1; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned char d = static_cast<unsigned char>(text[i + 1]);
        if ((c == 0xC2 || c == 0xC3) && (d & 0xC0) == 0x80) {
            // Combines the lead byte's low two bits with the continuation byte's six bits. For
            // example, C3 A4 gives (0xC3*64 & 0xFF) = 0xC0, plus 0x24, which is 0xE4. Other bytes,
            // including those of longer sequences, are copied unchanged.
            ziel[j++] = static_cast<char>(((c * 64) & 0xFF) + (d & 0x3F));
            ++i;
        } else
            ziel[j++] = static_cast<char>(c);
    }
    ziel[j] = 0;
}

// Asks for at most one match, because only whether the count is above zero matters.
static int font_existiert(Display *d, const char *muster)
{
    int n = 0;
    char **liste = XListFonts(d, muster, 1, &n);
    if (liste)
        XFreeFontNames(liste);
    return n > 0;
}

// Drops the last character and makes the new last one a '*'; 0 when the
// pattern cannot get any shorter.
static int muster_kuerzen(char *muster)
{
    size_t l = std::strlen(muster);
    if (l < 2)
        return 0;
    // For example, "*helv*--14*" becomes "*helv*--1*", then "*helv*--*" and so on down to "*", at
    // which point 0 is returned.
    muster[l - 1] = 0;
    muster[l - 2] = '*';
    return 1;
}

// Width is the pixel width of probetext divided by 26 with integer division. Height is the ascent
// plus descent of that same string.
static void messen(XFontStruct *f, int *px, int *py)
{
    int richtung, auf, ab;
    XCharStruct gesamt;
    XTextExtents(f, probetext, 26, &richtung, &auf, &ab, &gesamt);
    *px = XTextWidth(f, probetext, 26) / 26;
    *py = gesamt.ascent + gesamt.descent;
}

// Uses dpy, or else a temporary display that is closed before returning. It returns the height
// read from the chosen name, so a name with no digit after "--" also counts as failure (0). A null
// name together with hoehe < 1 finds nothing.
int nach_font_suchen(int hoehe, const char *name)
{
    Display *d = dpy;
    bool eigen = false;
    if (!d) {
        d = XOpenDisplay("");
        if (!d) {
            std::fprintf(stderr, "Error XOpenDisplay(\"\")\n");
            return 0;
        }
        eigen = true;
    }
    char gewaehlt[80] = "";
    if (name) {
        int n = 0;
        char **liste = XListFonts(d, name, 50, &n);
        if (liste && n > 0) {
            int wahl = 0;
            int abstand = std::abs(scanfonthoehe(liste[0]) - hoehe);
            for (int i = 1; i < n; ++i) {
                int a = std::abs(scanfonthoehe(liste[i]) - hoehe);
                // A later font replaces the first only when it is strictly closer, and only when
                // its distance is smaller than hoehe itself; on ties the earlier font is kept.
                if (a < abstand && a < hoehe) {
                    wahl = i;
                    abstand = a;
                }
            }
            kopieren(gewaehlt, liste[wahl], sizeof gewaehlt);
        }
        if (liste)
            XFreeFontNames(liste);
    } else if (hoehe >= 1) {
        // Without a name, heights are tried outward from hoehe until a pattern matches. For hoehe
        // 3 the order is 3, then 4 and 2, then 5 and 1.
        for (int k = 0; k < hoehe && !gewaehlt[0]; ++k)
            for (int vz = 0; vz < (k ? 2 : 1) && !gewaehlt[0]; ++vz) {
                int h = vz ? hoehe - k : hoehe + k;
                char muster[40];
                std::snprintf(muster, sizeof muster, "*--%d-*8859-1", h);
                int n = 0;
                char **liste = XListFonts(d, muster, 50, &n);
                if (liste && n > 0)
                    kopieren(gewaehlt, liste[0], sizeof gewaehlt);
                if (liste)
                    XFreeFontNames(liste);
            }
    }
    if (eigen)
        XCloseDisplay(d);
    if (!gewaehlt[0])
        return 0;
    kopieren(best_font, gewaehlt, sizeof best_font);
    return scanfonthoehe(best_font);
}

// Above height 33 with no name, the surface font pattern is searched. On failure the pixel metrics
// stay unchanged. On success the found name heads menu_fontliste for the next menu_font_anfordern.
int set_menu_font(int hoehe, const char *name)
{
    menu_fonthoehe = hoehe;
    if (hoehe > 33 && !name)
        name = surface_font;
    int h = nach_font_suchen(hoehe, name);
    if (!h) {
        std::fprintf(stderr, "Fehler: kein Font gefunden.\n");
        return 0;
    }
    kopieren(best_menu_font, best_font, sizeof best_menu_font);
    if (menu_fonthoehe == 0)
        menu_fonthoehe = h;
    int a = menu_fonthoehe;
    if (pixprobuchst_y > 0)
        pixprobuchst_x = (pixprobuchst_y + a * pixprobuchst_x - 1) / pixprobuchst_y;
    pixprobuchst_y = a;
    zeilenabstand = a * 3 / 2;
    return h;
}

// Unlike set_menu_font, this rescales the requester metrics even when no font is found, as long as
// a non-zero height was requested.
int set_requ_font(int hoehe, const char *name)
{
    requ_fonthoehe = hoehe;
    if (hoehe > 33 && !name)
        name = surface_font;
    int h = nach_font_suchen(hoehe, name);
    if (!h)
        std::fprintf(stderr, "Fehler: kein Font gefunden.\n");
    else {
        kopieren(best_requ_font, best_font, sizeof best_requ_font);
        if (requ_fonthoehe == 0)
            requ_fonthoehe = h;
    }
    int a = requ_fonthoehe;
    if (a != 0 && reqpixprobuchst_y > 0) {
        reqpixprobuchst_x = (reqpixprobuchst_y + a * reqpixprobuchst_x - 1) / reqpixprobuchst_y;
        reqpixprobuchst_y = a;
    }
    return h;
}

// The user picks the menu font from a list (trace level 2 and above).
static void menu_font_fragen()
{
    char muster[200];
    char **liste = nullptr;
    int n = 0;
    for (;;) {
        // Asks again until a pattern matches; a 0 from frage_wort leaves best_menu_font unchanged.
        if (!frage_wort("suche nach Fontnamen:", muster, sizeof muster))
            return;
        liste = XListFonts(dpy, muster, 50, &n);
        if (liste && n > 0)
            break;
        if (liste)
            XFreeFontNames(liste);
        std::printf("keine Fonts gefunden - anderer Fontname eingeben (z.B. \"*helv*\")\n");
    }
    for (int i = 0; i < n; ++i)
        std::printf("Font %d:'%s'\n", i, liste[i]);
    int wahl = -1;
    // An index outside 0..n-1 keeps the previous best_menu_font.
    if (frage_int("Fontauswahl:", &wahl) && wahl >= 0 && wahl < n)
        kopieren(best_menu_font, liste[wahl], sizeof best_menu_font);
    XFreeFontNames(liste);
}

// Needs an open dpy. If no listed font exists, it builds a Helvetica pattern from pixprobuchst_y
// (14 when that is 14 or less) and shortens it with muster_kuerzen until something matches. The
// metrics are then taken from the loaded font, not from the request.
int menu_font_anfordern()
{
    if (!dpy)
        return 0;
    if (menu_debug >= 2)
        menu_font_fragen();
    char name[200] = "";
    for (int i = 0; menu_fontliste[i]; ++i)
        if (font_existiert(dpy, menu_fontliste[i])) {
            kopieren(name, menu_fontliste[i], sizeof name);
            if (debug)
                std::printf("Font aus vorgegebener Liste gefunden: %s\n", name);
            break;
        }
    if (!name[0]) {
        char muster[80];
        if (pixprobuchst_y > 14)
            std::snprintf(muster, sizeof muster, "*helv*--%d*8859-1", pixprobuchst_y);
        else
            std::snprintf(muster, sizeof muster, "*helv*--14*");
        if (debug)
            std::printf("suche nach folgendem Fontmuster:\"%s\"\n", muster);
        while (!font_existiert(dpy, muster)) {
            if (!muster_kuerzen(muster)) {
                std::printf("ueberhaupt keine Fonts gefunden.\n");
                return 0;
            }
            if (std::strlen(muster) <= 5)
                std::printf("keine Fonts mit gewuenschtem Namen gefunden. Name gekuerzt auf \"%s\"\n", muster);
        }
        int n = 0;
        char **liste = XListFonts(dpy, muster, 1, &n);
        if (liste && n > 0)
            kopieren(name, liste[0], sizeof name);
        if (liste)
            XFreeFontNames(liste);
    }
    if (debug)
        std::printf("benutzter Font: %s\n", name);
    // If loading fails, the previous menu_fontstruct stays in use.
    XFontStruct *f = name[0] ? XLoadQueryFont(dpy, name) : nullptr;
    if (!f)
        return 0;
    if (menu_fontstruct)
        XFreeFont(dpy, menu_fontstruct);
    menu_fontstruct = f;
    messen(f, &pixprobuchst_x, &pixprobuchst_y);
    zeilenabstand = pixprobuchst_y * 3 / 2;
    if (menu_debug)
        std::printf("pixprobuchst_x=%d pixprobuchst_y=%d zeilenabstand=%d\n", pixprobuchst_x, pixprobuchst_y,
                    zeilenabstand);
    return 1;
}

int requester_font_anfordern()
{
    if (requester_font_flag && requ_fontstruct)
        return 1;
    char muster[80];
    // At least 14 pixels. For example, reqpixprobuchst_y 8 gives "*Cour*--14*-M-*8859-1".
    std::snprintf(muster, sizeof muster, "*Cour*--%d*-M-*8859-1", reqpixprobuchst_y > 14 ? reqpixprobuchst_y : 14);
    Display *d = dpy;
    if (!d) {
        if (!requester_eigenes_dpy)
            requester_eigenes_dpy = meinXOpenDisplay("");
        d = requester_eigenes_dpy;
        if (!d) {
            std::printf("ERROR: kann Display nicht oeffnen!\n");
            return 0;
        }
    }
    char name[200] = "";
    for (int i = 0; requ_fontliste[i] && !name[0]; ++i)
        if (font_existiert(d, requ_fontliste[i]))
            kopieren(name, requ_fontliste[i], sizeof name);
    // Each round lists the pattern and shortens it on no match; it gives up only once the pattern
    // cannot shrink any further.
    while (!name[0]) {
        int n = 0;
        char **liste = XListFonts(d, muster, 1, &n);
        if (liste && n > 0)
            kopieren(name, liste[0], sizeof name);
        if (liste)
            XFreeFontNames(liste);
        if (!name[0] && !muster_kuerzen(muster)) {
            std::fprintf(stderr, "Fehler: kein Font gefunden.\n");
            return 0;
        }
    }
    if (debug)
        std::printf("XLoadQueryFont(mydpy,\"%s\")\n", name);
    XFontStruct *f = XLoadQueryFont(d, name);
    if (!f) {
        std::fprintf(stderr, "Fehler: kein Font gefunden.\n");
        return 0;
    }
    // The old font is freed only after the new one has loaded, and on the display it came from.
    if (requ_fontstruct && requester_dpy)
        XFreeFont(requester_dpy, requ_fontstruct);
    requ_fontstruct = f;
    requester_dpy = d;
    requester_font_flag = 1;
    messen(f, &reqpixprobuchst_x, &reqpixprobuchst_y);
    if (debug)
        std::printf("PIXPROBUCHST_X=%d PIXPROBUCHST_Y=%d\n", reqpixprobuchst_x, reqpixprobuchst_y);
    return 1;
}

// The menu and graphics fonts are freed only while dpy is open; otherwise their pointers are
// simply forgotten. The requester font is freed before its own display is closed, and the cleared
// flag makes the next requester_font_anfordern load again.
void schriften_freigeben()
{
    if (dpy) {
        if (menu_fontstruct)
            XFreeFont(dpy, menu_fontstruct);
        if (fontstruct)
            XFreeFont(dpy, fontstruct);
    }
    menu_fontstruct = nullptr;
    fontstruct = nullptr;
    if (requ_fontstruct && requester_dpy)
        XFreeFont(requester_dpy, requ_fontstruct);
    requ_fontstruct = nullptr;
    if (requester_eigenes_dpy)
        XCloseDisplay(requester_eigenes_dpy);
    requester_eigenes_dpy = nullptr;
    requester_dpy = nullptr;
    requester_font_flag = 0;
}

int font_waehlen(const int *hoehen, int n, int hoehe)
{
    // the first font reaching the height ends the walk; a larger one loses to
    // the largest smaller font seen before it
    int kleiner = -1;
    for (int i = 0; i < n; ++i) {
        // Depends on the server's list order. With heights {10,12,16} and hoehe 14, 12 is chosen;
        // with {16,12}, 16 is chosen because no smaller font came first. An empty list gives -1.
        if (hoehen[i] >= hoehe)
            return (hoehen[i] == hoehe || kleiner < 0) ? i : kleiner;
        if (kleiner < 0 || hoehen[i] > hoehen[kleiner])
            kleiner = i;
    }
    return kleiner;
}

// The requested size is stored even without a display. If muster is null or matches nothing, a
// medium Helvetica list is used. The return value is the ascent of probetext, or the height read
// from the name when that ascent is 0.
int itextsize(int b, int h, const char *muster, int style)
{
    if (debug)
        std::printf("itextsize(%d,%d,const char *font,style=%d)\n", b, h, style);
    zeichenhoehe = h;
    zeichenbreite = b;
    if (!dpy)
        return 0;
    int n = 0;
    char **liste = muster ? XListFonts(dpy, muster, 500, &n) : nullptr;
    if (!liste || n == 0) {
        if (liste)
            XFreeFontNames(liste);
        liste = XListFonts(dpy, "*helv*med*--*-iso8859-1", 500, &n);
    }
    if (debug)
        for (int i = 0; i < n; ++i)
            std::printf("itext-Font:'%s'\n", liste[i]);
    if (!liste || n == 0) {
        if (liste)
            XFreeFontNames(liste);
        std::printf("ERROR in itextsize: keine Fonts gefunden\n");
        return 0;
    }
    std::vector<int> hoehen(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        hoehen[i] = scanfonthoehe(liste[i]);
    int wahl = font_waehlen(hoehen.data(), n, h);
    int gewaehlte_hoehe = scanfonthoehe(liste[wahl]);
    if (debug)
        std::printf("itextsize Font='%s' ho=%d\n", liste[wahl], gewaehlte_hoehe);
    XFontStruct *f = XLoadQueryFont(dpy, liste[wahl]);
    XFreeFontNames(liste);
    if (!f)
        return 0;
    if (fontstruct)
        XFreeFont(dpy, fontstruct);
    fontstruct = f;
    XSetFont(dpy, gc, f->fid);
    int richtung, auf, ab;
    XCharStruct gesamt;
    XTextExtents(f, probetext, 26, &richtung, &auf, &ab, &gesamt);
    int ergebnis = gesamt.ascent ? gesamt.ascent : gewaehlte_hoehe;
    if (ps_offen()) {
        batch_vorher_leeren();
        // The PostScript matrix width d and height e are scaled from the pixel sizes against the
        // drawing area. For example, b=8 with korgraf_breite 900 gives d=10. When one of them is
        // 0, it is derived from the other with the factor 1.25.
        int d = korgraf_breite ? b * 1125 / korgraf_breite : 0;
        int e = korgraf_hoehe ? ergebnis * 837 / korgraf_hoehe : 0;
        if (e == 0)
            e = static_cast<int>(d * 1.25);
        else if (d == 0)
            d = static_cast<int>(e / 1.25);
        ps_printf("/%s findfont [%d 0 0 %d 0 0] makefont setfont\n", ps_fontname[style & 3], d, e);
    }
    return ergebnis;
}

// Converts the world size to pixels with the scales and returns the resulting ascent in world
// units.
double textsize(const char *muster, int style, double b, double h)
{
    long pb = idfix(b * korgraf_xs), ph = idfix(h * korgraf_ys);
    int r = itextsize(static_cast<int>(pb), static_cast<int>(ph), muster, style);
    return r / korgraf_ys;
}

void ischrift(int px, int py, const char *text, double winkel)
{
    if (!text)
        return;
    int laenge = static_cast<int>(std::strlen(text));
    batch_vorher_leeren();
    if (dpy) {
        // The background box runs from two thirds of zeichenhoehe above the baseline down to the
        // baseline. For example, py=100 and zeichenhoehe=12 give a box from 92 that is 9 pixels
        // high. The previous colour is restored only if one was set.
        if (bpen >= 0) {
            int alt = kor_farbe;
            color(bpen);
            int oben = py - (2 * zeichenhoehe) / 3;
            XFillRectangle(dpy, ziel(), gc, px, oben, static_cast<unsigned>(laenge * zeichenbreite + 1),
                           static_cast<unsigned>(py - oben + 1));
            if (alt >= 0)
                color(alt);
        }
        // The X drawing is never rotated; winkel affects only the PostScript output.
        XDrawString(dpy, ziel(), gc, px, py, text, laenge);
    }
    if (ps_offen()) {
        plot_stroke_beenden();
        double x, y, psx, psy;
        koordpix2user(px, py, &x, &y);
        ps_koord(x, y, &psx, &psy);
        // A rotated text is translated to its start point first, so the rotation turns it about
        // that point, and gsave/grestore keep the transformation from reaching later output.
        if (winkel != 0) {
            ps_printf(" gsave %.2lf %.2lf translate 0 0 m %.2lf rotate ", psx, psy, winkel);
            ps_text_schreiben(text);
            ps_printf(" show grestore\n");
        } else {
            ps_printf(" %.2lf %.2lf m ", psx, psy);
            ps_text_schreiben(text);
            ps_printf(" show\n");
        }
    }
}

void schrift(const char *text, double x, double y, double winkel)
{
    int px, py;
    koorduser2pix(&px, &py, x, y);
    ischrift(px, py, text, winkel);
}

// Converted into the shared umlaut buffer, which is overwritten by every UTF-8 call.
void ischrift_utf8(int px, int py, const char *text, double winkel)
{
    utf8_to_isolatin1(umlaut, text, sizeof umlaut);
    ischrift(px, py, umlaut, winkel);
}

void schrift_utf8(const char *text, double x, double y, double winkel)
{
    utf8_to_isolatin1(umlaut, text, sizeof umlaut);
    schrift(umlaut, x, y, winkel);
}
