// Page images decoded in the process (see laden.h): the file read into
// memory, its pixel count checked from the header, leptonica (opened at the
// first page that needs it) or the own P5/P6 reader decoding, the PIX turned
// into grey, a dark page inverted.
// Leptonica's and its decoders' complaints never reach the terminal; the
// reason of a refusal is this file's own text.
#include "laden.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "dateipruefung.h"

namespace {

// Largest file read into memory: far above any compressed page; an
// uncompressed one within the pixel budget fits as well.
constexpr std::size_t DATEI_MAX = std::size_t{1} << 30;
// Pages counted in a multi-page TIFF; later pages are not offered.
constexpr int TIFF_SEITEN_MAX = 1000;

// Leptonica's functions as the program calls them. The library is opened
// when the first page that is not the program's own PNM is decoded: a run on
// PNM pages spares the dynamic loader leptonica and its dozen image
// libraries (about as long as the rest of the start of the process).
struct Leptonica {
    decltype(&::setMsgSeverity) setMsgSeverity;
    decltype(&::leptSetStderrHandler) leptSetStderrHandler;
    decltype(&::findFileFormatBuffer) findFileFormatBuffer;
    decltype(&::readHeaderMemTiff) readHeaderMemTiff;
    decltype(&::pixReadHeaderMem) pixReadHeaderMem;
    decltype(&::pixReadMemJpeg) pixReadMemJpeg;
    decltype(&::pixReadMemTiff) pixReadMemTiff;
    decltype(&::pixReadMem) pixReadMem;
    decltype(&::pixDestroy) pixDestroy;
    decltype(&::pixGetWidth) pixGetWidth;
    decltype(&::pixGetHeight) pixGetHeight;
    decltype(&::pixGetDepth) pixGetDepth;
    decltype(&::pixGetWpl) pixGetWpl;
    decltype(&::pixGetData) pixGetData;
    decltype(&::pixGetSpp) pixGetSpp;
    decltype(&::pixGetColormap) pixGetColormap;
    decltype(&::pixcmapGetCount) pixcmapGetCount;
    decltype(&::pixcmapGetRGBA) pixcmapGetRGBA;
};

// Whether every function was found; the first missing one is named in fehler.
template <typename F>
bool finden(void *bibliothek, const char *name, F &ziel, std::string &fehler)
{
    ziel = reinterpret_cast<F>(dlsym(bibliothek, name));
    if (!ziel && fehler.empty())
        fehler = std::string("Funktion ") + name + " fehlt";
    return ziel != nullptr;
}

// The library opened once per process, its own messages switched off (its
// stderr channel gets a handler that drops the text); nullptr and the reason
// in grund when it cannot be opened.
const Leptonica *leptonica(std::string &grund)
{
    static Leptonica tabelle;
    static const Leptonica *geladen = nullptr;
    static std::string fehler;
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        void *bib = dlopen(GLYFANT_LEPTONICA, RTLD_LAZY | RTLD_LOCAL);
        if (!bib) {
            const char *text = dlerror();
            fehler = text ? text : "nicht gefunden";
            return;
        }
        Leptonica &t = tabelle;
        bool ok = true;
#define GLYFANT_LEPT(f) ok = finden(bib, #f, t.f, fehler) && ok
        GLYFANT_LEPT(setMsgSeverity);
        GLYFANT_LEPT(leptSetStderrHandler);
        GLYFANT_LEPT(findFileFormatBuffer);
        GLYFANT_LEPT(readHeaderMemTiff);
        GLYFANT_LEPT(pixReadHeaderMem);
        GLYFANT_LEPT(pixReadMemJpeg);
        GLYFANT_LEPT(pixReadMemTiff);
        GLYFANT_LEPT(pixReadMem);
        GLYFANT_LEPT(pixDestroy);
        GLYFANT_LEPT(pixGetWidth);
        GLYFANT_LEPT(pixGetHeight);
        GLYFANT_LEPT(pixGetDepth);
        GLYFANT_LEPT(pixGetWpl);
        GLYFANT_LEPT(pixGetData);
        GLYFANT_LEPT(pixGetSpp);
        GLYFANT_LEPT(pixGetColormap);
        GLYFANT_LEPT(pixcmapGetCount);
        GLYFANT_LEPT(pixcmapGetRGBA);
#undef GLYFANT_LEPT
        if (!ok) {
            dlclose(bib);
            return;
        }
        t.setMsgSeverity(L_SEVERITY_NONE);
        t.leptSetStderrHandler([](const char *) {});
        geladen = &tabelle;
    });
    if (!geladen)
        grund = fehler;
    return geladen;
}

