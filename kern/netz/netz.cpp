// Network state and the network file: the program-wide matrices and flags,
// the start-up network, reading a ".dat" file (whole file parsed in memory,
// applied only when complete) and writing it through a temporary file.
#include "netz.h"

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dateipruefung.h"
#include "meldung.h"
#include "netzdatei_gz.h"
#include "parameter.h"
#include "programm.h"
#include "zufall.h"

Matrix eingabevektor()
{
    Matrix x(1, NNW_NX);
    x[NNW_NX - 1] = 1.0;
    return x;
}

Matrix ausgabevektor()
{
    return Matrix(1, NNW_NY);
}

// --- learned flags ---

void gelernt_kopieren(const unsigned char *von, unsigned char *nach)
{
    std::memcpy(nach, von, 128);
}

void gelernt_kopieren(const Netz &n, unsigned char *nach)
{
    gelernt_kopieren(n.gelernt, nach);
}

void set_gelerntakt(Netz &n, const char *zeichen)
{
    std::memset(n.gelerntakt, 0, sizeof n.gelerntakt);
    for (; *zeichen; ++zeichen) {
        int c = static_cast<unsigned char>(*zeichen);
        if (c < 128 && n.gelernt[c])
            n.gelerntakt[c] = 1;
    }
}

void set_gelerntakt_ohne(Netz &n, const char *zeichen)
{
    gelernt_kopieren(n.gelernt, n.gelerntakt);
    for (; *zeichen; ++zeichen) {
        int c = static_cast<unsigned char>(*zeichen);
        if (c < 128)
            n.gelerntakt[c] = 0;
    }
}

void neuronen_speichern(const Netz &n, Matrix &w2_bak) { w2_bak = n.w2; }
void neuronen_zurueck(Netz &n, const Matrix &w2_bak) { n.w2 = w2_bak; }

// --- reading ---

