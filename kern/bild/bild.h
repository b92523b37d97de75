// Bild: an 8-bit greyscale image (the page, cut-outs, 28 x 28 rasters, learn
// samples) with its pixel access and grey statistics, the page image `bild`
// and its loader `bild_einlesen` (every format decoded in the process, see
// laden.h), the program's own P5/P6 reader.
#pragma once
#include <array>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include "meldung.h"

// An image of a page, fresh from the allocator, prepared before it is first
// written: from several megabytes on advised as huge pages (a page fault
// per 2 MB instead of one per 4 KB), from 256 KB on its other whole pages
// made present at once (one call instead of a fault per 4 KB); nothing for
// smaller images.
void grosse_seite_beraten(unsigned char *daten, std::size_t n);

class Bild {
public:
    int breite = 0;     // width in pixels
    int hoehe = 0;      // height in pixels
    // Extent of the window program's view on this page (columns across, rows
    // down; the network raster by default). The window program alone reads
    // and sets it: recognition and learning are handed their boxes.
    int nx = 28;
    int ny = 28;
    // breite x hoehe grey values, row by row, top row first; (x, y) is
    // daten[x + y * breite]; 0 black, 255 white. Null while no memory exists.
    std::unique_ptr<unsigned char[]> daten;
    int mingrau = 0;
    int maxgrau = 255;
    int mittelgrau = 127;

    Bild() = default;
    Bild(const Bild &) = delete;
    Bild &operator=(const Bild &) = delete;
    Bild(Bild &&) = default;
    Bild &operator=(Bild &&) = default;
    ~Bild() = default;

    // Pixel access: coordinates are not checked, the caller keeps x in
    // 0..breite-1 and y in 0..hoehe-1.
    int getpixel(int x, int y) const
    {
        if (!daten) {
            melden(Stufe::fehler, "Fehler2\n");
            return 0;
        }
        return daten[index(x, y)];
    }
    // Stores the low 8 bits; allocates breite x hoehe bytes on first use.
    // With a zero dimension there is nothing to store into: message only.
    void setpixel(int x, int y, int wert)
    {
        if (!daten) {
            if (breite <= 0 || hoehe <= 0) {
                melden(Stufe::fehler, "Fehler in bild.setpixel()\n");
                return;
            }
            daten = std::make_unique<unsigned char[]>(groesse());
        }
        daten[index(x, y)] = static_cast<unsigned char>(wert & 0xff);
    }
    // Like setpixel, but never allocates.
    void putpixel(int x, int y, int wert)
    {
        if (!daten) {
            melden(Stufe::fehler, "Fehler3\n");
            return;
        }
        daten[index(x, y)] = static_cast<unsigned char>(wert & 0xff);
    }
    // A fresh b x h image (view extent b x h, contents undefined until
    // written); any earlier memory is released. mittelgrau is kept.
    // A zero or negative dimension gives an image without pixels.
    void anlegen(int b, int h)
    {
        if (b < 0) b = 0;
        if (h < 0) h = 0;
        breite = nx = b;
        hoehe = ny = h;
        daten.reset();
        if (b > 0 && h > 0) {
            daten = std::make_unique_for_overwrite<unsigned char[]>(groesse());
            grosse_seite_beraten(daten.get(), groesse());
        }
        mingrau = 0;
        maxgrau = 255;
    }
    std::size_t groesse() const
    {
        if (breite <= 0 || hoehe <= 0)
            return 0;
        return static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe);
    }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(breite);
    }
};

extern Bild bild; // the page image
// Absolute name of the file the page image was loaded from ("" before the
// first load); a failed load leaves it as it was, like bild.
extern std::string seitenpfad;

// Grey statistics over all pixels: mingrau, maxgrau, mittelgrau (integer
// mean). An image without pixels gives 255, 0, 0.
void grau_statistik(Bild &b);

// Pixels of each grey value.
using Grauhaeufigkeit = std::array<std::size_t, 256>;
// The counts over all pixels of b (blocks of white counted at once).
Grauhaeufigkeit grau_haeufigkeit(const Bild &b);
// grau_statistik from h, the counts of b's pixels: the same values without
// passing over the pixels again.
void grau_statistik(Bild &b, const Grauhaeufigkeit &h);

// Folds the n bytes at z into dunkel (the darkest grey; 255 stays when all
// is white) and hell (the lightest grey below 255, 255 read as 0): blocks of
// 64 bytes in loops the compiler vectorises, plain minima and maxima (the
// lightest is taken of v + 1, in which 255 wraps to 0), the rest one by one.
inline void grau_spanne(const unsigned char *z, std::size_t n, unsigned char &dunkel, unsigned char &hell)
{
    constexpr std::size_t BLOCK = 64;
    unsigned char lo = 255, hi1 = 0;
    std::size_t i = 0;
    for (; i + BLOCK <= n; i += BLOCK)
        for (std::size_t k = 0; k < BLOCK; ++k) {
            lo = std::min(lo, z[i + k]);
            hi1 = std::max(hi1, static_cast<unsigned char>(z[i + k] + 1));
        }
    for (; i < n; ++i) {
        lo = std::min(lo, z[i]);
        hi1 = std::max(hi1, static_cast<unsigned char>(z[i] + 1));
    }
    dunkel = std::min(dunkel, lo);
    hell = std::max(hell, static_cast<unsigned char>(hi1 == 0 ? 0 : hi1 - 1));
}

// Largest accepted page: a 600 dpi A3 scan is about 7000 x 9900 pixels,
// some 70 million; the budget is checked from the header before allocating.
inline constexpr int SEITE_MAX = 65535;
inline constexpr std::size_t PIXEL_MAX = 100'000'000;

// Reads a binary PPM (P6) or PGM (P5), maximum value 1..65535 (two bytes per
// sample above 255), into b as grey: samples scaled to 0..255 by the maximum
// value (65535 keeps the high byte), colour as (r + g + b + 1) / 3. White space
// after "P6", one white space character after the maximum value, at most
// 100 million pixels and all the pixel data the header declares are
// required. Returns 1 when read; 0 after printing the message, b unchanged.
// Only a regular file is opened; header comments ("# ...") are skipped.
int ppm_lesen(const char *datei, Bild &b);
// The same from an open stream (a pipe, too); datei names it in messages.
int ppm_lesen(std::FILE *f, const char *datei, Bild &b);
// The reader itself: prints nothing, hands the message back in fehler.
// rest: the bytes from the stream's position to its end, -1 when unknown.
int ppm_dekodieren(std::FILE *f, const char *datei, long long rest, Bild &b, std::string &fehler);

// Loads page nummer (0 the first; several in a TIFF) of a page image into
// `bild`, decoded in the process (seite_laden, laden.h; only regular files
// are read), computes its grey statistics, prints them and redraws the page
// view. Says when the page was inverted (dark background) and, for a file
// of several pages, which page of how many it is; *seiten (when given)
// gets the number of pages. Returns 1 when loaded; a failure is reported
// on standard output with the file and the reason, leaves `bild` as it was
// and returns 0.
int bild_einlesen(const char *name, int nummer = 0, int *seiten = nullptr);

struct Seitenbild;
// The step of bild_einlesen after decoding: page nummer of the file called
// name (decoded, or refused with its reason) becomes `bild`, as above; the
// page's path `seitenpfad` becomes quelle when given (a page from standard
// input has none).
int seite_uebernehmen(Seitenbild &&s, const char *name, const char *quelle, int nummer, int *seiten);

// printf into a string, for the reasons the page readers hand back.
std::string meldungstext(const char *format, ...) __attribute__((format(printf, 1, 2)));
