// The page image and its loader (see bild.h): the P5/P6 reader, loading
// through seite_laden (laden.h), grey statistics.
#include "bild.h"
#include "beobachter.h"
#include "dateiname.h"
#include "dateipruefung.h"
#include "meldung.h"
#include "pfad.h"
#include "programm.h"
#include "laden.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

Bild bild;
std::string seitenpfad;

namespace {

// The whole pages of [a, e) made present at once (advice only: where the
// kernel does not know it, they come as they are written).
void vorbelegen(std::uintptr_t a, std::uintptr_t e)
{
#ifdef MADV_POPULATE_WRITE
    const long seite = sysconf(_SC_PAGESIZE);
    if (seite <= 0)
        return;
    const std::uintptr_t maske = static_cast<std::uintptr_t>(seite) - 1;
    a = (a + maske) & ~maske;
    e &= ~maske;
    if (e > a)
        madvise(reinterpret_cast<void *>(a), e - a, MADV_POPULATE_WRITE);
#else
    (void)a;
    (void)e;
#endif
}

} // namespace

void grosse_seite_beraten(unsigned char *daten, std::size_t n)
{
    // smaller images mostly come from memory the allocator holds already
    constexpr std::size_t VORBELEGEN_AB = std::size_t{256} << 10;
    if (!daten || n < VORBELEGEN_AB)
        return;
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(daten), e = a + n;
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t{2} << 20;
    const std::uintptr_t von = (a + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1), bis = e & ~(HUGE_PAGE - 1);
    if (n >= 2 * HUGE_PAGE && bis > von) {
        madvise(reinterpret_cast<void *>(von), bis - von, MADV_HUGEPAGE);
        // the ends outside the huge pages
        vorbelegen(a, von);
        vorbelegen(bis, e);
        return;
    }
#endif
    vorbelegen(a, e);
}

void grau_statistik(Bild &b)
{
    std::size_t n = b.daten ? b.groesse() : 0;
    if (n == 0) {
        b.mingrau = 255;
        b.maxgrau = 0;
        b.mittelgrau = 0;
        return;
    }
    // blocks of 64 bytes in loops the compiler vectorises (a 32-bit sum of a
    // block cannot overflow), the rest one by one
    unsigned char lo = 255, hi = 0;
    std::uint64_t summe = 0;
    const unsigned char *d = b.daten.get();
    constexpr std::size_t BLOCK = 64;
    std::size_t i = 0;
    for (; i + BLOCK <= n; i += BLOCK) {
        std::uint32_t s = 0;
        for (std::size_t k = 0; k < BLOCK; ++k) {
            lo = std::min(lo, d[i + k]);
            hi = std::max(hi, d[i + k]);
            s += d[i + k];
        }
        summe += s;
    }
    for (; i < n; ++i) {
        lo = std::min(lo, d[i]);
        hi = std::max(hi, d[i]);
        summe += d[i];
    }
    b.mingrau = lo;
    b.maxgrau = hi;
    b.mittelgrau = static_cast<int>(summe / n);
}

Grauhaeufigkeit grau_haeufigkeit(const Bild &b)
{
    const std::size_t n = b.daten ? b.groesse() : 0;
    const unsigned char *d = b.daten.get();
    // four tables counted in turn: neighbouring pixels of the same grey do
    // not wait for each other's count
    std::size_t h[4][256] = {};
    std::size_t weiss = 0;
    // paper is mostly white: a block of 32 bytes whose smallest is 255 (a
    // loop the compiler vectorises) is counted at once
    constexpr std::size_t BLOCK = 32;
    std::size_t i = 0;
    for (; i + BLOCK <= n; i += BLOCK) {
        unsigned char m = 255;
        for (std::size_t k = 0; k < BLOCK; ++k)
            m = std::min(m, d[i + k]);
        if (m == 255) {
            weiss += BLOCK;
            continue;
        }
        for (std::size_t k = 0; k < BLOCK; k += 4) {
            ++h[0][d[i + k]];
            ++h[1][d[i + k + 1]];
            ++h[2][d[i + k + 2]];
            ++h[3][d[i + k + 3]];
        }
    }
    for (; i < n; ++i)
        ++h[0][d[i]];
    Grauhaeufigkeit summe{};
    for (int v = 0; v < 256; ++v)
        summe[v] = h[0][v] + h[1][v] + h[2][v] + h[3][v];
    summe[255] += weiss;
    return summe;
}

