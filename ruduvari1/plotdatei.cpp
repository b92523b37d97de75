// Plot files: recording the picture's moves and draws (and, for PostScript,
// colours, patterns and text) into an EPS, an IFF "VECT" or a plot-command
// file, one file per picture; the file-name look-up through $ENV.
#include "intern.h"
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

// ---- recording state ----
int korgraf_postflag = 0, korgraf_iffflag = 0;
// qsaveflag means a picture file is open now. qsave1flag means recording was asked for, so
// plotdatei_bild_beginn reopens the file for each new picture.
int qsaveflag = 0, qsave1flag = 0;
static const char korgraf_bildname_default[] = "BILD.TMP";
// Name of the picture file; plotsave replaces it with the value of PLOTSAVE when that is set and
// not empty.
static char korgraf_bildname[200] = "BILD.TMP";
FILE *korgraf_fpbild = nullptr;
static int schreibfehler = 0;  // a write failed since the file was opened

// ---- PostScript ----
static double psxmin, psymin, psxcal, psycal;
// lzugi counts elements of the current path, the move included, so a value above 1 means there is
// something to stroke. pen2count counts draws for the periodic "sm", and ncount counts elements on
// the current output line.
static int lzugi = 0, pen2count = 0, ncount = 0;
static double ps_letztx = 0, ps_letzty = 0;  // current point, for a draw after a stroke
// Set once a point has been written, so a draw after a stroke can start from ps_letztx, ps_letzty.
static int ps_letzt_gueltig = 0;

// ---- IFF ----
static double xminsav, yminsav, xssav, yssav;
// Full range of the IFF coordinates; bildopen derives the scales that map the plot range onto
// 0..uxmax and 0..uymax.
static const unsigned short uxmax = 65000, uymax = 49512;
// Points of the pending polyline, written as one byte, which is why iff_plot splits lines at 255
// points.
static unsigned char npu = 0;
static unsigned char farbe = 0;
// x, y pairs of the pending polyline. npu2 counts shorts, so 255 points fill 510 of the 512.
static unsigned short ufeld[512];
static int npu2 = 0;
// Last point written, where a draw without a move or a split line continues.
static unsigned short ux = 0, uy = 0;
// Chunk lengths for the header; bildclose corrects the values written at open from the file size.
static int laenge1 = 0, laenge2 = 52, laenge3 = 0;

// ---- plot commands ----
static int ncurv = 1;
static int tella_punkte = 0;  // points on the current line

// A failed write only sets schreibfehler, which bildclose reports once. Without an open file,
// nothing is written.
static void schreiben(const void *daten, size_t n)
{
    if (korgraf_fpbild && std::fwrite(daten, 1, n, korgraf_fpbild) != n)
        schreibfehler = 1;
}

// True only while recording is on, PostScript is selected and the file is open.
int ps_offen() { return qsaveflag && korgraf_postflag && korgraf_fpbild; }

// Writes to the picture file in any format; the plot-command writer uses it as well.
void ps_printf(const char *format, ...)
{
    if (!korgraf_fpbild)
        return;
    va_list ap;
    va_start(ap, format);
    if (std::vfprintf(korgraf_fpbild, format, ap) < 0)
        schreibfehler = 1;
    va_end(ap);
}

// Any text gives a valid string: ( ) and \ are escaped.
void ps_text_schreiben(const char *text)
{
    ps_printf("(");
    // A null text is written as the empty string "()".
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '(' || *p == ')' || *p == '\\')
            ps_printf("\\%c", *p);
        else
            ps_printf("%c", *p);
    }
    ps_printf(")");
}

// Example: with korgraf_xmin 0 and korgraf_xmax 10, bildopen sets psxcal to 75, so x 5 lands at
// 375.
void ps_koord(double x, double y, double *psx, double *psy)
{
    *psx = (x - psxmin) * psxcal;
    *psy = (y - psymin) * psycal;
}

