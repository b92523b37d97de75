// Colours, line patterns and draw mode: the palette and the colour table built
// from it, direct 0xRRGGBB colours on 24-bit screens, dash lists and thick
// lines, exclusive-or drawing; each change is echoed into a PostScript file.
#include "intern.h"
#include <cstdlib>
#include <cstring>

// ---- palette and colour table ----
unsigned char rgbtabelle[32][3] = {
    {0, 0, 0},       {255, 255, 255}, {255, 0, 0},     {0, 255, 0},     {0, 0, 255},
    {255, 0, 255},   {255, 255, 0},   {127, 127, 127}, {0, 255, 200},   {200, 200, 200},
    {255, 100, 100}, {100, 255, 100}, {100, 100, 255}, {255, 100, 255}, {255, 255, 100},
    {80, 80, 80},    {0, 255, 255},   {255, 194, 194}, {255, 159, 63},  {63, 191, 255},
    {191, 255, 63},  {255, 200, 200}, {142, 35, 107},  {204, 50, 50},   {173, 234, 234},
    {255, 128, 0},   {255, 0, 128},   {255, 128, 128}, {128, 255, 0},   {0, 255, 128},
    {128, 255, 128}, {128, 0, 255},
};
// 1 while palette entry 0 is black. setzergbtabelle, setcolor on index 0 and setzehintergrundweiss
// keep it current. color() uses it to invert grey levels in the PostScript output, so white (1 1
// 1) on a black screen prints as black (0 0 0) on paper.
int hintergrundistschwarz = 1;
// Upper limit for the colour table size. farbtabelle_erstellen takes the smaller of this and 2 to
// the power of the depth. On screens of 24 bits or more, tabellenindex also takes a value as an
// index only below it.
int maximaleanzahlfarben = 4096;
// Array of farbtabelle_groesse entries from calloc, null until the first build. Each entry keeps
// the requested 16-bit red, green and blue next to the pixel the server gave.
XColor *colortabelle = nullptr;
int farbtabelle_groesse = 0;
// Last value passed to color(), either a table index or 0xRRGGBB. drawmode uses it to restore the
// foreground after exclusive-or drawing.
int kor_farbe = -1;

// ---- line pattern and draw mode ----
unsigned short pattern = 64;
// Nonzero while drawmode 3 is in force; it then holds the pixel used as the exclusive-or
// foreground. The next drawmode call sees it and restores the colour from kor_farbe.
int pixelwert = 0;

// One dash list in the form XSetDashes takes: n lengths in laengen, with gestrichelt 0 meaning a
// solid line.
struct Strichliste {
    int n;
    int gestrichelt;
    char laengen[6];
};
static const Strichliste normaleLinie = {0, 0, {}};
// Indexed by the low three bits of pattern. Value 0 goes to normaleLinie instead, so entry 0 is
// never read.
static const Strichliste gestrichelt[8] = {
    {0, 0, {}},
    {2, 1, {2, 5}},               // dotted
    {4, 1, {8, 5, 2, 5}},         // dotdash
    {2, 1, {8, 3}},               // shortdash
    {2, 1, {12, 4}},              // longdash
    {6, 1, {8, 5, 2, 5, 2, 5}},   // dotdotdash
    {4, 1, {10, 5, 4, 5}},        // ldotdash
    {2, 1, {10, 3}},              // mdash
};

// Maps the first one or two letters of a pen name to a pattern value.
struct Stift {
    char erster, zweiter;  // second letter 0: any
    unsigned short wert;
};
// Searched in order until erster is 0, and the first match wins. "LP..." therefore gives 0x66,
// while any other name starting with L gives 0x64. 0x61 has low bits 1 and selects the dotted
// list.
static const Stift patt_tabelle[] = {
    {'N', 'O', 64},   {'P', 'U', 0x61}, {'D', 'O', 0x61}, {'P', 'S', 0x62},
    {'D', 'D', 0x62}, {'K', 'S', 0x63}, {'S', 'D', 0x63}, {'P', 'P', 0x65},
    {'L', 'P', 0x66}, {'M', 'S', 0x67}, {'L', 0, 0x64},   {0, 0, 0},
};