void grau_statistik(Bild &b, const Grauhaeufigkeit &h)
{
    int lo = 256, hi = -1;
    std::uint64_t summe = 0, n = 0;
    for (int v = 0; v < 256; ++v)
        if (h[v] > 0) {
            lo = std::min(lo, v);
            hi = v;
            summe += static_cast<std::uint64_t>(v) * h[v];
            n += h[v];
        }
    if (n == 0) {
        b.mingrau = 255;
        b.maxgrau = 0;
        b.mittelgrau = 0;
        return;
    }
    b.mingrau = lo;
    b.maxgrau = hi;
    b.mittelgrau = static_cast<int>(summe / n);
}

// One decimal number of the header after optional white space; -1 when there
// is none, SEITE_MAX + 1 (too large) once it passes the largest useful value.
static long kopfzahl(std::FILE *f)
{
    int c;
    for (;;) {
        do
            c = std::fgetc(f);
        while (c != EOF && std::isspace(c));
        if (c != '#')
            break;
        // a comment runs to the end of its line (tools write "# Created by ...")
        while (c != EOF && c != '\n' && c != '\r')
            c = std::fgetc(f);
    }
    if (c == '+')
        c = std::fgetc(f);
    if (c == '-') {
        // a negative size is as wrong as a missing one, but say it is a number
        c = std::fgetc(f);
        if (c == EOF || !std::isdigit(c))
            return -1;
        while (c != EOF && std::isdigit(c))
            c = std::fgetc(f);
        if (c != EOF)
            std::ungetc(c, f);
        return -2;
    }
    if (c == EOF || !std::isdigit(c))
        return -1;
    long wert = 0;
    while (c != EOF && std::isdigit(c)) {
        if (wert <= SEITE_MAX)
            wert = wert * 10 + (c - '0');
        c = std::fgetc(f);
    }
    if (c != EOF)
        std::ungetc(c, f);
    return wert > SEITE_MAX ? SEITE_MAX + 1 : wert;
}

int ppm_lesen(const char *datei, Bild &b)
{
    bool kein_regulaer;
    std::FILE *f = regulaere_datei_fopen(datei, &kein_regulaer);
    if (!f) {
        if (!kein_regulaer)
            melden(Stufe::fehler, "kann \"%s\" nicht oeffnen\n", datei);
        return 0;
    }
    int ok = ppm_lesen(f, datei, b);
    std::fclose(f);
    return ok;
}

// Bytes left to read in f when it is a regular file, else -1 (a pipe).
static long long rest_der_datei(std::FILE *f)
{
    int fd = fileno(f);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    long pos = std::ftell(f);
    if (pos < 0)
        return -1;
    return std::max<long long>(0, static_cast<long long>(st.st_size) - pos);
}

std::string meldungstext(const char *format, ...)
{
    char puffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(puffer, sizeof puffer, format, args);
    va_end(args);
    return puffer;
}

static std::string daten_zu_kurz(const char *datei, std::size_t gelesen, std::size_t zeilenlaenge, long hoehe)
{
    return meldungstext("Fehler in \"%s\": Bilddaten zu kurz (%zu von %zu Bytes, %zu von %ld Zeilen vollstaendig)", datei,
                gelesen, zeilenlaenge * static_cast<std::size_t>(hoehe), gelesen / zeilenlaenge, hoehe);
}

int ppm_lesen(std::FILE *f, const char *datei, Bild &b)
{
    std::string fehler;
    int ok = ppm_dekodieren(f, datei, rest_der_datei(f), b, fehler);
    if (!ok)
        melden(Stufe::fehler, "%s\n", fehler.c_str());
    return ok;
}