// Character source over a file held in memory, with the stdio semantics the
// file format relies on: get/unget of single characters, "%d" and "%lf"
// conversions, and an end flag that is set once a read runs into the end.
namespace {
// white space as "%d" and "%lf" skip it in the C locale
inline bool leer(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct Lesepuffer {
    const char *p;
    const char *ende;
    bool eof = false;

    int get()
    {
        if (p >= ende) {
            eof = true;
            return EOF;
        }
        return static_cast<unsigned char>(*p++);
    }
    void unget() { --p; }
    void leerraum()
    {
        while (p < ende && leer(*p))
            ++p;
        if (p >= ende)
            eof = true;
    }
    // like fscanf("%d"): 1 converted, 0 no number, -1 end of input
    int lies_int(int &wert)
    {
        leerraum();
        if (p >= ende)
            return -1;
        const char *q = p;
        bool minus = false;
        if (*q == '+' || *q == '-')
            minus = *q++ == '-';
        if (q >= ende || !std::isdigit(static_cast<unsigned char>(*q))) {
            p = q;
            return 0;
        }
        long long v = 0;
        for (; q < ende && std::isdigit(static_cast<unsigned char>(*q)); ++q)
            if (v < INT_MAX + 1LL)
                v = v * 10 + (*q - '0');
        if (minus)
            v = -v;
        wert = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
        p = q;
        if (p >= ende)
            eof = true;
        return 1;
    }
    // like fscanf("%lf"), with std::from_chars doing the conversion (the
    // same correctly rounded value as strtod)
    int lies_double(double &wert)
    {
        leerraum();
        if (p >= ende)
            return -1;
        // a whole number of up to 15 digits before white space (most
        // weights of a network are -1, 0 or 1) is exact as a double: the
        // value from_chars gives, "-0" as -0.0
        {
            const char *z = p + (*p == '-');
            const char *e = z;
            long long v = 0;
            while (e < ende && e - z < 16 && static_cast<unsigned char>(*e - '0') < 10)
                v = v * 10 + (*e++ - '0');
            if (e > z && e - z < 16 && e < ende && leer(*e)) {
                wert = *p == '-' ? -static_cast<double>(v) : static_cast<double>(v);
                p = e;
                return 1;
            }
        }
        const char *q = p;
        if (*q == '+' && q + 1 < ende && q[1] != '-')
            ++q;
        auto [rest, fehler] = std::from_chars(q, ende, wert);
        if (rest == q)
            return 0;
        bool hex = rest < ende && (*rest == 'x' || *rest == 'X');
        if (fehler == std::errc::result_out_of_range || hex) {
            // overflow/underflow and hexadecimal input: as strtod does it
            // (the buffer ends with a NUL, see nnw_datei_lesen)
            char *e;
            wert = std::strtod(p, &e);
            rest = e;
        }
        p = rest;
        if (p >= ende)
            eof = true;
        return 1;
    }
};

// stdio source for the public FILE* form of the list reader
struct Dateiquelle {
    FILE *f;
    int get() { return std::getc(f); }
    void unget(int c) { std::ungetc(c, f); }
    int lies_int(int &wert) { return std::fscanf(f, "%d", &wert); }
};

struct Pufferquelle {
    Lesepuffer &l;
    int get() { return l.get(); }
    void unget(int) { l.unget(); }
    int lies_int(int &wert) { return l.lies_int(wert); }
};
} // namespace

// The learned list up to the line end: 'c' and decimal codes, others skipped.
template <class Quelle> static void liste_lesen(Quelle &q, unsigned char *flags)
{
    for (;;) {
        int c = q.get();
        if (c == EOF || c == '\n')
            return;
        if (c == '\'') {
            int code = q.get();
            if (code == EOF)
                return;
            if (code < 128)
                flags[code] = 1;
            if (q.get() == EOF)
                return;
        } else if (std::isdigit(c)) {
            q.unget(c);
            int zahl;
            if (q.lies_int(zahl) == 1 && zahl >= 0 && zahl < 128)
                flags[zahl] = 1;
        }
    }
}

void gelernt_einlesen(Netz &n, FILE *f)
{
    Dateiquelle q{f};
    liste_lesen(q, n.gelernt);
    gelernt_kopieren(n.gelernt, n.gelerntakt);
}

// Largest network file read: the program writes about 9 MB; anything far
// beyond that is not a network file (or a device that never ends).
static constexpr size_t max_dateigroesse = 256u << 20;

// The text of a network file with a NUL after its end. An unpacked file is
// mapped privately and its pages copied in by the kernel at once: read()
// into a fresh buffer took a page fault per 4 KB, together longer than
// parsing the whole network. The copies are the process's own, so a file cut
// short by someone else meanwhile changes nothing (a shared mapping would end
// the process). Packed files, a length of whole pages (no room for the NUL)
// and kernels without MADV_POPULATE_WRITE take the string.
namespace {
class Netztext {
public:
    Netztext() = default;
    ~Netztext()
    {
        if (abbild_)
            munmap(abbild_, laenge_);
    }
    Netztext(const Netztext &) = delete;
    Netztext &operator=(const Netztext &) = delete;

    const char *daten() const { return abbild_ ? abbild_ : text.data(); }
    std::size_t groesse() const { return abbild_ ? laenge_ : text.size(); }

    // The n bytes of the regular file fd, mapped; false when not possible.
    bool abbilden(int fd, std::size_t n)
    {
        const long seite = sysconf(_SC_PAGESIZE);
        unsigned char anfang[2];
        if (n < 2 || seite <= 0 || n % static_cast<std::size_t>(seite) == 0 || pread(fd, anfang, 2, 0) != 2 ||
            (anfang[0] == 0x1f && anfang[1] == 0x8b))
            return false;
        void *p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED)
            return false;
#ifdef MADV_POPULATE_WRITE
        if (madvise(p, n, MADV_POPULATE_WRITE) == 0) {
            abbild_ = static_cast<char *>(p);
            laenge_ = n; // the rest of the last page is zeros: the NUL
            return true;
        }
#endif
        munmap(p, n);
        return false;
    }

    std::string text; // when not mapped

private:
    char *abbild_ = nullptr;
    std::size_t laenge_ = 0;
};
} // namespace