struct PixFreigabe {
    const Leptonica *lp;
    void operator()(PIX *p) const { lp->pixDestroy(&p); }
};
using Pix = std::unique_ptr<PIX, PixFreigabe>;

Seitenbild abgelehnt(std::string grund)
{
    Seitenbild s;
    s.fehler = std::move(grund);
    return s;
}

// libpng, libjpeg and libtiff print their complaints on descriptor 2
// themselves; while one of them decodes, descriptor 2 points at /dev/null.
class StderrStumm {
public:
    StderrStumm()
    {
        std::fflush(stderr);
        int leer = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (leer < 0)
            return;
        alt_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (alt_ >= 0 && dup2(leer, STDERR_FILENO) < 0) {
            close(alt_);
            alt_ = -1;
        }
        close(leer);
    }
    ~StderrStumm()
    {
        if (alt_ < 0)
            return;
        std::fflush(stderr);
        dup2(alt_, STDERR_FILENO);
        close(alt_);
    }
    StderrStumm(const StderrStumm &) = delete;
    StderrStumm &operator=(const StderrStumm &) = delete;

private:
    int alt_ = -1;
};

bool ist_tiff(int format)
{
    switch (format) {
    case IFF_TIFF: case IFF_TIFF_PACKBITS: case IFF_TIFF_RLE: case IFF_TIFF_G3: case IFF_TIFF_G4:
    case IFF_TIFF_LZW: case IFF_TIFF_ZIP: case IFF_TIFF_JPEG:
        return true;
    default:
        return false;
    }
}

const char *formatname(int format)
{
    if (ist_tiff(format))
        return "TIFF";
    switch (format) {
    case IFF_BMP: return "BMP";
    case IFF_JFIF_JPEG: return "JPEG";
    case IFF_PNG: return "PNG";
    case IFF_PNM: return "PNM";
    case IFF_GIF: return "GIF";
    case IFF_WEBP: return "WebP";
    case IFF_JP2: return "JPEG 2000";
    default: return "Bild";
    }
}

std::uint16_t le16(const unsigned char *p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// A GIF's largest picture: the decoder allocates every frame at its own
// size before leptonica sees one, so each image descriptor is looked at
// (the logical screen and every frame). 0 when the block structure breaks.
std::size_t gif_pixel_max(const unsigned char *d, std::size_t n, int &breite, int &hoehe)
{
    if (n < 13)
        return 0;
    breite = le16(d + 6);
    hoehe = le16(d + 8);
    std::size_t groesst = static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe);
    std::size_t p = 13;
    if (d[10] & 0x80)
        p += 3u << ((d[10] & 7) + 1);
    // sub-blocks: a length byte and as many bytes, up to a zero length
    auto bloecke_ueberspringen = [&]() {
        while (p < n && d[p] != 0)
            p += 1u + d[p];
        ++p;
    };
    while (p < n) {
        if (d[p] == 0x3b) // trailer
            break;
        if (d[p] == 0x21) { // extension: label, then sub-blocks
            p += 2;
            bloecke_ueberspringen();
        } else if (d[p] == 0x2c && p + 10 <= n) {
            int b = le16(d + p + 5), h = le16(d + p + 7);
            std::size_t pixel = static_cast<std::size_t>(b) * static_cast<std::size_t>(h);
            if (pixel > groesst) {
                groesst = pixel;
                breite = b;
                hoehe = h;
            }
            int packung = d[p + 9];
            p += 10;
            if (packung & 0x80)
                p += 3u << ((packung & 7) + 1);
            ++p; // LZW code size
            bloecke_ueberspringen();
        } else {
            break; // whatever follows, the decoder refuses or ignores it
        }
    }
    return groesst;
}

