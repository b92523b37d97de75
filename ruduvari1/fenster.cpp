// Display, window and screen table: probing the screen and its margins,
// opening the display and the application window with its menu-bar strip, the
// backing copy of the picture, double buffering, the title, and closing it all.
#include "intern.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// ---- display and window ----
Display *dpy = nullptr;
// Copy of dpy for the library's users. fenster_oeffnen and qinital set it, and term_exit clears
// it.
Display *korgraf_dpy = nullptr;
Screen *screen = nullptr;
Screen *korgraf_screen = nullptr;
Window win10 = 0;
Pixmap dpuffer = 0;
Pixmap leerpuffer = 0;
// Refreshed from ziel() after opening, in qinital and in changebuffer, so it follows the double
// buffer.
unsigned long korgraf_win = 0;
GC gc = nullptr;
GC korgraf_gc = nullptr;
// Backing copy of the picture, made on the first term_refresh at window size and freed by
// term_exit. The flag below turns 1 once it has been filled.
unsigned long korgraf_rambild = 0;
int korgraf_rambildflag = 0;
int korgraf_refreshflag = 0;
int korgraf_initalflag = 0;
XSetWindowAttributes xswa;
Atom WM_PROTOCOLS = 0, WM_DELETE_WINDOW = 0;
XEvent korgraf_event;
// Holds at most 199 characters plus the terminator; set_kortitel keeps to that bound.
char korgraf_fenstername[200] = "  RUDUVARI1   Version 2.97";
const char korgraf_version[] = "Version 2.97";
// The mode given to qinital. When its low two bits are 2, term_refresh lowers the window.
int modus = 1;
int debug = 0;
char displayname[80] = "";
// When nonzero, meinXOpenDisplay may ask for a display name on standard input.
int korgraf_displayfrage = 1;
int korgraf_hinweise = 1;
int xsync_modus = 0;

// ---- geometry ----
int breite = 1000, hoehe = 700;
// Whole window size including the menu bar. setsize makes it one pixel larger than breite and
// hoehe. A value of 0 means as large as the screen allows; a negative value means a proportion in
// ten-thousandths, resolved in fenster_oeffnen.
int winbreite = 1001, winhoehe = 701;
int menubalkenhoehe = 0;
int dept = 1, mydept = 24, border = 0;
// Screen margins subtracted from the screen size to get the largest window. The defaults are 6 and
// 26, and both are 0 in full-screen mode.
int scxrand = 6, scyrand = 26;
// Window-frame widths taken from the screen file or table. The flag is 1 once getmaxsize has set
// them.
int korgraf_xborder = 0, korgraf_yborder = 0, korgraf_borderflag = 0;
// hintergrundflag is set by setsize for depths above 32000 and gives a white background.
int fullscreenmodus = 0, hintergrundflag = 0;
int korgraf_breite = 0, korgraf_hoehe = 0, korgraf_tiefe = 0;
unsigned long korgraf_vordergrundfarbe = 0, korgraf_hintergrundfarbe = 0;
double korgraf_xmin = 0, korgraf_ymin = 0, korgraf_xmax = 0, korgraf_ymax = 0;
// xs and ys are pixels per world unit, and dx and dy are their inverses; skalierung_berechnen sets
// all four.
double korgraf_xs = 0, korgraf_ys = 0, korgraf_dx = 0, korgraf_dy = 0;
double korgraf_aspect = 1.0;

static const char KORGRAF_SCREENDATEN[] = "xkorgraf.screens";

// getmaxsize searches only the first seven entries, so the last one never matches.
const Bildschirm scr[8] = {
    {"Full-HD", 1920, 1080, 24, 8, 32, 4, 22, 0},
    {"Wide UXGA", 1920, 1200, 24, 8, 32, 4, 22, 0},
    {"Exodus auf MAC 6100", 832, 604, 8, 8, 32, 6, 24, 0},
    {"VAXstation 3100", 1024, 864, 1, 1, 8, 6, 24, 0},
    {"DEC Alpha 1280x1024", 1280, 1024, 8, 8, 32, 0, 0, 0},
    {"DEC Alpha 1024x768", 1024, 768, 8, 8, 32, 0, 0, 0},
    {"eXceed auf IBM-PC", 800, 581, 24, 8, 32, 20, 50, 0},
    {"unknown Screen", 0, 0, 0, 0, 0, 0, 0, 0},
};