// The whole file into text (with a NUL after the end), unpacked when it is
// gzip data. 0: could not be opened (offen = 0), read, unpacked, or is far
// too large (packed or unpacked).
static int datei_lesen(const char *name, Netztext &inhalt, int &offen)
{
    offen = 0;
    bool kein_regulaer;
    FILE *f = regulaere_datei_fopen(name, &kein_regulaer);
    if (!f) {
        offen = kein_regulaer; // it is there, but no network file: the message is out
        return 0;
    }
    offen = 1;
    struct stat st;
    std::string &text = inhalt.text;
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= max_dateigroesse) {
        if (inhalt.abbilden(fileno(f), static_cast<std::size_t>(st.st_size))) {
            std::fclose(f);
            return 1;
        }
        text.reserve(st.st_size + 1);
    }
    char stueck[1 << 16];
    size_t n;
    while ((n = std::fread(stueck, 1, sizeof stueck, f)) > 0 && text.size() <= max_dateigroesse)
        text.append(stueck, n);
    int ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        melden(Stufe::fehler, "Fehler beim Lesen von \"%s\"\n", name);
    else if (text.size() > max_dateigroesse) {
        melden(Stufe::fehler, "Datei \"%s\" ist zu gross fuer ein NNW\n", name);
        ok = 0;
    } else if (gz_daten(text)) {
        // a gzip-compressed network (".dat.gz"): unpacked under the same limit
        std::string grund;
        if (!gz_entpacken(text, text, max_dateigroesse, grund)) {
            melden(Stufe::fehler, "Fehler in \"%s\": %s, NNW nicht eingelesen\n", name, grund.c_str());
            ok = 0;
        }
    }
    return ok;
}

// --- the numbers of a section ---
//
// Every number of w1 and w2 must be followed by white space: the writer puts
// a blank after each number and a line end after the last, so every file the
// program writes passes. A number glued to the next character ("0.125.5")
// would shift every later weight by one, and a number that runs into the end
// of the file was cut off (a cut right after a blank is caught by the count).
// A section holds exactly its count of numbers; w1 ends at the "w" of the
// next section, w2 at the end of the file (white space may follow).

namespace {
enum class Zahlfehler { keiner, fehlt, unlesbar, angeklebt, abgeschnitten };
}

// End of the decimal number at p ([+-] digits [. digits] [e [+-] digits], a
// digit before or after the point), or p when none starts there. The same
// numbers std::from_chars takes, except nan, inf and (through strtod)
// hexadecimal ones, which the program never writes. Needs no end pointer:
// the NUL after the text (datei_lesen) ends every number.
static const char *zahl_ende(const char *p)
{
    auto ziffern_ende = [](const char *q) {
        while (static_cast<unsigned char>(*q - '0') < 10)
            ++q;
        return q;
    };
    // signs come at random in a network: no jump on them
    const char *vorn = p + (*p == '+' || *p == '-');
    const char *q = ziffern_ende(vorn);
    bool mit_ziffer = q > vorn;
    if (*q == '.') {
        const char *hinten = q + 1;
        q = ziffern_ende(hinten);
        mit_ziffer = mit_ziffer || q > hinten;
    }
    if (!mit_ziffer)
        return p;
    if (*q == 'e' || *q == 'E') {
        const char *e = q + 1 + (q[1] == '+' || q[1] == '-');
        const char *z = ziffern_ende(e);
        if (z > e)
            q = z; // "1e" without digits is the number 1 and a glued "e"
    }
    return q;
}

// Passes over up to n numbers that zahl_lesen would take, without
// converting them (the numbers of w1 that nnw_ohne_w1 skips): one tight
// loop for the common case. Returns how many; the caller lets zahl_lesen
// tell what is wrong with the next one.
static long zahlen_ueberspringen(Lesepuffer &l, long n)
{
    const char *p = l.p;
    long i = 0;
    // sixteen one-digit numbers, each followed by one blank (a first layer
    // nobody trained is "0 0 0 ..."), checked a block at a time
    // eight characters at a time: the even ones '0' to '9' (high nibble 3,
    // low nibble + 6 below 16), the odd ones blanks
    static_assert(std::endian::native == std::endian::little);
    auto einstellig = [](const char *q) {
        bool ja = true;
        for (int k = 0; k < 32; k += 8) {
            std::uint64_t w;
            std::memcpy(&w, q + k, 8);
            ja &= (w & 0xff00ff00ff00ff00u) == 0x2000200020002000u &&
                  (w & 0x00f000f000f000f0u) == 0x0030003000300030u &&
                  (((w & 0x000f000f000f000fu) + 0x0006000600060006u) & 0x0010001000100010u) == 0;
        }
        return ja;
    };
    for (;;) {
        while (leer(*p)) // stops at the NUL after the text
            ++p;
        if (i + 16 > n || p + 32 > l.ende || !einstellig(p))
            break;
        p += 32;
        i += 16;
    }
    for (; i < n; ++i) {
        while (leer(*p)) // stops at the NUL after the text
            ++p;
        const char *e = zahl_ende(p);
        if (e == p || !leer(*e))
            break;
        p = e;
    }
    l.p = p;
    return i;
}