// Whether every chunk of a PNG fits into the file: libpng allocates (and
// clears) a text chunk at its declared length before it reads a byte of it,
// so a 300-byte file that declares 2 GB of text would take 2 GB.
bool png_stuecke_passen(const unsigned char *d, std::size_t n)
{
    std::size_t p = 8; // after the signature
    while (p + 8 <= n) {
        const std::uint32_t laenge = static_cast<std::uint32_t>(d[p]) << 24 | static_cast<std::uint32_t>(d[p + 1]) << 16 |
                                     static_cast<std::uint32_t>(d[p + 2]) << 8 | d[p + 3];
        if (laenge > n - p - 8 || n - p - 8 - laenge < 4) // data and CRC beyond the end
            return false;
        if (std::memcmp(d + p + 4, "IEND", 4) == 0)
            return true;
        p += 12 + static_cast<std::size_t>(laenge);
    }
    return true; // cut between chunks: the decoder says so
}

// The w bytes of a row of an 8-bit PIX in the order of the picture: a word
// holds four pixels, the first in its most significant byte (GET_DATA_BYTE),
// so each whole word is turned around, the compiler's vector code for it.
void bytes_der_zeile(const l_uint32 *zeile, unsigned char *aus, int w)
{
    int x = 0;
#ifndef L_BIG_ENDIAN
    for (; x + 4 <= w; x += 4) {
        const std::uint32_t wort = __builtin_bswap32(zeile[x / 4]);
        std::memcpy(aus + x, &wort, 4);
    }
#endif
    for (; x < w; ++x)
        aus[x] = static_cast<unsigned char>(GET_DATA_BYTE(zeile, x));
}

