// Learn file and learn list (see lerndatei.h): the readers of learn files and
// digit CSV files, the look-up of samples and the sample writer.
#include "lerndatei.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bild.h"
#include "dateiname.h"
#include "dateipruefung.h"
#include "meldung.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"

// ---- learn list and learn images -------------------------------------------
Lerneintrag lernliste[LERNLISTE_MAX] = {};
int lernliste_jmax = 0;
Bild lernbild[LERNBILD_MAX + 1];
int lernbild_anzahl = 0;
std::vector<Bild> lernseiten;
namespace {
std::vector<std::string> lernseiten_pfade; // the file each learn page was loaded from
}

Bild &probenseite(const Lerneintrag &e)
{
    if (e.seite >= 0 && e.seite < static_cast<int>(lernseiten.size()))
        return lernseiten[static_cast<size_t>(e.seite)];
    return bild;
}

namespace {

struct Lernliste_init {
    Lernliste_init()
    {
        for (Lerneintrag &e : lernliste)
            e = Lerneintrag{0, 0, 28, 28, 0, 0};
    }
} lernliste_init;

constexpr int ZEILE_MAX = 200; // a learn file line holds at most 199 characters

// Reads one line of at most ZEILE_MAX-1 characters; the rest of a longer
// line is skipped (zu_lang set), so it can never read as a line of its own.
// A CR before the line end belongs to the line end (CRLF files). A last line
// without a line end counts as well. Result: false only when nothing was
// left to read.
bool zeile_lesen(FILE *f, char *buf, bool &zu_lang)
{
    int n = 0, c = EOF;
    zu_lang = false;
    while ((c = std::getc(f)) != EOF && c != '\n') {
        if (n < ZEILE_MAX - 1)
            buf[n++] = static_cast<char>(c);
        else if (!(n == ZEILE_MAX - 1 && c == '\r' && (c = std::getc(f)) == '\n'))
            zu_lang = true; // (a CR right after the last character kept is the CRLF end)
        if (c == '\n')
            break;
    }
    if (n > 0 && buf[n - 1] == '\r')
        --n;
    buf[n] = '\0';
    return !(c == EOF && n == 0 && !zu_lang);
}

// Parses a decimal int at p (optional sign, no leading blanks); advances p.
bool zahl_lesen(const char *&p, int &wert)
{
    if (!(std::isdigit(static_cast<unsigned char>(*p)) ||
          ((*p == '-' || *p == '+') && std::isdigit(static_cast<unsigned char>(p[1])))))
        return false;
    char *ende;
    errno = 0;
    long v = std::strtol(p, &ende, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    wert = static_cast<int>(v);
    p = ende;
    return true;
}

// Tells the user once per reading call that the list is full.
struct Vollmeldung {
    bool gemeldet = false;
    void melden(const char *was)
    {
        if (!gemeldet)
            ::melden(Stufe::hinweis, "Lernliste voll (%d Eintraege): weitere Beispiele aus \"%s\" "
                     "werden nicht aufgenommen\n", LERNLISTE_MAX, was);
        gemeldet = true;
    }
};

enum class Probe { gut, schlecht, ausserhalb };

// A sample line "x y c [nx ny]": c quoted ('A') or a decimal code.
Probe probenzeile_lesen(const char *zeile, Lerneintrag &e)
{
    const char *p = zeile;
    int x, y, c, nx = 28, ny = 28;
    if (!zahl_lesen(p, x) || *p++ != ' ' || !zahl_lesen(p, y) || *p++ != ' ')
        return Probe::schlecht;
    if (*p == '\'') {
        c = static_cast<unsigned char>(p[1]);
        if (c == '\0')
            return Probe::schlecht;
        if (c >= 128)
            return Probe::ausserhalb; // e.g. the first byte of a UTF-8 letter
        if (p[2] != '\'')
            return Probe::schlecht;
        p += 3;
    } else if (!zahl_lesen(p, c)) {
        return Probe::schlecht;
    }
    // the size is optional; when it cannot be read whole it stays 28 x 28
    if (*p == ' ') {
        const char *q = p + 1;
        int bx, by;
        if (zahl_lesen(q, bx) && *q == ' ' && (++q, zahl_lesen(q, by))) {
            nx = bx;
            ny = by;
        }
    }
    if (!lernbox_gueltig(x, y, nx, ny))
        return Probe::schlecht;
    if (c < 0 || c > 127)
        return Probe::ausserhalb;
    e = Lerneintrag{x, y, nx, ny, c, 0};
    return Probe::gut;
}

// A page or CSV name of a learn file line: a relative one is looked up
// beside the learn file first, then in the current directory, so that a
// learn file reads the same from wherever the program is started.
std::string neben_lerndatei(const char *name)
{
    const char *schraeg = std::strrchr(lerndatei, '/');
    if (name[0] == '/' || !schraeg)
        return name;
    std::string neben(lerndatei, static_cast<std::size_t>(schraeg + 1 - lerndatei));
    neben += name;
    struct stat st;
    return stat(neben.c_str(), &st) == 0 ? neben : std::string(name);
}

} // namespace

bool lernbox_gueltig(long long x, long long y, long long nx, long long ny)
{
    return x >= 0 && y >= 0 && x <= LERN_POS_MAX && y <= LERN_POS_MAX && nx >= LERN_RAHMEN_MIN &&
           ny >= LERN_RAHMEN_MIN && nx <= LERN_RAHMEN_MAX && ny <= LERN_RAHMEN_MAX;
}

int lernliste_durchsuchen(int ab, int soll)
{
    for (int j = ab < 0 ? 0 : ab; j < lernliste_jmax; ++j)
        if (lernliste[j].soll == soll)
            return j;
    return -1;
}

int lerndatei_einlesen()
{
    if (lerndatei[0] == '\0')
        std::strcpy(lerndatei, "lerndaten.txt");
    bool kein_regulaer;
    FILE *f = regulaere_datei_fopen(lerndatei, &kein_regulaer);
    if (!f) {
        if (!kein_regulaer)
            melden(Stufe::fehler, "Datei \"%s\" nicht gefunden\n", lerndatei);
        return 0;
    }
    Vollmeldung voll;
    char zeile[ZEILE_MAX];
    int ergebnis = -1, zeilennr = 0;
    // box samples after a page line that could not be loaded would be cut
    // from another page, or from none: they are left out and counted
    bool seite_fehlt = false;
    int ohne_seite = 0;
    // the learn page of the samples that follow (-1: before any page line)
    int seite = -1;
    if (lernliste_jmax == 0) {
        lernseiten.clear();
        lernseiten_pfade.clear();
    }
    bool zu_lang;
    while (ergebnis < 0 && zeile_lesen(f, zeile, zu_lang)) {
        ++zeilennr;
        if (zu_lang)
            melden(Stufe::fehler, "Zeile %d in \"%s\" laenger als %d Zeichen: der Rest ist uebersprungen\n", zeilennr,
                   lerndatei, ZEILE_MAX - 1);
        unsigned char erstes = static_cast<unsigned char>(zeile[0]);
        if (erstes == ';')
            continue;
        if (std::isdigit(erstes)) {
            Lerneintrag e;
            Probe p = probenzeile_lesen(zeile, e);
            if (p == Probe::schlecht) {
                ergebnis = 0;
            } else if (p == Probe::ausserhalb) {
                melden(Stufe::fehler, "Zeichencode ausserhalb 0..127 in \"%s\", Zeile \"%s\" uebersprungen\n",
                       lerndatei, zeile);
            } else if (seite_fehlt) {
                ++ohne_seite;
            } else if (lernliste_jmax >= LERNLISTE_MAX) {
                voll.melden(lerndatei);
            } else {
                e.seite = e.iname == 0 ? seite : -1;
                lernliste[lernliste_jmax++] = e;
            }
        } else if (istbilddatei(zeile)) {
            seite_fehlt = !bild_einlesen(neben_lerndatei(zeile).c_str());
            const auto schon = std::find(lernseiten_pfade.begin(), lernseiten_pfade.end(), seitenpfad);
            if (!seite_fehlt && schon != lernseiten_pfade.end()) {
                seite = static_cast<int>(schon - lernseiten_pfade.begin());
            } else if (!seite_fehlt) {
                lernseiten_pfade.push_back(seitenpfad);
                Bild kopie;
                kopie.anlegen(bild.breite, bild.hoehe);
                std::memcpy(kopie.daten.get(), bild.daten.get(), bild.groesse());
                kopie.mingrau = bild.mingrau;
                kopie.maxgrau = bild.maxgrau;
                kopie.mittelgrau = bild.mittelgrau;
                lernseiten.push_back(std::move(kopie));
                seite = static_cast<int>(lernseiten.size()) - 1;
            }
        } else if (std::strncmp(zeile, "para", 4) == 0) {
            const char *p = zeile + (std::strlen(zeile) >= 5 ? 5 : std::strlen(zeile));
            int modus;
            if (std::strlen(zeile) < 6 || !zahl_lesen(p, modus))
                ergebnis = 0;
            else
                g_modus = modus;
        } else if (hatendung(zeile, ".csv")) {
            csv_einlesen(neben_lerndatei(zeile).c_str());
        } else {
            ergebnis = 0;
        }
    }
    std::fclose(f);
    if (ohne_seite)
        melden(Stufe::fehler, "Seite nicht geladen: %d Beispiele aus \"%s\" uebersprungen\n", ohne_seite, lerndatei);
    if (ergebnis == 0) {
        melden(Stufe::fehler, "Fehler in \"%s\", Zeile %d\n", lerndatei, zeilennr);
        return 0;
    }
    return lernliste_jmax;
}

// ---- digit CSV files --------------------------------------------------------

namespace {

// A row of 785 numbers of at most a few digits is a few KB; anything far
// longer is no sample row and must not grow without end.
constexpr size_t CSV_ZEILE_MAX = 1 << 16;

// Reads one line of at most CSV_ZEILE_MAX characters; the rest of a longer
// one is skipped (zu_lang set). false when nothing was left to read.
bool csv_zeile_lesen(FILE *f, std::string &zeile, bool &mit_zeilenende, bool &zu_lang)
{
    zeile.clear();
    zu_lang = false;
    int c;
    while ((c = std::getc(f)) != EOF && c != '\n') {
        if (zeile.size() < CSV_ZEILE_MAX)
            zeile.push_back(static_cast<char>(c));
        else
            zu_lang = true;
    }
    mit_zeilenende = (c == '\n');
    return mit_zeilenende || !zeile.empty();
}

// Parses "number separator" at p; false when no number stands there.
bool csv_zahl(const char *&p, long &wert)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    char *ende;
    wert = std::strtol(p, &ende, 10);
    if (ende == p)
        return false;
    p = ende;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p)
        ++p; // one separator
    return true;
}

} // namespace