// The next number of a section: converted into *wert, or only checked when
// wert is null (the numbers of w1 that nnw_ohne_w1 passes over). anfang is
// where it starts (for the message).
static Zahlfehler zahl_lesen(Lesepuffer &l, double *wert, const char *&anfang)
{
    l.leerraum();
    anfang = l.p;
    if (l.p >= l.ende || *l.p == 'w')
        return Zahlfehler::fehlt;
    if (wert) {
        if (l.lies_double(*wert) != 1)
            return Zahlfehler::unlesbar;
    } else {
        const char *e = zahl_ende(l.p);
        if (e == l.p)
            return Zahlfehler::unlesbar;
        l.p = e;
    }
    if (l.p >= l.ende)
        return Zahlfehler::abgeschnitten;
    if (!leer(*l.p)) {
        // "1.5e" at the very end was cut as well, not glued
        const char *q = l.p;
        while (q < l.ende && !leer(*q))
            ++q;
        return q >= l.ende ? Zahlfehler::abgeschnitten : Zahlfehler::angeklebt;
    }
    return Zahlfehler::keiner;
}

// The text at p up to the next white space (at most 24 characters, others
// than printable ASCII as '?'), to show in a message.
static std::string wort_bei(const char *p, const char *ende)
{
    std::string wort;
    for (; p < ende && !leer(*p) && wort.size() < 24; ++p)
        wort += *p > ' ' && *p < 127 ? *p : '?';
    return wort;
}

static void abschnitt_fehler(const char *name, const char *abschnitt, const std::string &grund)
{
    melden(Stufe::fehler, "Fehler in \"%s\": %s: %s, NNW nicht eingelesen\n", name, abschnitt, grund.c_str());
}

// Reads the n numbers of a section, into the column-major image of m (the
// i-th number is element (row i mod m.ny, column i div m.ny)), or only
// checks them when m is null. false after the message.
static bool abschnitt_lesen(Lesepuffer &l, Matrix *m, long n, const char *name, const char *abschnitt)
{
    const int zeilen = m ? m->ny : 1;
    // element (zeile, spalte) of the i-th number, counted along without a
    // division per number
    long zeile = 0, spalte = 0;
    for (long i = m ? 0 : zahlen_ueberspringen(l, n); i < n; ++i) {
        double *ziel = m ? &m->daten[spalte + zeile * m->nx] : nullptr;
        if (++zeile == zeilen) {
            zeile = 0;
            ++spalte;
        }
        // a one-digit weight before white space (most of a trained w2 is
        // -1, 0 or 1): the value lies_double gives, "-0" as -0.0
        const char *q = l.p;
        while (leer(*q)) // stops at the NUL after the text
            ++q;
        const bool minus = *q == '-';
        const unsigned ziffer = static_cast<unsigned char>(q[minus] - '0');
        if (ziffer < 10 && leer(q[minus + 1]) && q + minus + 1 < l.ende) {
            if (ziel)
                *ziel = minus ? -static_cast<double>(ziffer) : static_cast<double>(ziffer);
            l.p = q + minus + 1;
            continue;
        }
        const char *anfang;
        Zahlfehler f = zahl_lesen(l, ziel, anfang);
        if (f == Zahlfehler::keiner)
            continue;
        char nummer[64];
        std::snprintf(nummer, sizeof nummer, "Zahl %ld von %ld", i + 1, n);
        const std::string wort = " (\"" + wort_bei(anfang, l.ende) + "\")";
        switch (f) {
        case Zahlfehler::fehlt:
            std::snprintf(nummer, sizeof nummer, "zu wenig Zahlen (%ld von %ld)", i, n);
            abschnitt_fehler(name, abschnitt, nummer);
            break;
        case Zahlfehler::unlesbar:
            abschnitt_fehler(name, abschnitt, nummer + std::string(" unlesbar") + wort);
            break;
        case Zahlfehler::angeklebt:
            abschnitt_fehler(name, abschnitt, nummer + std::string(" nicht durch Leerraum getrennt") + wort);
            break;
        default:
            abschnitt_fehler(name, abschnitt, nummer + std::string(" am Dateiende abgeschnitten") + wort);
            break;
        }
        return false;
    }
    return true;
}