static void warte_ms(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// Prints text with nothing added, flushes standard output and ends with status 1.
[[noreturn]] void err_exit(const char *text)
{
    std::printf("%s", text ? text : "");
    std::fflush(stdout);
    // a fatal end is a failure, so the status says so
    std::exit(1);
}

// ---- questions on standard input (bounded; end of input ends the question) ----
int frage_wort(const char *prompt, char *puffer, int n)
{
    if (prompt) {
        std::fputs(prompt, stdout);
        std::fflush(stdout);
    }
    int c;
    do
        c = std::getchar();
    while (c != EOF && (c == ' ' || c == '\t' || c == '\n' || c == '\r'));
    if (c == EOF || n < 2)
        return 0;
    int i = 0;
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        if (i < n - 1)
            puffer[i++] = static_cast<char>(c);
        c = std::getchar();
    }
    puffer[i] = 0;
    return 1;
}

// Accepts a leading number with trailing text ("12x" gives 12) and clamps to plus or minus
// 2147483647. With no digits it returns 0 and leaves *wert unchanged.
int frage_int(const char *prompt, int *wert)
{
    char wort[40];
    if (!frage_wort(prompt, wort, sizeof wort))
        return 0;
    char *ende;
    long v = std::strtol(wort, &ende, 10);
    if (ende == wort)
        return 0;
    if (v > 2147483647L) v = 2147483647L;
    if (v < -2147483647L) v = -2147483647L;
    *wert = static_cast<int>(v);
    return 1;
}

// ---- screen file ----
int pfad_bauen(char *puffer, int n, const char *format, const char *dir, const char *name)
{
    if (!dir || !name || n < 1)
        return 0;
    int l = std::snprintf(puffer, static_cast<size_t>(n), format, dir, name);
    return l >= 0 && l < n;
}

// First file that opens wins. The order is the current directory, the directory in $h, then
// $HOME/ruduvari1/h, then $HOME/work/ruduvari1/h.
FILE *screenmode_file_open()
{
    FILE *f = std::fopen(KORGRAF_SCREENDATEN, "r");
    if (f)
        return f;
    char pfad[200];
    if (pfad_bauen(pfad, sizeof pfad, "%s/%s", std::getenv("h"), KORGRAF_SCREENDATEN) &&
        (f = std::fopen(pfad, "r")))
        return f;
    const char *home = std::getenv("HOME");
    if (pfad_bauen(pfad, sizeof pfad, "%s/ruduvari1/h/%s", home, KORGRAF_SCREENDATEN) &&
        (f = std::fopen(pfad, "r")))
        return f;
    if (pfad_bauen(pfad, sizeof pfad, "%s/work/ruduvari1/h/%s", home, KORGRAF_SCREENDATEN) &&
        (f = std::fopen(pfad, "r")))
        return f;
    return nullptr;
}