// A sample of maxval scaled to 0..255. maxval 65535 keeps its high byte, as
// the program's own 16-bit files have always been read.
static inline int skaliert(unsigned wert, unsigned maxval)
{
    if (maxval == 255)
        return static_cast<int>(wert);
    if (maxval == 65535)
        return static_cast<int>(wert >> 8);
    if (wert > maxval) // a sample above the declared maximum counts as the maximum
        wert = maxval;
    return static_cast<int>((wert * 255u + maxval / 2) / maxval);
}

namespace {
// (s + 1) / 3 for every sum s of three 8-bit samples
constexpr auto drittel = [] {
    std::array<unsigned char, 766> t{};
    for (int summe = 0; summe < 766; ++summe)
        t[summe] = static_cast<unsigned char>((summe + 1) / 3);
    return t;
}();
} // namespace

int ppm_dekodieren(std::FILE *f, const char *datei, long long rest, Bild &b, std::string &fehler)
{
    const long anfang = std::ftell(f);
    int c1 = std::fgetc(f), c2 = std::fgetc(f);
    if (c1 != 'P' || (c2 != '6' && c2 != '5')) {
        fehler = meldungstext("Fehler in \"%s\": P6 fehlt", datei);
        return 0;
    }
    const int kanaele = c2 == '6' ? 3 : 1;
    // The magic number ends at white space: "P69999" is a P6 glued to a
    // number, not a header. A comment may follow the white space.
    int trenner = std::fgetc(f);
    if (trenner == EOF || !std::isspace(trenner)) {
        fehler = meldungstext("Fehler in \"%s\": kein Leerraum nach P%c", datei, c2);
        return 0;
    }
    long breite = kopfzahl(f);
    long hoehe = breite == -1 ? -1 : kopfzahl(f);
    long tiefe = hoehe == -1 ? -1 : kopfzahl(f);
    if (breite == -1 || hoehe == -1 || tiefe == -1) {
        fehler = meldungstext("Fehler in \"%s\": Kopf unlesbar (Breite Hoehe Maximalwert erwartet)", datei);
        return 0;
    }
    if (argflag['V'])
        melden(Stufe::spur, "breite=%ld hoehe=%ld tiefe=%ld\n", breite, hoehe, tiefe);
    if (breite <= 0 || hoehe <= 0 || breite > SEITE_MAX || hoehe > SEITE_MAX ||
        static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe) > PIXEL_MAX) {
        fehler = meldungstext("Fehler in \"%s\": unzulaessige Bildgroesse (Breite und Hoehe 1 bis %d, hoechstens %zu Pixel)",
                      datei, SEITE_MAX, PIXEL_MAX);
        return 0;
    }
    if (tiefe <= 0 || tiefe > 65535) {
        fehler = meldungstext("Fehler in \"%s\": unzulaessiger Maximalwert (1 bis 65535)", datei);
        return 0;
    }
    const int bytes = tiefe > 255 ? 2 : 1;
    const std::size_t zeilenlaenge = static_cast<std::size_t>(breite) * kanaele * bytes;
    // exactly one white space character (mostly '\n') before the pixels
    int c = std::fgetc(f);
    if (c == EOF) {
        fehler = daten_zu_kurz(datei, 0, zeilenlaenge, hoehe);
        return 0;
    }
    if (!std::isspace(c)) {
        fehler = meldungstext("Fehler in \"%s\": kein Leerraum nach dem Maximalwert", datei);
        return 0;
    }
    // a short file is refused before the page memory is taken
    const long pos = std::ftell(f);
    rest = rest >= 0 && anfang >= 0 && pos >= anfang ? std::max<long long>(0, rest - (pos - anfang)) : -1;
    if (rest >= 0 && static_cast<unsigned long long>(rest) < zeilenlaenge * static_cast<std::size_t>(hoehe)) {
        fehler = daten_zu_kurz(datei, static_cast<std::size_t>(rest), zeilenlaenge, hoehe);
        return 0;
    }

    const unsigned maxval = static_cast<unsigned>(tiefe);
    Bild neu;
    neu.anlegen(static_cast<int>(breite), static_cast<int>(hoehe));
    // rows in blocks of about 64 KB: fread hands such a request to read()
    // instead of passing the file through stdio's 4 KB buffer. (Not read
    // straight into the page: the kernel's copy touches it 4 KB at a time,
    // a page fault each, where the program's own writes get huge pages.)
    const long block_zeilen = std::max<long>(1, static_cast<long>((std::size_t{1} << 16) / zeilenlaenge));
    std::vector<unsigned char> block(static_cast<std::size_t>(block_zeilen) * zeilenlaenge);
    for (long y0 = 0; y0 < hoehe; y0 += block_zeilen) {
        const long k = std::min(block_zeilen, hoehe - y0);
        const std::size_t laenge = static_cast<std::size_t>(k) * zeilenlaenge;
        const std::size_t gelesen = std::fread(block.data(), 1, laenge, f);
        if (gelesen < laenge) {
            fehler = daten_zu_kurz(datei, static_cast<std::size_t>(y0) * zeilenlaenge + gelesen, zeilenlaenge, hoehe);
            return 0;
        }
        for (long y = y0; y < y0 + k; ++y) {
            unsigned char *ziel = &neu.daten[static_cast<std::size_t>(y) * static_cast<std::size_t>(breite)];
            const unsigned char *p = block.data() + static_cast<std::size_t>(y - y0) * zeilenlaenge;
            // 8-bit samples as they are: grey copied, colour averaged,
            // (r + g + b + 1) / 3 from a table of the sums
            if (maxval == 255 && kanaele == 1) {
                std::memcpy(ziel, p, static_cast<std::size_t>(breite));
                continue;
            }
            if (maxval == 255) {
                for (long x = 0; x < breite; ++x, p += 3)
                    ziel[x] = drittel[p[0] + p[1] + p[2]];
                continue;
            }
            auto probe = [&](int k) {
                return bytes == 1 ? p[k] : static_cast<unsigned>(p[2 * k]) << 8 | p[2 * k + 1];
            };
            for (long x = 0; x < breite; ++x, p += kanaele * bytes) {
                if (kanaele == 1) {
                    ziel[x] = static_cast<unsigned char>(skaliert(probe(0), maxval));
                } else {
                    int r = skaliert(probe(0), maxval), g = skaliert(probe(1), maxval), bl = skaliert(probe(2), maxval);
                    ziel[x] = static_cast<unsigned char>((r + g + bl + 1) / 3);
                }
            }
        }
    }
    b.breite = neu.breite;
    b.hoehe = neu.hoehe;
    b.daten = std::move(neu.daten);
    return 1;
}