// After the last number of a section only white space may come before the
// next section (w1: its "w") or the end of the file (w2). false after the
// message.
static bool abschnitt_ende(Lesepuffer &l, long n, const char *name, const char *abschnitt, bool letzter)
{
    l.leerraum();
    if (l.p >= l.ende || (!letzter && *l.p == 'w'))
        return true;
    char grund[96];
    if (zahl_ende(l.p) != l.p)
        std::snprintf(grund, sizeof grund, "zu viele Zahlen (mehr als %ld)", n);
    else
        std::snprintf(grund, sizeof grund, "unerwarteter Text nach der letzten Zahl (\"%s\")",
                      wort_bei(l.p, l.ende).c_str());
    abschnitt_fehler(name, abschnitt, grund);
    return false;
}

// Matrix number after a "w": k, and the check for the ':' right after it.
static int matrixnummer_lesen(Lesepuffer &l)
{
    int k = 0;
    if (l.lies_int(k) != 1)
        k = 0;
    if (l.get() != ':')
        melden(Stufe::fehler, "Fehlender : nach w%d\n", k);
    return k;
}

bool nnw_ohne_w1 = false;

// The whole pages of the n bytes at p made present at once before they are
// all written (a page fault per 4 KB otherwise; w2 is written column by
// column, so every one of its pages is touched early). Advice only: where
// the kernel does not know it, the pages come as they are written.
static void seiten_vorbelegen(void *p, std::size_t n)
{
#ifdef MADV_POPULATE_WRITE
    const long seite = sysconf(_SC_PAGESIZE);
    if (seite <= 0 || !p)
        return;
    const std::uintptr_t maske = static_cast<std::uintptr_t>(seite) - 1;
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(p) + maske) & ~maske;
    const std::uintptr_t e = (reinterpret_cast<std::uintptr_t>(p) + n) & ~maske;
    if (e > a)
        madvise(reinterpret_cast<void *>(a), e - a, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)n;
#endif
}