// Skips white space and ';' comments; returns the next character or EOF.
static int naechstes_zeichen(FILE *f)
{
    int c;
    for (;;) {
        c = std::fgetc(f);
        if (c == ';') {
            while (c != EOF && c != '\n')
                c = std::fgetc(f);
            if (c == EOF)
                return EOF;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            continue;
        return c;
    }
}

// Reads one decimal int after white space without the overflow of %d.
static int lies_int(FILE *f, int *wert)
{
    char wort[24];
    int c;
    do
        c = std::fgetc(f);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    int i = 0;
    while (c != EOF && (c == '-' || c == '+' || (c >= '0' && c <= '9')) && i < 22) {
        wort[i++] = static_cast<char>(c);
        c = std::fgetc(f);
    }
    if (c != EOF)
        std::ungetc(c, f);
    wort[i] = 0;
    char *ende;
    long v = std::strtol(wort, &ende, 10);
    if (i == 0 || *ende)
        return 0;
    if (v > 32767) v = 32767;
    if (v < -32768) v = -32768;
    *wert = static_cast<int>(v);
    return 1;
}

// Each record is a quoted name, seven integers and a floating aspect. Records are read until
// width, height and depth match. A malformed record or end of file ends the search with 0.
int screenfile_suchen(FILE *datei, int w, int h, int d, Bildschirm *treffer)
{
    if (!datei)
        return 0;
    for (;;) {
        int c = naechstes_zeichen(datei);
        if (c != '"')
            return 0;
        Bildschirm e{};
        int i = 0;
        for (;;) {
            c = std::fgetc(datei);
            if (c == EOF)
                return 0;
            if (c == '"')
                break;
            if (i >= 78)  // 79 characters without the closing quote
                return 0;
            e.name[i++] = static_cast<char>(c);
        }
        e.name[i] = 0;
        int z[7];
        for (int k = 0; k < 7; ++k)
            if (!lies_int(datei, &z[k]))
                return 0;
        double aspect;
        if (std::fscanf(datei, "%lf", &aspect) != 1)
            return 0;
        e.breite = static_cast<short>(z[0]);
        e.hoehe = static_cast<short>(z[1]);
        e.tiefe = static_cast<short>(z[2]);
        e.xborder = static_cast<short>(z[3]);
        e.yborder = static_cast<short>(z[4]);
        e.xrand = static_cast<short>(z[5]);
        e.yrand = static_cast<short>(z[6]);
        e.aspect = aspect;
        if (e.breite == w && e.hoehe == h && e.tiefe == d) {
            *treffer = e;
            return 1;
        }
    }
}

// ---- opening the display ----
Display *meinXOpenDisplay(const char *name)
{
    Display *d = XOpenDisplay(name ? name : "");
    if (!d)
        d = XOpenDisplay(":0.0");
    if (!d && !displayname[0] && korgraf_displayfrage)
        frage_wort("Display ? (z.B. name:0.0) :", displayname, sizeof displayname);
    if (!d && displayname[0])
        d = XOpenDisplay(displayname);
    if (!d)
        std::printf("kann Display '%s' nicht oeffnen\n", displayname);
    return d;
}

// Only probes: the display is closed again at once.
int display_vorhanden()
{
    Display *d = XOpenDisplay("");
    if (!d)
        d = XOpenDisplay(":0.0");
    if (!d)
        return 0;
    XCloseDisplay(d);
    return 1;
}

// Works on a temporary display connection that is closed before returning. It always returns 0.
// Outside full-screen mode the size returned is the screen minus the margins: an unknown 1600x900
// screen with margins 6 and 26 gives 1594x874.
int getmaxsize(int *pbreite, int *phoehe, int *ptiefe, int *pvisualklasse)
{
    const char *n = XDisplayName("");
    std::snprintf(displayname, sizeof displayname, "%s", n ? n : "");
    if (debug)
        std::printf("Display='%s'\n", displayname);
    Display *d = meinXOpenDisplay("");
    if (!d)
        err_exit("getmaxsize() can't open Display\n");
    int s = DefaultScreen(d);
    int tiefe = DefaultDepth(d, s);
    int klasse = DefaultVisual(d, s)->c_class;
    int w = DisplayWidth(d, s);
    int h = DisplayHeight(d, s);
    if (ptiefe) *ptiefe = tiefe;
    if (pvisualklasse) *pvisualklasse = klasse;
    XCloseDisplay(d);
    // Very wide screens get fonts one hundredth of the width high, such as 38 for 3840, unless a
    // font height was already set.
    if (w > 3400) {
        if (menu_fonthoehe == 0)
            set_menu_font(w / 100, nullptr);
        if (requ_fonthoehe == 0)
            set_requ_font(w / 100, nullptr);
    }
    if (fullscreenmodus) {
        scxrand = scyrand = korgraf_xborder = korgraf_yborder = 0;
        if (debug) {
            std::printf("fullscreenmodus=%d --> alle Raender=0\n", fullscreenmodus);
            std::printf("Screen='%s' Breite=%d Hoehe=%d Tiefe=%d\n", "screenname", w, h, tiefe);
        }
        if (pbreite) *pbreite = w;
        if (phoehe) *phoehe = h;
        korgraf_borderflag = 1;
        return 0;
    }
    const char *scrname = nullptr;
    Bildschirm e{};
    // The screen file takes precedence over the built-in table. Its aspect is used only when
    // positive.
    if (FILE *f = screenmode_file_open()) {
        if (screenfile_suchen(f, w, h, tiefe, &e)) {
            korgraf_xborder = e.xborder;
            korgraf_yborder = e.yborder;
            scxrand = e.xrand;
            scyrand = e.yrand;
            if (e.aspect > 0)
                korgraf_aspect = e.aspect;
            scrname = e.name;
        }
        std::fclose(f);
    }
    // The !scrname test stops at the first match and skips the table when the file matched.
    for (int i = 0; !scrname && i < 7; ++i)
        if (scr[i].breite == w && scr[i].hoehe == h && scr[i].tiefe == tiefe) {
            korgraf_xborder = scr[i].xborder;
            korgraf_yborder = scr[i].yborder;
            scxrand = scr[i].xrand;
            scyrand = scr[i].yrand;
            scrname = scr[i].name;
        }
    // Unknown screens get frame widths 8 and 32 but keep the current margins.
    if (!scrname) {
        korgraf_xborder = 8;
        korgraf_yborder = 32;
        scrname = "unknown screen";
        if (korgraf_hinweise || debug) {
            std::printf("unbekannter Screen: Breite=%d Hoehe=%d Tiefe=%d\n", w, h, tiefe);
            std::printf("angenommene FensterRandbreiten: 8 und 32\n");
            std::printf("angenommene ScreenRandbreiten: %d und %d\n", scxrand, scyrand);
        }
        if (debug > 1) {
            frage_int("korgraf_xborder:", &korgraf_xborder);
            frage_int("korgraf_yborder:", &korgraf_yborder);
            frage_int("scxrand:", &scxrand);
            frage_int("scyrand:", &scyrand);
        }
        if (korgraf_hinweise || debug)
            std::printf("Setzen Sie in \"%s\" neue Werte fuer diesen Screen!\n", KORGRAF_SCREENDATEN);
    }
    if (debug)
        std::printf("Screen='%s' Breite=%d Hoehe=%d Tiefe=%d\n", scrname, w, h, tiefe);
    if (pbreite) *pbreite = w - scxrand;
    if (phoehe) *phoehe = h - scyrand;
    korgraf_borderflag = 1;
    return 0;
}

// tiefe also carries flags. Above 32000 it sets a white background, and the thousands then set
// debug: 34024 gives a white background, debug 2 and depth 24. Only when b and h are both nonzero
// does the window get the extra pixel and menu bar; 0 and negative values are kept for
// fenster_oeffnen.
int setsize(int b, int h, int tiefe)
{
    breite = b;
    hoehe = h;
    if (tiefe > 32000) {
        hintergrundflag = 1;
        tiefe -= 32000;
    } else
        hintergrundflag = 0;
    if (tiefe > 1000) {
        debug = tiefe / 1000;
        tiefe %= 1000;
    }
    if (b && h) {
        winbreite = b + 1;
        winhoehe = h + menubalkenhoehe + 1;
    } else {
        winbreite = b;
        winhoehe = h;
    }
    mydept = tiefe;
    if (debug)
        std::printf("setsize() menubalkenhoehe=%d hoehe=%d breite=%d tiefe=%d\n", menubalkenhoehe,
                    hoehe, breite, mydept);
    return 0;
}

// Reports the values qinital copied, which are 0 before the first qinital. The visual class is 0
// without a display.
int getsize(int *b, int *h, int *tiefe, unsigned *visualklasse)
{
    if (b) *b = korgraf_breite;
    if (h) *h = korgraf_hoehe;
    if (tiefe) *tiefe = korgraf_tiefe;
    if (visualklasse)
        *visualklasse = dpy ? static_cast<unsigned>(DefaultVisual(dpy, DefaultScreen(dpy))->c_class) : 0;
    return 0;
}

// Switching off restores the default margins 6 and 26.
void fullscreen_modus(int an)
{
    fullscreenmodus = an ? 1 : 0;
    scxrand = an ? 0 : 6;
    scyrand = an ? 0 : 26;
}

// Makes palette entry 0 white and entry 1 black. It has effect only on colour tables built
// afterwards.
int setzehintergrundweiss()
{
    for (int k = 0; k < 3; ++k) {
        rgbtabelle[0][k] = 255;
        rgbtabelle[1][k] = 0;
    }
    hintergrundistschwarz = 0;
    return 0;
}

// Example: breite 1000 with xmin 0 and xmax 10 gives xs 99.9 pixels per unit and dx about 0.01.
void skalierung_berechnen()
{
    korgraf_xs = (breite - 1) / (korgraf_xmax - korgraf_xmin);
    korgraf_ys = (hoehe - 1) / (korgraf_ymax - korgraf_ymin);
    korgraf_dx = 1 / korgraf_xs;
    korgraf_dy = 1 / korgraf_ys;
}

void show_defaultvisual()
{
    if (!dpy)
        return;
    Visual *v = DefaultVisual(dpy, DefaultScreen(dpy));
    static const char *const namen[6] = {"=StaticGray", "=GrayScale", "=StaticColor",
                                         "=PseudoColor", "=TrueColor", "=DirectColor"};
    std::printf("visualid=%ld  ", static_cast<long>(v->visualid));
    std::printf("c_class=%d", v->c_class);
    if (v->c_class >= 0 && v->c_class <= 5)
        std::printf("%s\n", namen[v->c_class]);
    else
        std::printf("\n");
    if (v->c_class == TrueColor || v->c_class == DirectColor || debug > 1)
        std::printf("red_mask=%02lX green_mask=%02lX blue_mask=%02lX\n", v->red_mask, v->green_mask,
                    v->blue_mask);
    std::printf("bits_per_rgb=%d  map_entries=%d\n", v->bits_per_rgb, v->map_entries);
}

// XInternAtom with only_if_exists True gives None for an atom nobody has interned, and the next
// convention is then tried. If none exists, nothing is set. The Motif hints are flags, functions,
// decorations, input mode and status: flags 2 marks the decorations field as valid, and
// decorations 0 asks for no frame.
void setfullscreen(Display *d, Window w)
{
    Atom a = XInternAtom(d, "_MOTIF_WM_HINTS", True);
    if (a != None) {
        long hints[5] = {2, 0, 0, 0, 0};
        XChangeProperty(d, w, a, a, 32, PropModeReplace, reinterpret_cast<unsigned char *>(hints), 5);
        if (debug)
            std::printf("setfullscreen: MOTIF\n");
        return;
    }
    static const char *const namen[2] = {"KWM_WIN_DECORATION", "_WIN_HINTS"};
    static const char *const meldung[2] = {"setfullscreen: KWM", "setfullscreen: GNOME"};
    for (int i = 0; i < 2; ++i) {
        a = XInternAtom(d, namen[i], True);
        if (a == None)
            continue;
        if (debug)
            std::printf("%s\n", meldung[i]);
        long wert = 0;
        XChangeProperty(d, w, a, a, 32, PropModeReplace, reinterpret_cast<unsigned char *>(&wert), 1);
        return;
    }
}

// Opens the display, requires a menu font, adds the menu-bar height to a positive winhoehe, fits
// the size to the screen, then creates, names and maps the window. It finishes with the menu bar,
// which is skipped in full-screen mode.
static void fenster_oeffnen()
{
    warte_ms(40);
    dpy = meinXOpenDisplay(displayname);
    if (!dpy) {
        korgraf_dpy = nullptr;
        err_exit("inital() can't open Display\n");
    }
    korgraf_dpy = dpy;
    if (!menu_font_anfordern()) {
        // a window whose menus and dialogs can show no text is no use
        std::fprintf(stderr, "Fehler: kein Font gefunden.\n");
        XCloseDisplay(dpy);
        dpy = korgraf_dpy = nullptr;
        std::exit(1);
    }
    if (menuvorhanden())
        menubalkenhoehe = zeilenabstand + 2;
    if (debug)
        std::printf("opengrafik() menubalkenhoehe=%d\n", menubalkenhoehe);
    if (winhoehe > 0)
        winhoehe += menubalkenhoehe;

    screen = DefaultScreenOfDisplay(dpy);
    unsigned long vorder, hinter;
    if (hintergrundflag) {
        setzehintergrundweiss();
        vorder = BlackPixelOfScreen(screen);
        hinter = WhitePixelOfScreen(screen);
    } else {
        vorder = WhitePixelOfScreen(screen);
        hinter = BlackPixelOfScreen(screen);
    }
    korgraf_vordergrundfarbe = vorder;
    korgraf_hintergrundfarbe = hinter;

    int maxbreite = WidthOfScreen(screen) - scxrand;
    int maxhoehe = HeightOfScreen(screen) - scyrand;
    if (debug)
        std::printf("winbreite=%d maxbreite=%d\nwinhoehe=%d  maxhoehe=%d\n", winbreite, maxbreite,
                    winhoehe, maxhoehe);
    // A negative winhoehe is taken here as ten-thousandths of the usable width. With -5000 and
    // maxbreite 1914 it gives c 957, hoehe 956 and winhoehe 957 plus the menu bar.
    if (maxbreite < winbreite || winbreite == 0) {
        winbreite = maxbreite;
        breite = maxbreite - 1;
        if (winhoehe < 0) {
            int c = static_cast<int>((-static_cast<long>(winhoehe) * maxbreite) / 10000);
            winhoehe = c + menubalkenhoehe;
            hoehe = c - 1;
        }
    }
    if (winhoehe == 0 || maxhoehe < winhoehe) {
        winhoehe = maxhoehe;
        hoehe = maxhoehe - menubalkenhoehe - 1;
        // A negative winbreite is taken as ten-thousandths of the usable height below the menu
        // bar. With -15000, maxhoehe 1054 and menu bar 20 it gives 1551.
        if (winbreite < 0) {
            winbreite = static_cast<int>((static_cast<long>(maxhoehe - menubalkenhoehe) * -winbreite) / 10000);
            breite = winbreite - 1;
        }
        if (maxbreite < winbreite) {
            winbreite = maxbreite;
            breite = maxbreite - 1;
            std::printf("winbreite=maxbreite=%d\n", winbreite);
        }
    }

    xswa.background_pixel = hinter;
    xswa.border_pixel = vorder;
    // StructureNotifyMask: the window's DestroyNotify tells that another client destroyed it
    xswa.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
    dept = DefaultDepthOfScreen(screen);
    if (debug)
        std::printf("XDefaultDepthOfScreen()=%d  mydept=%d\n", dept, mydept);
    // The requested depth never exceeds the server's default depth.
    if (dept < mydept)
        mydept = dept;

    // a size left negative or zero by odd arguments still gives a valid window
    unsigned wb = winbreite > 0 ? static_cast<unsigned>(winbreite) : 1;
    unsigned wh = winhoehe > 0 ? static_cast<unsigned>(winhoehe) : 1;
    // The window is centred horizontally at the top of the screen.
    win10 = XCreateWindow(dpy, RootWindowOfScreen(screen), (WidthOfScreen(screen) - winbreite) >> 1, 0,
                          wb, wh, static_cast<unsigned>(border), dept, InputOutput,
                          DefaultVisualOfScreen(screen), CWBackPixel | CWBorderPixel | CWEventMask, &xswa);
    if (debug)
        show_defaultvisual();
    // The screen's default graphics context is used for all drawing of the library.
    gc = DefaultGCOfScreen(screen);
    // copies from the window must not flood the queue with NoExpose events
    XSetGraphicsExposures(dpy, gc, False);

    // Full-screen windows get no title and no WM_DELETE_WINDOW protocol, so the window manager's
    // close request is not asked for.
    if (fullscreenmodus)
        setfullscreen(dpy, win10);
    else {
        XChangeProperty(dpy, win10, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<unsigned char *>(korgraf_fenstername),
                        static_cast<int>(std::strlen(korgraf_fenstername)));
        WM_PROTOCOLS = XInternAtom(dpy, "WM_PROTOCOLS", False);
        WM_DELETE_WINDOW = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
        XChangeProperty(dpy, win10, WM_PROTOCOLS, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(&WM_DELETE_WINDOW), 1);
    }
    XSetForeground(dpy, gc, vorder);
    XSetBackground(dpy, gc, hinter);
    XSetLineAttributes(dpy, gc, 1, LineSolid, CapRound, JoinRound);
    pattern = 64;
    XMapWindow(dpy, win10);
    // Waits until the server has handled the mapping before the first drawing.
    XSync(dpy, False);
    korgraf_win = ziel();
    korgraf_gc = gc;
    if (!fullscreenmodus)
        menu_setzen();
}

// Opens the window only on the first call. Later calls just reset the world window, scale and
// drawing state. At depth 24 the start colour is white on black or black on white; otherwise it is
// palette index 1.
int qinital(int m, double xmin, double ymin, double xmax, double ymax)
{
    modus = m;
    korgraf_xmin = xmin;
    korgraf_ymin = ymin;
    korgraf_xmax = xmax;
    korgraf_ymax = ymax;
    if (!dpy)
        fenster_oeffnen();
    XSync(dpy, False);
    setpattern(64);
    korgraf_initalflag = 1;
    korgraf_breite = breite;
    korgraf_hoehe = hoehe;
    korgraf_win = ziel();
    korgraf_dpy = dpy;
    korgraf_screen = screen;
    korgraf_gc = gc;
    korgraf_tiefe = mydept;
    skalierung_berechnen();
    plotdatei_bild_beginn();
    if (korgraf_tiefe == 24)
        color(hintergrundistschwarz ? 0xFFFFFF : 0);
    else
        color(1);
    warte_ms(40);
    return 0;
}

int inital(float *xmin, float *ymin, float *xmax, float *ymax)
{
    return qinital(1, *xmin, *ymin, *xmax, *ymax);
}

// Rescales only when both ranges are non-empty, so equal limits keep the old scale and avoid a
// division by zero.
int inital_new(double xmin, double ymin, double xmax, double ymax)
{
    if (xmin != xmax && ymin != ymax) {
        korgraf_xmin = xmin;
        korgraf_ymin = ymin;
        korgraf_xmax = xmax;
        korgraf_ymax = ymax;
        skalierung_berechnen();
    }
    korgraf_initalflag = 1;
    plotdatei_bild_beginn();
    return 0;
}

// ---- pixmaps that may not fit the server ----
static bool pixmap_fehler = false;
static XErrorHandler pixmap_vorher = nullptr; // the handler in force outside pixmap_anlegen
// Records only size errors. Others go to the handler that was in force before; with none they are
// ignored.
static int pixmap_fehler_merken(Display *d, XErrorEvent *e)
{
    if (e->error_code == BadAlloc || e->error_code == BadValue)
        pixmap_fehler = true;
    else if (pixmap_vorher)
        return pixmap_vorher(d, e); // not about the size: a gone window, for one
    return 0;
}

// Returns 0 without a window or when the server refuses the size. Zero dimensions become 1.
Pixmap pixmap_anlegen(unsigned w, unsigned h, int d)
{
    if (!dpy || !win10)
        return 0;
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    // the request is checked at once: its error must not reach the default
    // handler (which ends the program), nor a later, unrelated request
    XSync(dpy, False);
    pixmap_fehler = false;
    pixmap_vorher = XSetErrorHandler(pixmap_fehler_merken);
    Pixmap p = XCreatePixmap(dpy, win10, w, h, static_cast<unsigned>(d));
    XSync(dpy, False);
    XSetErrorHandler(pixmap_vorher);
    if (pixmap_fehler) {
        std::printf("Pixmap %ux%u nicht angelegt (zu gross fuer den X-Server)\n", w, h);
        return 0;
    }
    return p;
}

// Clamps to the screen size in pixels and changes nothing without a display.
void fenstergroesse_begrenzen(unsigned &w, unsigned &h)
{
    if (!dpy)
        return;
    int s = DefaultScreen(dpy);
    unsigned sb = static_cast<unsigned>(DisplayWidth(dpy, s)), sh = static_cast<unsigned>(DisplayHeight(dpy, s));
    if (w > sb)
        w = sb;
    if (h > sh)
        h = sh;
}

// Ends a picture by copying the drawing target into the backing pixmap, which is created on the
// first call. If the pixmap cannot be made, the copy is skipped but the picture still ends. It
// returns XSync's result and clears korgraf_initalflag.
int term_refresh()
{
    if (plo_i > 1)
        kor_flush();
    if (!korgraf_initalflag) {
        if (korgraf_hinweise || debug)
            std::printf("WARNING: term_refresh() without inital()\n");
    } else {
        if (dpy && win10) {
            if (!korgraf_rambild)
                korgraf_rambild = pixmap_anlegen(static_cast<unsigned>(winbreite > 0 ? winbreite : 1),
                                                 static_cast<unsigned>(winhoehe > 0 ? winhoehe : 1), dept);
            if (korgraf_rambild) {
                XCopyArea(dpy, ziel(), korgraf_rambild, gc, 0, 0,
                          static_cast<unsigned>(winbreite > 0 ? winbreite : 1),
                          static_cast<unsigned>(winhoehe > 0 ? winhoehe : 1), 0, 0);
                XSync(dpy, False);
                korgraf_refreshflag = 1;
                korgraf_rambildflag = 1;
            }
        }
        plotdatei_bild_ende();
    }
    int r = 0;
    if (dpy) {
        if ((modus & 3) == 2 && win10)
            XLowerWindow(dpy, win10);
        r = XSync(dpy, False);
    }
    korgraf_initalflag = 0;
    return r;
}

int term() { return term_refresh(); }

// The order matters. The double buffer and backing pixmap are freed first, then the plot file.
// menu_clear must run before the display closes, then the fonts, the window and the display
// follow. The globals are reset last, so a later qinital opens everything anew.
void term_exit()
{
    if (dpuffer)
        changebuffer(0, 0);
    if (korgraf_rambild && dpy)
        XFreePixmap(dpy, korgraf_rambild);
    korgraf_rambild = 0;
    korgraf_rambildflag = 0;
    plotdatei_schliessen();
    if (dpy)
        menu_clear();
    schriften_freigeben();
    if (dpy && win10)
        XDestroyWindow(dpy, win10);
    win10 = 0;
    if (dpy)
        XCloseDisplay(dpy);
    dpy = korgraf_dpy = nullptr;
    gc = korgraf_gc = nullptr;
    screen = korgraf_screen = nullptr;
    korgraf_win = 0;
    korgraf_initalflag = 0;
    menu_reset();
    menubalkenhoehe = 0;
    requester_font_flag = 0;
}

// With a differing from b, the first call creates the buffer and copies the window into it. Later
// calls copy the buffer onto the window. With a equal to b, both pixmaps are freed and drawing
// returns to the window.
int changebuffer(int a, int b)
{
    if (!dpy || !win10)
        return 0;
    unsigned wb = static_cast<unsigned>(winbreite > 0 ? winbreite : 1);
    unsigned wh = static_cast<unsigned>(winhoehe > 0 ? winhoehe : 1);
    if (a != b) {
        if (!dpuffer) {
            // without a buffer drawing simply stays on the window
            dpuffer = pixmap_anlegen(wb, wh, dept);
            if (dpuffer)
                XCopyArea(dpy, win10, dpuffer, gc, 0, 0, wb, wh, 0, 0);
        } else
            XCopyArea(dpy, dpuffer, win10, gc, 0, 0, wb, wh, 0, 0);
        XSync(dpy, False);
    } else {
        if (dpuffer)
            XFreePixmap(dpy, dpuffer);
        if (leerpuffer)
            XFreePixmap(dpy, leerpuffer);
        dpuffer = leerpuffer = 0;
        XSync(dpy, False);
    }
    korgraf_win = ziel();
    return 0;
}

// The title property has type STRING, so two-byte UTF-8 sequences with lead byte C2 or C3 become
// Latin-1. "ä" (C3 A4) gives ((0xC3 << 6) & 0xFF) + 0x24 = 0xE4.
void set_kortitel(const char *titel)
{
    if (!titel)
        titel = "";
    int j = 0;
    for (int i = 0; titel[i] && j < 199; ++i) {
        unsigned char c = static_cast<unsigned char>(titel[i]);
        unsigned char n = static_cast<unsigned char>(titel[i + 1]);
        if ((c == 0xC2 || c == 0xC3) && (n & 0xC0) == 0x80) {
            korgraf_fenstername[j++] = static_cast<char>(((c << 6) & 0xFF) + (n & 0x3F));
            ++i;
        } else
            korgraf_fenstername[j++] = static_cast<char>(c);
    }
    korgraf_fenstername[j] = 0;
    if (dpy && win10) {
        XChangeProperty(dpy, win10, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<unsigned char *>(korgraf_fenstername), j);
        XFlush(dpy);
    }
}

void setaspect(double a) { korgraf_aspect = a; }
double getaspect() { return korgraf_aspect; }
// Ratio of the vertical to the horizontal scale, divided by the screen aspect.
double getraspect() { return korgraf_xs / korgraf_ys / korgraf_aspect; }

// Parses the first number in korgraf_version, skipping the text before its first digit.
double get_korgraf_version()
{
    const char *p = korgraf_version;
    while (*p && (*p < '0' || *p > '9'))
        ++p;
    double v = 0;
    std::sscanf(p, "%lf", &v);
    return v;
}

void setxsync(int m) { xsync_modus = m; }

// Also sets menu_debug, so menus report at the same level.
void kor_setdebug(int n)
{
    debug = n;
    menu_debug = n;
}