// Writes each item most significant byte first and returns how many items were written in full. It
// stops at the first failed write, and returns 0 for null pointers, an item size below 1 or a
// negative count. At most 16 bytes of an item are written. Example: a 2-byte 0x1234 becomes the
// bytes 0x12, 0x34.
int ffwrite(const char *daten, int groesse, int anzahl, FILE *datei)
{
    if (!daten || !datei || groesse < 1 || anzahl < 0)
        return 0;
    int geschrieben = 0;
    for (int i = 0; i < anzahl; ++i) {
        const unsigned char *item = reinterpret_cast<const unsigned char *>(daten) + static_cast<size_t>(i) * groesse;
        unsigned char puffer[16];
        int n = groesse < 16 ? groesse : 16;
        // most significant byte first, whatever the host's order
        for (int k = 0; k < n; ++k)
            puffer[k] = std::endian::native == std::endian::little ? item[groesse - 1 - k] : item[k];
        if (std::fwrite(puffer, 1, static_cast<size_t>(n), datei) != static_cast<size_t>(n)) {
            if (datei == korgraf_fpbild)
                schreibfehler = 1;
            break;
        }
        ++geschrieben;
    }
    return geschrieben;
}

// Only the low 16 bits of v are written, big-endian.
static void u16(unsigned v)
{
    unsigned short s = static_cast<unsigned short>(v);
    ffwrite(reinterpret_cast<const char *>(&s), 2, 1, korgraf_fpbild);
}

// Only the low 32 bits of v are written, big-endian.
static void u32(long v)
{
    unsigned int s = static_cast<unsigned int>(v);
    ffwrite(reinterpret_cast<const char *>(&s), 4, 1, korgraf_fpbild);
}

static void u8(unsigned v)
{
    unsigned char c = static_cast<unsigned char>(v);
    schreiben(&c, 1);
}

// The chunk body is 20 bytes, as its length field says: four 16-bit fields, four bytes, one 16-bit
// field, two bytes and two 16-bit fields. breite and hoehe are written twice.
void bmhd_speichern()
{
    if (!korgraf_fpbild)
        return;
    schreiben("BMHD", 4);
    u32(20);
    u16(static_cast<unsigned>(breite));
    u16(static_cast<unsigned>(hoehe));
    u16(0);
    u16(0);
    u8(1);  // planes
    u8(0);  // masking
    u8(0);  // compression
    u8(0);  // pad
    u16(0); // transparent colour
    u8(1);  // x aspect
    u8(1);  // y aspect
    u16(static_cast<unsigned>(breite));
    u16(static_cast<unsigned>(hoehe));
}

// ---- environment through files in $ENV ----
const char *Getenv(const char *name)
{
    // Looks first for a file called name in the directory $ENV and returns its first 199 bytes
    // with one trailing newline removed; otherwise it uses the process environment. The result
    // lives in a static buffer that the next call overwrites.
    static char wert[200];
    if (!name)
        return nullptr;
    char pfad[200];
    if (pfad_bauen(pfad, sizeof pfad, "%s/%s", std::getenv("ENV"), name)) {
        if (FILE *f = std::fopen(pfad, "r")) {
            size_t n = std::fread(wert, 1, sizeof wert - 1, f);
            std::fclose(f);
            wert[n] = 0;
            size_t l = std::strlen(wert);
            if (l && wert[l - 1] == '\n')
                wert[l - 1] = 0;
            return wert;
        }
    }
    return std::getenv(name);
}

// Writes the value and a newline, which Getenv strips again; a null value gives an empty line.
// Failures are only reported on standard output.
void Setenv(const char *name, const char *wert)
{
    if (!name)
        return;
    const char *env = std::getenv("ENV");
    if (!env) {
        std::printf("kann $ENV nicht finden (in .profile setzen!)\n");
        return;
    }
    char pfad[200];
    FILE *f = pfad_bauen(pfad, sizeof pfad, "%s/%s", env, name) ? std::fopen(pfad, "w") : nullptr;
    if (!f) {
        std::printf("kann '%s/%s' nicht erstellen\n", env, name);
        return;
    }
    std::fprintf(f, "%s\n", wert ? wert : "");
    if (std::fclose(f) != 0)
        std::printf("kann '%s' nicht erstellen\n", pfad);
}

// ---- the roundest number of an interval ----
static bool in(double v, double lo, double hi) { return lo <= v && v <= hi; }