// nnw_einlesen; offen = 0 when the file could not be opened.
static int nnw_lesen(Netz &netz, const char *name, int &offen)
{
    Netztext inhalt;
    if (!datei_lesen(name, inhalt, offen))
        return 0;
    Lesepuffer l{inhalt.daten(), inhalt.daten() + inhalt.groesse()};

    int ebenen = 0, nx = 0, nh = 0, ny = 0;
    int gelesen = 0;
    for (int *z : {&ebenen, &nx, &nh, &ny}) {
        if (l.lies_int(*z) != 1)
            break;
        ++gelesen;
    }
    l.leerraum();
    if (gelesen < 4 || ebenen != 3) {
        melden(Stufe::fehler, "Falsche Struktur in \"%s\"\n", name);
        return 0;
    }
    if (nx != NNW_NX || nh != NNW_NH || ny != NNW_NY) {
        melden(Stufe::fehler, "NNW Groesse stimmt nicht ueberein\n");
        melden(Stufe::fehler, "erwartet: NX=%d NH=%d NY=%d, in %s: nx=%d nh=%d ny=%d\n", NNW_NX, NNW_NH, NNW_NY, name,
               nx, nh, ny);
        return 0;
    }

    // Everything goes into temporaries first; the network changes only when
    // w2 was read completely.
    unsigned char flags[128];
    gelernt_kopieren(netz.gelernt, flags);
    bool liste_gelesen = false;

    int c;
    while ((c = l.get()) != EOF && c != 'g' && c != 'w')
        ;
    if (c == 'g') {
        while ((c = l.get()) != EOF && c != ':')
            ;
        Pufferquelle q{l};
        liste_lesen(q, flags);
        liste_gelesen = true;
        while ((c = l.get()) != EOF && c != 'w')
            ;
    }
    if (c == EOF)
        melden(Stufe::hinweis, "w1: fehlt\n");

    int k = matrixnummer_lesen(l);
    // The file is read into temporaries that trade blocks with w1 and w2
    // when it was read completely.
    Matrix w1_neu, w2_neu;
    bool w1_gelesen = false;
    if (k != 1) {
        melden(Stufe::hinweis, "Warnung: fehlendes w1, uebersprungen\n");
    } else {
        // Passing over w1 still checks each number's form and their count,
        // so that both readers refuse the same broken files; it only spares
        // the conversion (and so cannot see a number too large for a double,
        // which the converting reader refuses as not finite).
        Matrix *ziel = nullptr;
        if (!nnw_ohne_w1) {
            if (w1_neu.nx != NNW_NH || w1_neu.ny != NNW_NX)
                w1_neu = Matrix(NNW_NH, NNW_NX);
            ziel = &w1_neu;
        }
        const long n = static_cast<long>(NNW_NH) * NNW_NX;
        if (!abschnitt_lesen(l, ziel, n, name, "w1") || !abschnitt_ende(l, n, name, "w1", false))
            return 0;
        w1_gelesen = ziel != nullptr;
        k = 0;
        if (l.get() == 'w')
            k = matrixnummer_lesen(l);
    }

    if (l.eof || k != 2) {
        melden(Stufe::fehler, "Fehler: w2: fehlt in \"%s\"\n", name);
        return 0;
    }
    if (w2_neu.nx != NNW_NX || w2_neu.ny != NNW_NY)
        w2_neu = Matrix(NNW_NX, NNW_NY);
    seiten_vorbelegen(w2_neu.daten, sizeof(double) * static_cast<std::size_t>(w2_neu.anzahl()));
    if (!abschnitt_lesen(l, &w2_neu, w2_neu.anzahl(), name, "w2") ||
        !abschnitt_ende(l, w2_neu.anzahl(), name, "w2", true))
        return 0;

    // "nan" and "inf" convert, but such a network would compute nothing
    if (!gewichte_endlich(w2_neu) || (w1_gelesen && !gewichte_endlich(w1_neu))) {
        melden(Stufe::fehler, "Fehler: nicht endliche Gewichte (nan oder inf) in \"%s\", NNW nicht eingelesen\n",
               name);
        return 0;
    }
    if (liste_gelesen) {
        gelernt_kopieren(flags, netz.gelernt);
        gelernt_kopieren(flags, netz.gelerntakt);
    }
    if (w1_gelesen)
        std::swap(netz.w1, w1_neu);
    std::swap(netz.w2, w2_neu);
    netz.geaendert = false;
    netz.datei = name;
    melden(Stufe::hinweis, "%s eingelesen\n", name);
    return 1;
}

int nnw_einlesen(Netz &netz, const char *name)
{
    int offen;
    return nnw_lesen(netz, name, offen);
}

// --- start-up ---

int neuronen_init(Netz &netz, const char *name)
{
    const bool benannt = name != nullptr;
    if (!name)
        name = g_modus == 1 ? "NeuronalesNetzSpektr.dat" : "NeuronalesNetzwerk_init.dat";
    int offen;
    int ok = nnw_lesen(netz, name, offen);
    if (!ok) {
        if (benannt && !offen)
            melden(Stufe::fehler, "kann \"%s\" nicht oeffnen\n", name);
        // without this line a user sees only '?' and cannot tell why
        melden(Stufe::hinweis, "kein Netz gefunden: Zufallsnetz (\"%s\" nicht gelesen)\n", name);
        zufall_w2(netz);
        for (int j = 0; j < netz.w2.ny; ++j)
            netz.w2(j, netz.w2.nx - 1) = 0.0001;
    }
    if (argflag[static_cast<unsigned char>('V')]) {
        melden(Stufe::spur, "neuronen_init() gelernt[%d]=%d\n", 127, netz.gelernt[127]);
        for (int code : {65, 66, 67, 49, 50, 51, 97, 98, 99})
            melden(Stufe::spur, " gelernt[%d]=%d\n", code, netz.gelernt[code]);
    }
    return ok;
}