int csv_einlesen(const char *name)
{
    melden(Stufe::hinweis, "csv_einlesen()\n");
    bool kein_regulaer;
    FILE *f = regulaere_datei_fopen(name, &kein_regulaer);
    if (!f) {
        if (!kein_regulaer)
            melden(Stufe::fehler, "kann %s nicht oeffnen\n", name);
        return lernliste_jmax;
    }
    int gelesen = 0, zeilennr = 0;
    std::string zeile;
    bool mit_zeilenende, zu_lang;
    Vollmeldung voll;
    while (csv_zeile_lesen(f, zeile, mit_zeilenende, zu_lang)) {
        ++zeilennr;
        if (zu_lang) {
            melden(Stufe::fehler, "Zeile %d in %s laenger als %zu Zeichen, uebersprungen\n", zeilennr, name,
                   CSV_ZEILE_MAX);
            continue;
        }
        const char *p = zeile.c_str();
        while (*p == ' ' || *p == '\t' || *p == '\r')
            ++p;
        if (*p == '\0')
            continue; // empty line
        long label;
        if (!csv_zahl(p, label)) {
            melden(Stufe::fehler, "Zeile %d in %s ist keine Zahlenzeile, uebersprungen\n", zeilennr, name);
            continue;
        }
        if (lernbild_anzahl >= LERNBILD_MAX) {
            melden(Stufe::hinweis, "Lernbilder voll (%d): weitere Beispiele aus %s werden nicht eingelesen\n",
                   LERNBILD_MAX, name);
            break;
        }
        if (lernliste_jmax >= LERNLISTE_MAX) {
            voll.melden(name);
            break;
        }
        // the row must be numeric throughout before it becomes a learn image
        constexpr int RASTER = NNW_NX - 1; // 28 x 28 pixels: the network's inputs without the bias
        unsigned char pixel[RASTER];
        std::memset(pixel, 255, sizeof pixel);
        int n = 0;
        bool zahlenzeile = true;
        long v;
        while (n < RASTER && *p && *p != '\r') {
            if (!csv_zahl(p, v)) {
                zahlenzeile = false;
                break;
            }
            pixel[n++] = static_cast<unsigned char>(~static_cast<unsigned long>(v) & 0xff);
        }
        if (!zahlenzeile) {
            melden(Stufe::fehler, "Zeile %d in %s ist keine Zahlenzeile, uebersprungen\n", zeilennr, name);
            continue;
        }
        // a huge label must not overflow on its way to a character code
        long code = label < -48 || label > 127 - 48 ? -1 : label + 48;
        if (code < 0 || code > 127) {
            melden(Stufe::fehler, "Zeile %d in %s: Ziffer %ld ausserhalb, uebersprungen\n", zeilennr, name, label);
            continue;
        }
        if (n < RASTER) {
            if (!mit_zeilenende) {
                // the file ends inside the image: one message per unfinished row
                for (int r = n / 28; r < 28; ++r)
                    melden(Stufe::fehler, "unerwartetes Dateiende\n");
            } else {
                melden(Stufe::fehler, "Zeile %d in %s: nur %d von %d Werten\n", zeilennr, name, n, RASTER);
            }
        }
        int i = ++lernbild_anzahl;
        Bild &b = lernbild[i];
        b.anlegen(28, 28);
        b.mingrau = 0;
        b.maxgrau = 255;
        for (int k = 0; k < RASTER; ++k)
            b.putpixel(k % 28, k / 28, pixel[k]);
        lernliste[lernliste_jmax++] = Lerneintrag{0, 0, 28, 28, static_cast<int>(code), -i};
        ++gelesen;
    }
    std::fclose(f);
    melden(Stufe::hinweis, "%d Beispiele von %s eingelesen\n", gelesen, name);
    return lernliste_jmax;
}