// Chooses the roundest value between a and b, in either order: a power of ten first, then 5, 8, 6,
// 4, 2, 9, 7, 3 times the step, then finer digits. NaN gives a, and a negative a mirrors the call.
// b < 0 with a >= 0 gives 0, and an infinite bound gives the other one. Example: a 47, b 53: g
// grows to 10, 100 is above hi, and 5 * 10 = 50 lies inside, so 50.
double rundezahl(double a, double b)
{
    if (!(a == a) || !(b == b))
        return a;
    if (a < 0)
        return -rundezahl(-a, -b);
    if (b < 0)
        return 0;
    double hi = a > b ? a : b, lo = a > b ? b : a;
    if (std::isinf(hi))
        return lo;
    double g;
    int schritt;  // where the candidates continue: 6, 7 or 8
    if (hi >= 1) {
        for (g = 1;; g *= 10) {
            if (g >= lo)
                return g;
            if (10 * g > hi)
                break;
        }
        if (in(5 * g, lo, hi))
            return 5 * g;
        schritt = 6;
    } else if (lo <= 0.1) {
        for (g = 0.1;; g /= 10) {
            if (g <= hi)
                return g;
            if (g / 10 < lo || g / 10 == 0) {
                g /= 10;
                break;
            }
        }
        if (in(5 * g, lo, hi))
            return 5 * g;
        schritt = 6;
    } else {
        // With lo above 0.1 and hi below 1, 0.5 is tried directly, then 0.4 and 0.2; schritt then
        // skips the multiples of 0.1 already out of range.
        g = 0.1;
        if (hi >= 0.5) {
            if (lo <= 0.5)
                return 0.5;
            schritt = 6;
        } else if (hi >= 0.4) {
            if (lo <= 0.4)
                return 0.4;
            if (lo <= 0.2)
                return 0.2;
            schritt = 8;
        } else
            schritt = 7;
    }
    // schritt 6 tries 8, 6, 4 times g; 7 starts at 2 times g; 8 only tries 9, 7, 3 times g.
    if (schritt <= 6)
        for (double k : {8.0, 6.0, 4.0})
            if (in(k * g, lo, hi))
                return k * g;
    if (schritt <= 7 && in(2 * g, lo, hi))
        return 2 * g;
    for (double k : {9.0, 7.0, 3.0})
        if (in(k * g, lo, hi))
            return k * g;
    // refinement: digit by digit below the largest multiple of g under hi
    double f = std::floor(hi / g) * g;
    if (f >= hi)
        f -= g;
    if (f < g)
        f = g;
    // Each round tries the next decimal digit after f in the same order, then 1. When even f + r
    // is below lo, f moves up by the largest multiple of r that stays below hi. Example: a 61, b
    // 64 reach here with f 60, and 60 + 4 gives 64. After 400 rounds or a step that reaches zero,
    // lo is returned.
    for (int runde = 0; runde < 400 && g > 0; ++runde) {
        double r = g / 10;
        if (r == 0)
            break;
        for (double k : {5.0, 8.0, 6.0, 4.0, 2.0, 9.0, 7.0, 3.0})
            if (in(f + k * r, lo, hi))
                return f + k * r;
        if (in(f + r, lo, hi))
            return f + r;
        if (f + r < lo) {
            double k = std::floor((hi - f) / r);
            if (f + k * r >= hi)
                k -= 1;
            if (k > 0)
                f += k * r;
        }
        g = r;
    }
    return lo;
}

// ---- IFF polylines ----
static unsigned short iff_koord(double v, double min, double s, unsigned short max)
{
    // Maps into 0..max, rounding half up. NaN and values at or below min give 0; values beyond the
    // range give max. Example: min 0 and s 6500 put v 5 at 32500.
    double u = (v - min) * s;
    if (!(u > 0))
        return 0;
    u += 0.5;
    return u >= max ? max : static_cast<unsigned short>(u);
}

static void iff_polylinie_schreiben()
{
    // A single point draws nothing and is dropped. A line is written as its point count, its
    // colour and then its coordinates.
    if (npu >= 2) {
        u8(npu);
        u8(farbe);
        for (int i = 0; i < npu2; ++i)
            u16(ufeld[i]);
    }
}

static void iff_plot(double x, double y, int stift)
{
    // Only moves (3) and draws (2) reach the file.
    if (stift != 2 && stift != 3)
        return;
    unsigned short px = iff_koord(x, xminsav, xssav, uxmax);
    unsigned short py = iff_koord(y, yminsav, yssav, uymax);
    // A move, or the first draw, writes the pending line and starts a new one in the low byte of
    // kor_farbe. A draw without a move first repeats the last point.
    if (stift == 3 || npu == 0) {
        iff_polylinie_schreiben();
        farbe = static_cast<unsigned char>(kor_farbe & 0xFF);
        npu = 0;
        npu2 = 0;
        if (stift == 2) {  // a draw without a move starts at the pen's last point
            ufeld[npu2++] = ux;
            ufeld[npu2++] = uy;
            npu = 1;
        }
    } else if (npu >= 255) {
        iff_polylinie_schreiben();
        ufeld[0] = ux;
        ufeld[1] = uy;
        npu = 1;
        npu2 = 2;
    }
    ufeld[npu2++] = px;
    ufeld[npu2++] = py;
    ++npu;
    ux = px;
    uy = py;
}