// --- writing ---

// Output buffer over a stream; numbers are formatted with std::to_chars,
// which gives exactly the text of printf "%g".
namespace {
struct Schreibpuffer {
    explicit Schreibpuffer(FILE *ziel) : f(ziel) {}
    FILE *f;
    char puffer[1 << 16];
    size_t n = 0;
    bool fehler = false;
    int fehlercode = 0; // errno of the first failed write

    void leeren()
    {
        if (n && std::fwrite(puffer, 1, n, f) != n && !fehler) {
            fehler = true;
            fehlercode = errno;
        }
        n = 0;
    }
    void platz(size_t m)
    {
        if (n + m > sizeof puffer)
            leeren();
    }
    void text(const char *s)
    {
        size_t m = std::strlen(s);
        platz(m);
        std::memcpy(puffer + n, s, m);
        n += m;
    }
    void zahl_g(double v) // "%g "
    {
        platz(64);
        auto r = std::to_chars(puffer + n, puffer + sizeof puffer - 1, v, std::chars_format::general, 6);
        n = r.ptr - puffer;
        puffer[n++] = ' ';
    }
    void ganz(int v)
    {
        platz(16);
        auto r = std::to_chars(puffer + n, puffer + sizeof puffer, v);
        n = r.ptr - puffer;
    }
};
} // namespace

// m in column order, "%g " per value
static void spaltenweise_schreiben(Schreibpuffer &s, const Matrix &m)
{
    for (int c = 0; c < m.nx; ++c)
        for (int r = 0; r < m.ny; ++r)
            s.zahl_g(m.daten[c + r * m.nx]);
}

bool gewichte_endlich(const Matrix &m)
{
    const long n = m.anzahl();
    for (long i = 0; i < n; ++i)
        if (!std::isfinite(m.daten[i]))
            return false;
    return true;
}

// The format to f; errno of the first failure into fehlercode.
static int nnw_schreiben(const Netz &netz, FILE *f, int &fehlercode)
{
    fehlercode = 0;
    const Matrix &w1 = netz.w1, &w2 = netz.w2;
    if (w1.nx != NNW_NH || w1.ny != NNW_NX || w2.nx != NNW_NX || w2.ny != NNW_NY)
        return 0;
    Schreibpuffer s(f);
    char kopf[80];
    std::snprintf(kopf, sizeof kopf, "%d %d %d %d ;AnzahlEbenen NX NH ... NY\n", 3, NNW_NX, NNW_NH, NNW_NY);
    s.text(kopf);
    s.text("gelernt: ");
    for (int j = 0; j < 128; ++j) {
        if (!netz.gelernt[j])
            continue;
        if (j >= 33 && j <= 122) {
            char eintrag[5] = {'\'', static_cast<char>(j), '\'', ' ', 0};
            s.text(eintrag);
        } else {
            s.ganz(j);
            s.text(" ");
        }
    }
    s.text("\nw1: ");
    spaltenweise_schreiben(s, w1);
    s.text("\nw2: ");
    spaltenweise_schreiben(s, w2);
    s.text("\n");
    s.leeren();
    if ((std::fflush(f) != 0 || std::ferror(f)) && !s.fehler) {
        s.fehler = true;
        s.fehlercode = errno;
    }
    fehlercode = s.fehlercode;
    return !s.fehler;
}

int nnw_schreiben(const Netz &netz, FILE *f)
{
    int fehlercode;
    return nnw_schreiben(netz, f, fehlercode);
}

// The mode of a new file: 0666 less the umask.
static mode_t neuer_modus()
{
    const mode_t maske = umask(0);
    umask(maske);
    return 0666 & ~maske;
}