// Per-source counters, so at most three allocation warnings are printed for the table build and
// three for setcolor.
static int warnungen_erstellen = 0, warnungen_setcolor = 0;

// Copies at most 32 RGB triples and leaves later palette entries as they were. Only colour tables
// built afterwards read the palette, so call it before the table exists.
void setzergbtabelle(int anzahl, const unsigned char *rgb)
{
    if (!rgb || anzahl < 0)
        return;
    int n = anzahl;
    if (n > 32) {
        std::printf("setzergbtabelle(%d..): auf %d beschraenkt\n", anzahl, 32);
        n = 32;
    }
    std::memcpy(rgbtabelle, rgb, static_cast<size_t>(n) * 3);
    hintergrundistschwarz = rgbtabelle[0][0] == 0 && rgbtabelle[0][1] == 0 && rgbtabelle[0][2] == 0;
}

void setmaxfarben(int n) { maximaleanzahlfarben = n; }

// Widens an 8-bit channel to 16 bits: 255 gives 65535, 128 gives 32896.
int mul257(int v) { return v * 257; }

// On allocation failure the entry keeps its previous pixel (0 on the first build, from calloc) and
// a warning is printed while the counter is below three.
static void eintrag_setzen(int i, int r, int g, int b, int *warnzaehler, const char *meldung)
{
    XColor &c = colortabelle[i];
    unsigned long alt = c.pixel;
    c.red = static_cast<unsigned short>(r);
    c.green = static_cast<unsigned short>(g);
    c.blue = static_cast<unsigned short>(b);
    c.flags = 0;
    // XAllocColor replaces red, green and blue with the values the hardware actually gives, which
    // is why they are written again below.
    if (!XAllocColor(dpy, DefaultColormapOfScreen(screen), &c)) {
        c.pixel = alt;
        if ((*warnzaehler)++ < 3)
            std::printf(meldung, i);
    }
    // the table keeps the colour asked for beside the pixel the server gave
    c.red = static_cast<unsigned short>(r);
    c.green = static_cast<unsigned short>(g);
    c.blue = static_cast<unsigned short>(b);
    c.flags = DoRed | DoGreen | DoBlue;
}

// Builds the table only once and does nothing without a display. Sizes: depth 8 or less gives 256,
// depth 24 gives 16777216, capped to 4096 by default. If calloc fails, a size above 256 drops to
// 256 and is then halved on each further failure; a failure at a size below 16 ends the program.
// Entries from 32 up start as mid grey 0x8000.
void farbtabelle_erstellen()
{
    if (colortabelle || !dpy)
        return;
    if (debug)
        std::printf("farbtabelle_erstellen()\n");
    // Depths of 30 or more count as 2 to the power of 30 before the cap.
    long n = mydept <= 8 ? 256 : (mydept >= 30 ? (1L << 30) : (1L << mydept));
    if (n > maximaleanzahlfarben)
        n = maximaleanzahlfarben;
    if (n < 1)
        n = 1;
    bool fehler = false;
    for (;;) {
        colortabelle = static_cast<XColor *>(std::calloc(static_cast<size_t>(n), sizeof(XColor)));
        if (colortabelle)
            break;
        std::printf("zu wenig Speicher fuer %ld Farben\n", n);
        fehler = true;
        if (n > 256)
            n = 256;
        else if (n < 16)
            err_exit("");
        else
            n /= 2;
    }
    if (fehler)
        std::printf("nur %ld Farben verfuegbar.\n", n);
    farbtabelle_groesse = static_cast<int>(n);
    for (int i = 0; i < farbtabelle_groesse; ++i) {
        if (i < 32)
            eintrag_setzen(i, rgbtabelle[i][0] * 257, rgbtabelle[i][1] * 257, rgbtabelle[i][2] * 257,
                           &warnungen_erstellen, "XAllocColor() kann Farbe %d nicht erhalten\n");
        else
            eintrag_setzen(i, 0x8000, 0x8000, 0x8000, &warnungen_erstellen,
                           "XAllocColor() kann Farbe %d nicht erhalten\n");
    }
    if (debug)
        std::printf("farbtabelle_erstellen() fertig\n");
}