int bild_einlesen(const char *name, int nummer, int *seiten)
{
    const char *quelle = pwd.vollpfad(name);
    return seite_uebernehmen(seite_laden(quelle, name, nummer), name, quelle, nummer, seiten);
}

int seite_uebernehmen(Seitenbild &&s, const char *name, const char *quelle, int nummer, int *seiten)
{
    if (!s.fehler.empty()) {
        melden(Stufe::fehler, "%s\n", s.fehler.c_str());
        return 0;
    }
    bild.breite = s.bild.breite;
    bild.hoehe = s.bild.hoehe;
    bild.daten = std::move(s.bild.daten);
    if (seiten)
        *seiten = s.seiten;
    if (quelle) {
        // kept absolute: the sample writer names the page relative to its learn file
        std::error_code fehler;
        std::filesystem::path pfad = std::filesystem::absolute(quelle, fehler);
        seitenpfad = fehler ? std::string(quelle) : pfad.lexically_normal().string();
    }
    if (s.seiten > 1)
        melden(Stufe::hinweis, "\"%s\": Seite %d von %d\n", name, nummer + 1, s.seiten);
    if (s.invertiert)
        melden(Stufe::hinweis, "\"%s\": dunkler Hintergrund, Seite invertiert\n", name);
    if (s.gezaehlt)
        grau_statistik(bild, s.haeufigkeit);
    else
        grau_statistik(bild);
    melden(Stufe::hinweis, "mingrau=%d maxgrau=%d mittelgrau=%d\n", bild.mingrau, bild.maxgrau, bild.mittelgrau);
    beobachter().seite_geladen();
    return 1;
}