// ---- PostScript paths ----
static void ps_element_ende()
{
    // After every fourth element, a newline keeps the output lines short.
    if (++ncount >= 4) {
        ps_printf("\n");
        ncount = 0;
    }
}

static void ps_plot(double x, double y, int stift)
{
    // Pens 3 and 4 end the current path, stroking it only if it has a draw. Pen 4 stops there; pen
    // 3 then moves.
    if (stift == 3 || stift == 4) {
        if (lzugi > 1) {
            ps_printf(" s\n");
            ncount = 0;
        }
        lzugi = 0;
        pen2count = 0;
        if (stift == 4)
            return;
        ps_koord(x, y, &ps_letztx, &ps_letzty);
        ps_letzt_gueltig = 1;
        ps_printf(" %.2lf %.2lf m ", ps_letztx, ps_letzty);
        lzugi = 1;
        ps_element_ende();
        return;
    }
    if (stift != 2)
        return;
    if (lzugi == 0) {
        // a stroke ended the path (or none began): continue from the last
        // point, so that the file never draws without a current point
        if (!ps_letzt_gueltig)
            ps_koord(x, y, &ps_letztx, &ps_letzty);
        ps_printf(" %.2lf %.2lf m ", ps_letztx, ps_letzty);
        lzugi = 1;
        ps_element_ende();
    }
    ps_koord(x, y, &ps_letztx, &ps_letzty);
    ps_letzt_gueltig = 1;
    ps_printf(" %.2lf %.2lf d", ps_letztx, ps_letzty);
    ++lzugi;
    // The "sm" joins the preceding "d" into "dsm", which the prolog defines as lineto, stroke and
    // moveto the same point. So every 100th draw strokes the path so far and goes on from there.
    if (++pen2count % 100 == 0)
        ps_printf("sm");
    ps_element_ende();
}

void plot_stroke_beenden()
{
    if (ps_offen())
        ps_plot(0, 0, 4);
}

// ---- plot commands ----
static void tella_plot(double x, double y, int stift)
{
    if (stift == 3) {
        ps_printf("\n\"%d\"\n", ncurv++);
        ps_printf("\n%lg %lg ", x, y);
        tella_punkte = 1;
    } else if (stift == 2) {
        if (tella_punkte >= 5) {
            ps_printf("\n");
            tella_punkte = 0;
        }
        ps_printf("%lg %lg ", x, y);
        ++tella_punkte;
    }
}

void bildplot(double x, double y, int stift)
{
    // PostScript wins over IFF when both flags are set; without either, the plot-command format is
    // used.
    if (!korgraf_fpbild)
        return;
    if (korgraf_postflag)
        ps_plot(x, y, stift);
    else if (korgraf_iffflag)
        iff_plot(x, y, stift);
    else
        tella_plot(x, y, stift);
}