// 8-bit grey from any PIX leptonica returns (1, 2, 4, 8, 16 bit with or
// without colour map, 32 bit RGB or RGBA). 1 bit without a map: 1 is ink.
void grau_aus_pix(const Leptonica &lp, PIX *pix, Bild &ziel)
{
    const int w = lp.pixGetWidth(pix), h = lp.pixGetHeight(pix), d = lp.pixGetDepth(pix);
    const int wpl = lp.pixGetWpl(pix);
    const l_uint32 *daten = lp.pixGetData(pix);
    const bool mit_alpha = d == 32 && lp.pixGetSpp(pix) == 4;
    // grey of a colour laid with its alpha on white
    auto grau = [](int r, int g, int b, int a) {
        int wert = (r + g + b + 1) / 3;
        return (wert * a + 255 * (255 - a) + 127) / 255;
    };
    int tabelle[256];
    const int stufen = d <= 8 ? 1 << d : 0;
    if (PIXCMAP *karte = lp.pixGetColormap(pix)) {
        const int n = lp.pixcmapGetCount(karte);
        for (int i = 0; i < stufen; ++i) {
            l_int32 r = 0, g = 0, b = 0, a = 255;
            if (i < n)
                lp.pixcmapGetRGBA(karte, i, &r, &g, &b, &a);
            tabelle[i] = grau(r, g, b, a);
        }
    } else if (d == 1) {
        tabelle[0] = 255;
        tabelle[1] = 0;
    } else if (stufen > 0) {
        for (int i = 0; i < stufen; ++i)
            tabelle[i] = (i * 255 + (stufen - 1) / 2) / (stufen - 1);
    }
    ziel.anlegen(w, h);
    // one loop per depth, the depth's switch outside the pixels
    auto zeilen = [&](auto pixel) {
        for (int y = 0; y < h; ++y) {
            const l_uint32 *zeile = daten + static_cast<std::size_t>(y) * wpl;
            unsigned char *aus = &ziel.daten[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
            for (int x = 0; x < w; ++x)
                aus[x] = static_cast<unsigned char>(pixel(zeile, x));
        }
    };
    switch (d) {
    case 1: zeilen([&](const l_uint32 *zeile, int x) { return tabelle[GET_DATA_BIT(zeile, x)]; }); break;
    case 2: zeilen([&](const l_uint32 *zeile, int x) { return tabelle[GET_DATA_DIBIT(zeile, x)]; }); break;
    case 4: zeilen([&](const l_uint32 *zeile, int x) { return tabelle[GET_DATA_QBIT(zeile, x)]; }); break;
    case 8:
        if (lp.pixGetColormap(pix))
            zeilen([&](const l_uint32 *zeile, int x) { return tabelle[GET_DATA_BYTE(zeile, x)]; });
        else // the table is the identity: the bytes as they are
            for (int y = 0; y < h; ++y)
                bytes_der_zeile(daten + static_cast<std::size_t>(y) * wpl,
                                &ziel.daten[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], w);
        break;
    case 16: zeilen([](const l_uint32 *zeile, int x) { return static_cast<int>(GET_DATA_TWO_BYTES(zeile, x)) >> 8; }); break;
    default:
        zeilen([&](const l_uint32 *zeile, int x) {
            const l_uint32 p = zeile[x];
            return grau(static_cast<int>(p >> L_RED_SHIFT & 0xff), static_cast<int>(p >> L_GREEN_SHIFT & 0xff),
                        static_cast<int>(p >> L_BLUE_SHIFT & 0xff),
                        mit_alpha ? static_cast<int>(p >> L_ALPHA_SHIFT & 0xff) : 255);
        });
    }
}

bool darstellbar(int d) { return d == 1 || d == 2 || d == 4 || d == 8 || d == 16 || d == 32; }

// The P5/P6 reader over the stream f of n bytes, which it closes.
Seitenbild pnm_aus_strom(std::FILE *f, std::size_t n, const char *name)
{
    Seitenbild s;
    std::string fehler;
    const bool ok = ppm_dekodieren(f, name, static_cast<long long>(n), s.bild, fehler);
    std::fclose(f);
    if (!ok)
        return abgelehnt(fehler);
    s.seiten = 1;
    return s;
}

// The P5/P6 reader over bytes in memory.
Seitenbild pnm_aus_speicher(const unsigned char *daten, std::size_t n, const char *name)
{
    std::FILE *f = fmemopen(const_cast<unsigned char *>(daten), n, "rb");
    if (!f)
        return abgelehnt(meldungstext("Fehler in \"%s\": %s", name, std::strerror(errno)));
    return pnm_aus_strom(f, n, name);
}

bool eigenes_pnm(const unsigned char *d, std::size_t n) { return n >= 2 && d[0] == 'P' && (d[1] == '5' || d[1] == '6'); }

// A page decoded and grey, not yet looked at for a dark background.
Seitenbild dekodieren(const unsigned char *daten, std::size_t n, const char *name, int nummer)
{
    if (eigenes_pnm(daten, n)) {
        if (nummer > 0)
            return abgelehnt(meldungstext("Fehler in \"%s\": keine Seite %d, die Datei hat 1 Seite", name, nummer + 1));
        return pnm_aus_speicher(daten, n, name);
    }
    if (n == 0)
        return abgelehnt(meldungstext("Fehler in \"%s\": leere Datei", name));
    std::string grund;
    const Leptonica *bibliothek = leptonica(grund);
    if (!bibliothek)
        return abgelehnt(meldungstext("Fehler in \"%s\": ausser PGM und PPM liest das Programm Bilder nur mit der "
                                      "Bibliothek %s, sie ist nicht ladbar (%s)",
                                      name, GLYFANT_LEPTONICA, grund.c_str()));
    const Leptonica &lp = *bibliothek;
    // the format from the first bytes (a short file padded with zeros)
    unsigned char anfang[16] = {};
    std::memcpy(anfang, daten, std::min(n, sizeof anfang));
    l_int32 format = IFF_UNKNOWN;
    lp.findFileFormatBuffer(anfang, &format);
    if (format == IFF_UNKNOWN || format == IFF_SPIX || format == IFF_PS || format == IFF_LPDF ||
        format == IFF_DEFAULT)
        return abgelehnt(meldungstext("Fehler in \"%s\": kein lesbares Bildformat", name));
    const char *art = formatname(format);

    StderrStumm still;
    l_int32 w = 0, h = 0, bps = 0, spp = 0, karte = 0, res = 0, tf = 0;
    int seiten = 1;
    bool kopf;
    if (ist_tiff(format)) {
        kopf = lp.readHeaderMemTiff(daten, n, nummer, &w, &h, &bps, &spp, &res, &karte, &tf) == 0;
        if (!kopf && nummer > 0 && lp.readHeaderMemTiff(daten, n, 0, &w, &h, &bps, &spp, &res, &karte, &tf) == 0)
            return abgelehnt(meldungstext("Fehler in \"%s\": keine Seite %d im TIFF", name, nummer + 1));
        if (kopf) {
            // the pages of a scanned document, counted by their headers
            l_int32 w2, h2, bps2, spp2, res2, karte2, tf2;
            seiten = nummer + 1;
            while (seiten < TIFF_SEITEN_MAX &&
                   lp.readHeaderMemTiff(daten, n, seiten, &w2, &h2, &bps2, &spp2, &res2, &karte2, &tf2) == 0)
                ++seiten;
        }
    } else {
        if (nummer > 0)
            return abgelehnt(meldungstext("Fehler in \"%s\": keine Seite %d, die Datei hat 1 Seite", name, nummer + 1));
        l_int32 f2 = 0;
        kopf = lp.pixReadHeaderMem(daten, n, &f2, &w, &h, &bps, &spp, &karte) == 0;
    }
    if (format == IFF_GIF) {
        int gb = 0, gh = 0;
        if (gif_pixel_max(daten, n, gb, gh) > PIXEL_MAX || gb > SEITE_MAX || gh > SEITE_MAX) {
            w = gb;
            h = gh;
        }
    }
    if (!kopf)
        return abgelehnt(meldungstext("Fehler in \"%s\": %s-Kopf unlesbar (Datei beschaedigt oder abgeschnitten)", name, art));
    if (format == IFF_PNG && !png_stuecke_passen(daten, n))
        return abgelehnt(meldungstext("Fehler in \"%s\": PNG-Daten beschaedigt oder abgeschnitten (ein Abschnitt reicht "
                              "ueber das Dateiende)",
                              name));
    // a decompression bomb is refused from its header, before any decoding
    if (w <= 0 || h <= 0 || w > SEITE_MAX || h > SEITE_MAX ||
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > PIXEL_MAX)
        return abgelehnt(meldungstext("Fehler in \"%s\": unzulaessige Bildgroesse %d x %d (Breite und Hoehe 1 bis %d, "
                              "hoechstens %zu Pixel)",
                              name, w, h, SEITE_MAX, PIXEL_MAX));

    Pix pix(nullptr, PixFreigabe{&lp});
    l_int32 warnungen = 0;
    if (format == IFF_JFIF_JPEG)
        pix.reset(lp.pixReadMemJpeg(daten, n, 0, 1, &warnungen, 0));
    else if (ist_tiff(format))
        pix.reset(lp.pixReadMemTiff(daten, n, nummer));
    else
        pix.reset(lp.pixReadMem(daten, n));
    if (!pix || warnungen > 0)
        return abgelehnt(meldungstext("Fehler in \"%s\": %s-Daten beschaedigt oder abgeschnitten", name, art));
    const int pw = lp.pixGetWidth(pix.get()), ph = lp.pixGetHeight(pix.get());
    if (pw != w || ph != h || !darstellbar(lp.pixGetDepth(pix.get())))
        return abgelehnt(meldungstext("Fehler in \"%s\": %s-Daten passen nicht zum Kopf (%d x %d, %d Bit)", name, art, pw, ph,
                              lp.pixGetDepth(pix.get())));
    Seitenbild s;
    grau_aus_pix(lp, pix.get(), s.bild);
    s.seiten = seiten;
    return s;
}

void invertieren(Bild &b)
{
    for (std::size_t i = 0, n = b.groesse(); i < n; ++i)
        b.daten[i] = static_cast<unsigned char>(255 - b.daten[i]);
}

} // namespace