// Afterwards the next farbtabelle_erstellen, such as the one from setcolor, builds a fresh table
// from the palette.
void farbtabelle_freigeben()
{
    std::free(colortabelle);
    colortabelle = nullptr;
    farbtabelle_groesse = 0;
}

// Valid range is 0 to farbtabelle_groesse - 1. Anything else prints the range and gives false.
static bool index_gueltig(int index)
{
    if (index >= 0 && index < farbtabelle_groesse)
        return true;
    std::printf("Farbe %d liegt ausserhalb der Farbtabelle (0..%d)\n", index, farbtabelle_groesse - 1);
    return false;
}

// r, g and b are 0..255 and are widened by 257. The table is built first if needed. The result is
// 0 in every case, including a bad index.
int setcolor(int index, int r, int g, int b)
{
    if (!dpy) {
        std::printf("setcolor geht erst nach 'inital()'\n");
        return 0;
    }
    if (debug > 1)
        std::printf("setcolor(%d,r=%d,g=%d,b=%d)\n", index, r, g, b);
    farbtabelle_erstellen();
    if (!index_gueltig(index))
        return 0;
    eintrag_setzen(index, r * 257, g * 257, b * 257, &warnungen_setcolor,
                   "in setcolor(): XAllocColor() kann Farbe %d nicht erhalten\n");
    if (index == 0)
        hintergrundistschwarz = r == 0 && g == 0 && b == 0;
    return 0;
}

// Before a table exists it reads the palette for indices 0..31. After that it reads the stored
// 16-bit values shifted right by 8, so 65535 gives 255. It returns 1 when found; otherwise the
// outputs are set to 0.
int getcolor(int index, int *r, int *g, int *b)
{
    int rr = 0, gg = 0, bb = 0;
    int ok = 0;
    if (colortabelle) {
        if (index_gueltig(index)) {
            rr = colortabelle[index].red >> 8;
            gg = colortabelle[index].green >> 8;
            bb = colortabelle[index].blue >> 8;
            ok = 1;
        }
    } else if (index >= 0 && index < 32) {
        rr = rgbtabelle[index][0];
        gg = rgbtabelle[index][1];
        bb = rgbtabelle[index][2];
        ok = 1;
    }
    if (r) *r = rr;
    if (g) *g = gg;
    if (b) *b = bb;
    return ok;
}

// Below 24 bits a 0xRRGGBB value (one that is no table index) gets the pixel
// the server allocates for it, or the nearest table entry when none is free.
static unsigned long rgb_zu_pixel_klein(int farbe)
{
    // Example: 0x804000 gives r 128, g 64, b 0.
    int r = (farbe >> 16) & 0xFF, g = (farbe >> 8) & 0xFF, b = farbe & 0xFF;
    XColor c{};
    c.red = static_cast<unsigned short>(r * 257);
    c.green = static_cast<unsigned short>(g * 257);
    c.blue = static_cast<unsigned short>(b * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(dpy, DefaultColormapOfScreen(screen), &c))
        return c.pixel;
    // Nearest entry by squared RGB distance; on a tie the lower index stays chosen.
    long bester = -1;
    int wahl = 0;
    for (int i = 0; i < farbtabelle_groesse; ++i) {
        long dr = (colortabelle[i].red >> 8) - r, dg = (colortabelle[i].green >> 8) - g,
             db = (colortabelle[i].blue >> 8) - b;
        long d = dr * dr + dg * dg + db * db;
        if (bester < 0 || d < bester) {
            bester = d;
            wahl = i;
        }
    }
    return colortabelle[wahl].pixel;
}