// ---- opening and closing ----
static void tella_kopf()
{
    double xmin = korgraf_xmin, ymin = korgraf_ymin, xmax = korgraf_xmax, ymax = korgraf_ymax;
    // A TELLA.INI in the current directory replaces the built-in header, line for line.
    if (FILE *ini = std::fopen("TELLA.INI", "r")) {
        std::printf("TELLA.INI ");
        char zeile[161];
        while (std::fgets(zeile, sizeof zeile, ini))
            ps_printf("%s", zeile);
        std::fclose(ini);
        std::printf("eingelesen\n");
    } else {
        static const char *const zeilen[] = {
            "PAGE LAYOUT IS HRH.\n", "GEN PLOT.\n", "NO PAGE BORDER.\n",
            "EVERY CURVE SOLID SYMBOL COUNT 0, THICKNESS 0.01.\n", "NO LEGEND.\n", "Y DETACH 90.\n",
            "X LABEL TEXT 'x-Achse'.\n", "Y LABEL TEXT 'y-Achse'.\n",
            "TITLE STYLE SERIF, TEXT 'Titel', HEIGHT 0.347.\n", "TITLE BOX 20 100 100 130.\n",
            "MESSAGE HEIGHT 0.217, FRAME OFF,\n", " UNITS COORDINATE, TEXT 'Message'.\n",
        };
        for (const char *z : zeilen)
            ps_printf("%s", z);
        ps_printf("MESSAGE X %lg, MESSAGE Y %lg.\n", (xmin + xmax) * 0.5, ymin + (ymax - ymin) * 0.94);
        ps_printf("GRACE 10.\n");
        ps_printf("X ORIGIN 0.87, Y ORIGIN 0.65.\n");
    }
    // The axis ends are the roundest values within 1 % inside the data range. The scale factor is
    // the roundest one giving between 15 and 22, or between 12 and 18 vertically. Example: x from
    // 0 to 100 gives x0 1, x1 100 and factor 0.2, so laenge is 19.8. A y range that crosses zero
    // starts at 0.
    double dx = (xmax - xmin) * 0.01;
    double x0 = rundezahl(xmin, xmin + dx);
    double x1 = rundezahl(xmax, xmax - dx);
    double laenge = (x1 - x0) * rundezahl(15 / (x1 - x0), 22 / (x1 - x0));
    double dy = (ymax - ymin) * 0.01;
    double y0 = (ymax > 0 && ymin < 0) ? 0 : rundezahl(ymin, ymin + dy);
    double y1 = rundezahl(ymax, ymax - dy);
    double hoehe_cm = (y1 - y0) * rundezahl(12 / (y1 - y0), 18 / (y1 - y0));
    std::printf("X MINIMUM %lg MAXIMUM %lg.\n", x0, x1);
    std::printf("Y MINIMUM %lg MAXIMUM %lg.\n", y0, y1);
    std::printf("laenge=%lfcm  hoehe=%lfcm\n", laenge, hoehe_cm);
    ps_printf("X AXIS LENGTH %.4lf.\n", laenge / 2.288);
    ps_printf("Y AXIS LENGTH %.4lf.\n", hoehe_cm / 2.305);
    ps_printf("X MINIMUM %lg MAXIMUM %lg.\n", x0, x1);
    ps_printf("Y MINIMUM %lg MAXIMUM %lg.\n", y0, y1);
    ps_printf("INPUT DATA.\n");
    ncurv = 1;
    tella_punkte = 0;
}

int bildopen(const char *name)
{
    if (debug)
        std::printf("bildopen('%s')\n", name ? name : "");
    if (korgraf_fpbild)
        bildclose();
    // Plot commands are appended ("a"), so several pictures collect in one file; PostScript and
    // IFF files are rewritten.
    const char *modus = korgraf_postflag ? "w" : (korgraf_iffflag ? "wb" : "a");
    korgraf_fpbild = name ? std::fopen(name, modus) : nullptr;
    // A failed open clears qsaveflag and returns 0.
    if (!korgraf_fpbild) {
        std::printf("Fehler beim Oeffnen von '%s'\n", name ? name : "");
        qsaveflag = 0;
        return 0;
    }
    schreibfehler = 0;
    qsaveflag = 1;
    if (korgraf_postflag) {
        psxmin = korgraf_xmin;
        psymin = korgraf_ymin;
        // The plot range is scaled to 750 by 558 points, and the page is then turned by 90
        // degrees.
        psxcal = 750 / (korgraf_xmax - korgraf_xmin);
        psycal = 558 / (korgraf_ymax - korgraf_ymin);
        lzugi = pen2count = ncount = 0;
        ps_letzt_gueltig = 0;
        ps_printf("%%!PS-Adobe-2.0 EPSF-1.2\n");
        ps_printf("%%%%Creator: ruduvari1 %s\n", korgraf_version);
        ps_printf("%%%%BoundingBox: %d %d %d %d\n", -10, -19, 564, 788);
        ps_printf("save\n");
        ps_printf("/m /moveto load def\n");
        ps_printf("/d /lineto load def\n");
        ps_printf("/s /stroke load def\n");
        ps_printf("/dsm {2 copy lineto stroke moveto} bind def\n");
        ps_printf("/Helvetica findfont 15 scalefont setfont\n");
        ps_printf("0 %d translate  -90 rotate\n", 750);
    } else if (korgraf_iffflag) {
        xminsav = korgraf_xmin;
        yminsav = korgraf_ymin;
        xssav = uxmax / (korgraf_xmax - korgraf_xmin);
        yssav = uymax / (korgraf_ymax - korgraf_ymin);
        // The header is 112 bytes: FORM 12, CMAP 60, BMHD 28, VBDY with its length 8, and the two
        // ranges 4. laenge1 is only a starting value.
        laenge1 = laenge2 + 20 + 28 + 4;
        laenge3 = 4;
        npu = 0;
        npu2 = 0;
        ux = uy = 0;
        schreiben("FORM", 4);
        u32(laenge1);
        schreiben("VECT", 4);
        schreiben("CMAP", 4);
        u32(laenge2);
        schreiben(&rgbtabelle[0][0], 52);
        bmhd_speichern();
        schreiben("VBDY", 4);
        u32(laenge3);
        u16(uxmax);
        u16(uymax);
    } else
        tella_kopf();
    return 1;
}