// ---- look-up and sample writer ----------------------------------------------

int von_lernliste_einlesen(int soll, Kasten *box)
{
    if (lernliste_jmax == 0)
        lerndatei_einlesen();
    int j = lernliste_durchsuchen(0, soll);
    if (j < 0) {
        melden(Stufe::fehler, "Fehler: soll=%d nicht in lernliste gefunden\n", soll);
        return -1;
    }
    const Lerneintrag &e = lernliste[j];
    if (e.iname == 0) {
        if (box)
            *box = Kasten{e.x, e.y, e.x + e.nx, e.y + e.ny};
        return 0;
    }
    return -e.iname;
}

std::string letzte_seitenzeile(const std::string &text)
{
    std::string letzte;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos)
            ende = text.size();
        std::string zeile = text.substr(anfang, ende - anfang);
        anfang = ende + 1;
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        const unsigned char erstes = zeile.empty() ? 0 : static_cast<unsigned char>(zeile[0]);
        if (erstes && erstes != ';' && !std::isdigit(erstes) && istbilddatei(zeile.c_str()))
            letzte = zeile;
    }
    return letzte;
}

std::string seitenzeile(const char *lerndateiname) { return seitenzeile(lerndateiname, seitenpfad); }

std::string seitenzeile(const char *lerndateiname, const std::string &pfad)
{
    namespace fs = std::filesystem;
    std::error_code fehler;
    fs::path ordner = fs::absolute(lerndateiname, fehler).lexically_normal().parent_path();
    if (fehler)
        return pfad;
    fs::path relativ = fs::path(pfad).lexically_relative(ordner);
    // in the folder or below it: relative, so the folder can move as a whole
    if (relativ.empty() || *relativ.begin() == "..")
        return pfad;
    std::string zeile = relativ.string();
    // a line starting with a digit is a sample, with ';' a comment
    if (std::isdigit(static_cast<unsigned char>(zeile[0])) || zeile[0] == ';')
        zeile = "./" + zeile;
    return zeile;
}