// Which table entry a colour value names, or -1 for a direct 0xRRGGBB value.
static int tabellenindex(int farbe)
{
    // Below 24 bits every non-negative value under the table size is an index. With 256 entries,
    // 0xFF0000 gives -1 and is treated as a direct colour.
    if (korgraf_tiefe < 24) {
        farbtabelle_erstellen();
        if (colortabelle && farbe >= 0 && farbe < farbtabelle_groesse)
            return farbe;
        return -1;
    }
    // At 24 bits or more the table is not built here. While it exists, values 0..4095 with the
    // default limit name entries, so blue levels 0x000000..0x000FFF cannot be given directly.
    if (colortabelle && farbe >= 0 && farbe < maximaleanzahlfarben && farbe < farbtabelle_groesse)
        return farbe;
    return -1;
}

unsigned long farbe_zu_pixel(int farbe)
{
    int i = tabellenindex(farbe);
    if (i >= 0)
        return colortabelle[i].pixel;
    if (korgraf_tiefe < 24 && colortabelle && dpy)
        return rgb_zu_pixel_klein(farbe);
    // On deep screens a direct value is taken as the pixel value itself, low 24 bits only.
    return static_cast<unsigned long>(farbe) & 0xFFFFFFUL;
}

void color(int farbe)
{
    // kor_flush runs first, so what it sends goes out before the foreground changes.
    if (plo_i > 1)
        kor_flush();
    // Negative values are rejected below 24 bits, and kor_farbe keeps its old value.
    if (korgraf_tiefe < 24 && farbe < 0) {
        std::printf("Farbe %d liegt ausserhalb der Farbtabelle\n", farbe);
        return;
    }
    if (dpy && gc)
        XSetForeground(dpy, gc, farbe_zu_pixel(farbe));
    if (ps_offen()) {
        plot_stroke_beenden();
        double r, g, b;
        int i = dpy ? tabellenindex(farbe) : -1;
        if (i >= 0) {
            r = colortabelle[i].red / 65535.0;
            g = colortabelle[i].green / 65535.0;
            b = colortabelle[i].blue / 65535.0;
        } else {
            r = ((farbe >> 16) & 0xFF) / 255.0;
            g = ((farbe >> 8) & 0xFF) / 255.0;
            b = (farbe & 0xFF) / 255.0;
        }
        // Grey inversion example: 0.2 0.2 0.2 is written as 0.8 0.8 0.8 when the background is
        // black.
        if (hintergrundistschwarz && r == g && g == b)
            r = g = b = 1 - r;
        ps_printf("%lf %lf %lf setrgbcolor\n", r, g, b);
    }
    kor_farbe = farbe;
}

// Example: 255, 128, 0 gives 0xFF8000. A value below the table size, such as rgbcolor(0,0,5), is
// taken as table index 5.
void rgbcolor(int r, int g, int b) { color(r * 65536 + g * 256 + b); }

// Mode 3 starts exclusive-or drawing; modes 1 and 2 return to plain copying. Leaving mode 3
// restores the foreground from kor_farbe. With a table, other modes are ignored silently; without
// one they print an error.
void drawmode(int m)
{
    if (!dpy || !gc)
        return;
    if (colortabelle) {
        if (m == 3) {
            // The foreground is the pixel of entry 0, or entry 1 when entry 0's pixel is 0. If
            // both are 0, GXequiv is used instead of GXxor.
            unsigned long p0 = colortabelle[0].pixel;
            unsigned long p1 = farbtabelle_groesse > 1 ? colortabelle[1].pixel : 0;
            pixelwert = static_cast<int>(p0 ? p0 : p1);
            XSetForeground(dpy, gc, static_cast<unsigned long>(pixelwert));
            XSetFunction(dpy, gc, (p0 == 0 && p1 == 0) ? GXequiv : GXxor);
            return;
        }
        if (pixelwert) {
            XSetForeground(dpy, gc, farbe_zu_pixel(kor_farbe));
            pixelwert = 0;
        }
        if (m == 1 || m == 2)
            XSetFunction(dpy, gc, GXcopy);
        return;
    }
    if (m == 3) {
        pixelwert = 0xFFFFFF;
        XSetForeground(dpy, gc, 0xFFFFFF);
        XSetFunction(dpy, gc, GXxor);
        return;
    }
    if (pixelwert) {
        XSetForeground(dpy, gc, farbe_zu_pixel(kor_farbe));
        pixelwert = 0;
    }
    if (m == 1 || m == 2)
        XSetFunction(dpy, gc, GXcopy);
    else
        std::printf("Error in drawmode(): wrong mode=%d\n", m);
}