bool dunkler_hintergrund(const Bild &b)
{
    if (!b.daten || b.groesse() == 0)
        return false;
    return dunkler_hintergrund(grau_haeufigkeit(b));
}

bool dunkler_hintergrund(const Grauhaeufigkeit &haeufigkeit)
{
    std::size_t n = 0;
    for (const std::size_t k : haeufigkeit)
        n += k;
    if (n == 0)
        return false;
    int lo = 0, hi = 255;
    while (haeufigkeit[lo] == 0)
        ++lo;
    while (haeufigkeit[hi] == 0)
        --hi;
    std::size_t gezaehlt = 0;
    int median = 0;
    for (; median < 256; ++median) {
        gezaehlt += haeufigkeit[median];
        if (2 * gezaehlt > n) // a tie is no dark majority
            break;
    }
    return 2 * median < lo + hi;
}

namespace {

// A page decoded: inverted when its background is dark.
Seitenbild hintergrund_pruefen(Seitenbild s)
{
    if (!s.fehler.empty())
        return s;
    if (!s.bild.daten || s.bild.groesse() == 0)
        return s;
    s.haeufigkeit = grau_haeufigkeit(s.bild);
    s.gezaehlt = true;
    if (dunkler_hintergrund(s.haeufigkeit)) {
        invertieren(s.bild);
        s.invertiert = true;
        std::reverse(s.haeufigkeit.begin(), s.haeufigkeit.end()); // grey v is now 255 - v
    }
    return s;
}

} // namespace