Alttext lerndatei_text_lesen(const char *name, std::string &text, int *fehlernr)
{
    text.clear();
    if (fehlernr)
        *fehlernr = 0;
    auto mit_fehler = [&](Alttext a) {
        if (fehlernr)
            *fehlernr = errno;
        return a;
    };
    struct stat st;
    if (stat(name, &st) != 0)
        return errno == ENOENT ? Alttext::gelesen : mit_fehler(Alttext::nicht_offen);
    const int fd = S_ISREG(st.st_mode) ? open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -2;
    if (fd == -2 || (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)))) {
        if (fd >= 0)
            close(fd);
        return Alttext::nicht_regulaer;
    }
    if (fd < 0)
        return mit_fehler(Alttext::nicht_offen);
    char stueck[1 << 14];
    bool gelesen = true;
    while (static_cast<long>(text.size()) <= LERNDATEI_TEXT_MAX) {
        const ssize_t n = read(fd, stueck, sizeof stueck);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            gelesen = n == 0;
            break;
        }
        text.append(stueck, static_cast<std::size_t>(n));
    }
    const Alttext ende = !gelesen ? mit_fehler(Alttext::nicht_lesbar)
                         : static_cast<long>(text.size()) > LERNDATEI_TEXT_MAX ? Alttext::zu_gross
                                                                                 : Alttext::gelesen;
    close(fd);
    return ende;
}