// The network into a new temporary file made from the pattern temp (its
// name replaces the XXXXXX), with mode modus, written whole and synced.
// false with errno's reason in fehler; then no temporary file is left.
static bool temporaer_schreiben(const Netz &netz, std::string &temp, mode_t modus, int &fehler)
{
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        fehler = errno;
        return false;
    }
    fchmod(fd, modus);
    FILE *f = fdopen(fd, "w");
    if (!f) {
        fehler = errno;
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    int ok = nnw_schreiben(netz, f, fehler);
    if (ok && fsync(fileno(f)) != 0) {
        ok = 0;
        fehler = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = 0;
        fehler = errno;
    }
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

static int nicht_erstellt(const char *name, int fehler)
{
    melden(Stufe::fehler, "Konnte Datei \"%s\" nicht erstellen%s\n", name, schreibfehler_text(fehler).c_str());
    return 0;
}

int nnw_schreiben(Netz &netz, const char *name)
{
    // a network that is not finite throughout would come back as "nan"s
    if (!gewichte_endlich(netz.w1) || !gewichte_endlich(netz.w2)) {
        melden(Stufe::fehler, "Konnte Datei \"%s\" nicht erstellen: Gewichte nicht endlich (nan oder inf)\n", name);
        return 0;
    }
    // The new file is written beside the target and renamed over it only
    // when complete, so a failed save never damages the old file. A
    // symbolic link is saved through to the file it names (created when it
    // does not exist yet); only a regular file is ever replaced.
    std::string ziel = speicherziel(name);
    if (ziel.empty()) {
        melden(Stufe::fehler, "Konnte Datei \"%s\" nicht erstellen: zu viele symbolische Links\n", name);
        return 0;
    }
    struct stat st;
    bool vorhanden = stat(ziel.c_str(), &st) == 0;
    if (vorhanden && !S_ISREG(st.st_mode)) {
        melden(Stufe::fehler, "Konnte Datei \"%s\" nicht erstellen: \"%s\" ist keine regulaere Datei\n", name,
               ziel.c_str());
        return 0;
    }
    std::string temp = ziel + ".XXXXXX";
    int fehler = 0;
    if (!temporaer_schreiben(netz, temp, vorhanden ? st.st_mode & 07777 : neuer_modus(), fehler))
        return nicht_erstellt(name, fehler);
    if (std::rename(temp.c_str(), ziel.c_str()) != 0) {
        fehler = errno;
        unlink(temp.c_str());
        return nicht_erstellt(name, fehler);
    }
    netz.geaendert = false;
    netz.datei = name;
    return 1;
}

// The rescue writer: like nnw_schreiben a complete file or none, but onto a
// name that must not exist yet. The temporary file is linked to name only
// when written and synced; link (and renameat2 RENAME_NOREPLACE where the
// file system has no hard links) refuses an existing name, a symbolic link
// included, so nothing that is there is ever replaced or written through.
int nnw_neu_schreiben(Netz &netz, const char *name, int &fehler)
{
    fehler = 0;
    if (!gewichte_endlich(netz.w1) || !gewichte_endlich(netz.w2)) {
        fehler = EDOM;
        return 0;
    }
    std::string temp = std::string(name) + ".XXXXXX";
    if (!temporaer_schreiben(netz, temp, neuer_modus(), fehler))
        return 0;
    int ok = 1;
    bool umbenannt = false;
    if (link(temp.c_str(), name) != 0) {
        fehler = errno;
        ok = 0;
        // a file system without hard links: the rename that refuses an existing name
        if (fehler == EPERM || fehler == EOPNOTSUPP || fehler == ENOSYS) {
            umbenannt = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name, RENAME_NOREPLACE) == 0;
            if (umbenannt)
                ok = 1;
            else if (errno == EEXIST)
                fehler = EEXIST;
        }
    }
    if (!umbenannt)
        unlink(temp.c_str()); // after link the second name of the file
    if (!ok)
        return 0;
    // the new name itself must survive a crash as well
    const std::string pfad(name);
    const size_t schraeg = pfad.rfind('/');
    const std::string ordner = schraeg == std::string::npos ? "." : schraeg == 0 ? "/" : pfad.substr(0, schraeg);
    int dfd = open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    netz.geaendert = false;
    netz.datei = name;
    return 1;
}