// The low three bits select the dash list, and bit 0x100 selects a line width of 3. Setting the
// current value again returns at once and writes nothing.
int setpattern(int muster)
{
    unsigned short neu = static_cast<unsigned short>(muster);
    if (neu == pattern)
        return 0;
    if (debug)
        std::printf("setpattern(%04X)\n", neu);
    const Strichliste &liste = (neu & 7) ? gestrichelt[neu & 7] : normaleLinie;
    const Strichliste &alte = (pattern & 7) ? gestrichelt[pattern & 7] : normaleLinie;
    if (dpy && gc) {
        if (liste.gestrichelt)
            XSetDashes(dpy, gc, 0, liste.laengen, liste.n);
        XSetLineAttributes(dpy, gc, (neu & 0x100) ? 3 : 1, liste.gestrichelt ? LineOnOffDash : LineSolid,
                           CapRound, JoinRound);
    }
    if (ps_offen()) {
        plot_stroke_beenden();
        // The PostScript file gets a width only when the thick bit changes, and "[] 0 setdash"
        // only when going from dashed to solid.
        if ((neu & 0x100) && !(pattern & 0x100))
            ps_printf("3 setlinewidth ");
        else if (!(neu & 0x100) && (pattern & 0x100))
            ps_printf("1 setlinewidth ");
        if (liste.gestrichelt) {
            ps_printf("[");
            for (int i = 0; i < liste.n; ++i)
                ps_printf("%d ", liste.laengen[i]);
            ps_printf("] 0 setdash\n");
        } else if (alte.gestrichelt)
            ps_printf("[] 0 setdash\n");
    }
    pattern = neu;
    return 0;
}

// "FE" or "BO" set the thick bit and keep the dash. Table names keep the thick bit, except "NO",
// which returns to plain 64. Unknown names and empty names also give 64. Example: "DO" gives 0x61,
// written as [2 5] 0 setdash.
void kor_pen(const char *name)
{
    if (plo_i > 1)
        kor_flush();
    if (!name)
        name = "";
    if ((name[0] == 'F' && name[1] == 'E') || (name[0] == 'B' && name[1] == 'O')) {
        setpattern(pattern | 0x100);
        return;
    }
    for (const Stift *s = patt_tabelle; s->erster; ++s)
        if (s->erster == name[0] && (s->zweiter == 0 || (name[0] && s->zweiter == name[1]))) {
            setpattern(s->wert == 64 ? 64 : (s->wert | (pattern & 0x100)));
            return;
        }
    setpattern(64);
}

void pen(const char *name)
{
    // a record whose first byte is a control code carries the text's address
    // in its second pointer-sized field
    if (name && static_cast<unsigned char>(name[0]) < 32) {
        const char *text;
        // Copied byte by byte, so the pointer is read whatever the record's alignment.
        std::memcpy(&text, name + sizeof(void *), sizeof text);
        name = text;
    }
    kor_pen(name);
}

void bpencolor(int farbe) { bpen = farbe; }
void rgbbpencolor(int r, int g, int b) { bpen = r * 65536 + g * 256 + b; }