int lernzeile_anhaengen(const char *name, int c, const Kasten &box)
{
    // a line the reader would stop at would cost every sample after it
    const int x = box.x0, y = box.y0, nx = box.breite(), ny = box.hoehe();
    if (!lernbox_gueltig(x, y, nx, ny)) {
        melden(Stufe::fehler, "Lernposition nicht geschrieben: Box %d %d %d x %d ausserhalb "
               "(Position 0 bis %d, Breite und Hoehe %d bis %d)\n",
               x, y, nx, ny, LERN_POS_MAX, LERN_RAHMEN_MIN, LERN_RAHMEN_MAX);
        return 0;
    }
    // The whole new text goes to a temporary file renamed over the old one:
    // a crash or a full disk leaves the old file, never half a line.
    std::string text;
    switch (lerndatei_text_lesen(name, text)) {
    case Alttext::gelesen:
        break;
    case Alttext::nicht_offen:
        melden(Stufe::fehler, "konnte \"%s\" nicht oeffnen\n", name);
        return 0;
    case Alttext::nicht_regulaer:
        melden(Stufe::fehler, "\"%s\" ist keine regulaere Datei, nicht geschrieben\n", name);
        return 0;
    case Alttext::nicht_lesbar:
        melden(Stufe::fehler, "konnte \"%s\" nicht lesen, nicht geschrieben\n", name);
        return 0;
    case Alttext::zu_gross:
        melden(Stufe::fehler, "\"%s\" ist groesser als %ld Bytes, nicht geschrieben\n", name, LERNDATEI_TEXT_MAX);
        return 0;
    }
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    // a new learn file starts with the page its samples belong to, so that
    // it reads back on its own (glyfant lerndaten_neu.txt); a sample of
    // another page than the file's last page line gets its page line first
    if (!seitenpfad.empty()) {
        const std::string zeile = seitenzeile(name);
        if (text.empty() || letzte_seitenzeile(text) != zeile)
            text += zeile + "\n";
    }
    char probe[80];
    std::snprintf(probe, sizeof probe, "%d %d '%c' %d %d\n", x, y, c, nx, ny);
    text += probe;
    switch (datei_atomar_ersetzen(name, text)) {
    case Ersetzt::ja:
        return 1;
    case Ersetzt::nicht_regulaer:
        melden(Stufe::fehler, "\"%s\" ist keine regulaere Datei, nicht geschrieben\n", name);
        return 0;
    case Ersetzt::kein_ziel:
    case Ersetzt::nicht_angelegt:
        melden(Stufe::fehler, "konnte \"%s\" nicht oeffnen\n", name);
        return 0;
    case Ersetzt::nicht_geschrieben:
        break;
    }
    melden(Stufe::fehler, "konnte \"%s\" nicht schreiben\n", name);
    return 0;
}