Seitenbild seite_aus_speicher(const unsigned char *daten, std::size_t n, const char *name, int nummer)
{
    if (nummer < 0)
        return abgelehnt(meldungstext("Fehler in \"%s\": keine Seite %d", name, nummer + 1));
    return hintergrund_pruefen(dekodieren(daten, n, name, nummer));
}

Seitenbild seite_laden(const char *datei, const char *name, int nummer)
{
    struct stat st;
    if (stat(datei, &st) != 0)
        return abgelehnt(meldungstext("kann \"%s\" nicht oeffnen", name));
    if (!S_ISREG(st.st_mode))
        return abgelehnt(meldungstext("\"%s\" ist keine regulaere Datei, nicht gelesen", name));
    const int fd = regulaere_datei_oeffnen(datei);
    if (fd == -2)
        return abgelehnt(meldungstext("\"%s\" ist keine regulaere Datei, nicht gelesen", name));
    if (fd < 0)
        return abgelehnt(meldungstext("kann \"%s\" nicht oeffnen (%s)", name, std::strerror(errno)));
    // the size of the file opened, not of whatever the name means by now
    if (fstat(fd, &st) != 0 || static_cast<unsigned long long>(st.st_size) > DATEI_MAX) {
        close(fd);
        return abgelehnt(meldungstext("Fehler in \"%s\": Datei zu gross (hoechstens %zu MiB)", name, DATEI_MAX >> 20));
    }
    // the program's own P5/P6 straight from the file: a page held twice
    // (file and grey) cost a page fault per 4 KB of it
    unsigned char magie[2] = {};
    if (nummer >= 0 && st.st_size >= 2 && pread(fd, magie, 2, 0) == 2 && eigenes_pnm(magie, 2)) {
        if (nummer > 0) {
            close(fd);
            return abgelehnt(meldungstext("Fehler in \"%s\": keine Seite %d, die Datei hat 1 Seite", name, nummer + 1));
        }
        std::FILE *f = fdopen(fd, "rb");
        if (!f) {
            const int fehler = errno;
            close(fd);
            return abgelehnt(meldungstext("Fehler in \"%s\": %s", name, std::strerror(fehler)));
        }
        return hintergrund_pruefen(pnm_aus_strom(f, static_cast<std::size_t>(st.st_size), name));
    }
    std::vector<unsigned char> inhalt(static_cast<std::size_t>(st.st_size));
    std::size_t gelesen = 0;
    while (gelesen < inhalt.size()) {
        ssize_t r = read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        gelesen += static_cast<std::size_t>(r);
    }
    const int lesefehler = errno;
    close(fd);
    if (gelesen < inhalt.size())
        return abgelehnt(meldungstext("Fehler in \"%s\": Lesefehler (%s)", name, std::strerror(lesefehler)));
    return seite_aus_speicher(inhalt.data(), inhalt.size(), name, nummer);
}