void bildclose()
{
    if (debug)
        std::printf("bildclose()\n");
    if (!korgraf_fpbild) {
        qsaveflag = 0;
        return;
    }
    // The closing move writes the pending polyline.
    if (korgraf_iffflag && !korgraf_postflag) {
        iff_plot(xminsav, yminsav, 3);
        long ende = std::ftell(korgraf_fpbild);
        // The FORM length at offset 4 excludes the first 8 bytes. The VBDY length at offset 104
        // (52 + laenge2) counts from byte 108. A file shorter than the 112-byte header is not
        // patched.
        if (ende >= 112 && std::fseek(korgraf_fpbild, 4, SEEK_SET) == 0) {
            u32(ende - 8);
            if (std::fseek(korgraf_fpbild, 52 + laenge2, SEEK_SET) == 0)
                u32(ende - 108);
            else
                schreibfehler = 1;
        } else
            schreibfehler = 1;
    } else if (korgraf_postflag) {
        // A pen-4 call strokes the open path; restore pairs with the save from bildopen.
        ps_plot(0, 0, 4);
        ps_printf(" showpage\nrestore\n");
    } else {
        ps_printf("\nEOD.\n");
        ps_printf("GO.\n");
    }
    // A stream error, a failed fclose or any earlier failed write is reported once, with the file
    // name.
    if (std::ferror(korgraf_fpbild))
        schreibfehler = 1;
    if (std::fclose(korgraf_fpbild) != 0)
        schreibfehler = 1;
    if (schreibfehler)
        std::printf("Fehler beim Schreiben von '%s'\n", korgraf_bildname);
    korgraf_fpbild = nullptr;
    qsaveflag = 0;
}

// "AU" or "OF" ends recording. Otherwise the name comes from PLOTSAVE or the default, and the
// format from the prefix: "IFF", "POST", or anything else for plot commands. The file opens at
// once only when korgraf_initalflag is set; otherwise plotdatei_bild_beginn opens it.
void plotsave(const char *modus)
{
    batch_vorher_leeren();
    const char *text = modus;
    // a record whose first byte is a control code carries the text's address
    // in its second pointer-sized field
    if (text && static_cast<unsigned char>(text[0]) < 32)
        std::memcpy(&text, modus + sizeof(void *), sizeof text);
    if (!text)
        text = "";
    if (debug)
        std::printf("plotsave('%s')\n", text);
    if (std::strncmp(text, "AU", 2) == 0 || std::strncmp(text, "OF", 2) == 0) {
        if (qsaveflag)
            bildclose();
        qsave1flag = 0;
        return;
    }
    const char *name = Getenv("PLOTSAVE");
    std::snprintf(korgraf_bildname, sizeof korgraf_bildname, "%s",
                  name && *name ? name : korgraf_bildname_default);
    if (qsaveflag)
        bildclose();
    korgraf_iffflag = std::strncmp(text, "IFF", 3) == 0;
    korgraf_postflag = !korgraf_iffflag && std::strncmp(text, "POST", 4) == 0;
    qsave1flag = 1;
    if (korgraf_initalflag)
        bildopen(korgraf_bildname);
}

// Opens the file for a new picture when recording is asked for and no file is open.
void plotdatei_bild_beginn()
{
    if (qsave1flag && !qsaveflag)
        bildopen(korgraf_bildname);
}

// Closes after each picture but keeps qsave1flag, so the next picture reopens the same name. Plot
// commands are appended there; PostScript and IFF overwrite it.
void plotdatei_bild_ende()
{
    if (qsaveflag) {
        bildclose();
        qsave1flag = 1;
    }
}

void plotdatei_schliessen()
{
    if (qsaveflag)
        bildclose();
}
