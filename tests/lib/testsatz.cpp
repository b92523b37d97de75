// The test set's list, learning from a learn file, reading a text page and
// the accuracy measure (see testsatz.h). Drives the core as the program's
// handlers do; standard output of the core is diverted while it works.
#include "testsatz.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "abschnitt.h"
#include "ansicht.h"
#include "bild.h"
#include "handler.h"
#include "lerndatei.h"
#include "netz.h"
#include "programmnetz.h"
#include "parameter.h"
#include "programm.h"
#include "seitenleser.h"
#include "training.h"

namespace testsatz {

namespace {

// Diverts standard output into a temporary file for its lifetime; text()
// returns what was written so far.
class Umleitung {
public:
    // Flushes first so text already buffered goes to the real output and not into the file; fd 1
    // is switched only when both the temporary file and the saved copy exist, otherwise output
    // stays where it was.
    Umleitung()
    {
        std::fflush(stdout);
        datei_ = std::tmpfile();
        alt_ = dup(1);
        if (datei_ && alt_ >= 0)
            dup2(fileno(datei_), 1);
    }
    // Flushes what was printed into the file before the saved descriptor goes back onto 1; the
    // tmpfile is removed when closed.
    ~Umleitung()
    {
        std::fflush(stdout);
        if (alt_ >= 0) {
            dup2(alt_, 1);
            close(alt_);
        }
        if (datei_)
            std::fclose(datei_);
    }
    std::string text()
    {
        // Flush so buffered output has reached the file, then read it from the start. Because fd 1
        // shares the file's offset, reading to the end leaves it there and later output appends.
        std::fflush(stdout);
        std::string s;
        if (!datei_)
            return s;
        std::rewind(datei_);
        char puffer[4096];
        size_t n;
        while ((n = std::fread(puffer, 1, sizeof puffer, datei_)) > 0)
            s.append(puffer, n);
        return s;
    }
    Umleitung(const Umleitung &) = delete;
    Umleitung &operator=(const Umleitung &) = delete;

private:
    FILE *datei_ = nullptr;
    int alt_ = -1;
};

} // namespace

std::string verzeichnis()
{
    // The environment variable takes precedence over the source directory compiled in.
    if (const char *q = std::getenv("GLYFANT_QUELLE"))
        return std::string(q) + "/tests/daten/testsatz";
    return std::string(GLYFANT_QUELLE_DIR) + "/tests/daten/testsatz";
}

std::string datei_inhalt(const std::string &name)
{
    std::ifstream ein(name, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

std::vector<Seite> liste(const std::string &verz)
{
    return liste(verz, "testsatz.liste");
}

std::vector<Seite> liste(const std::string &verz, const std::string &listendatei)
{
    std::vector<Seite> seiten;
    std::ifstream ein(verz + "/" + listendatei);
    std::string zeile;
    // Blank and ';' lines are skipped. A line with fewer than six fields, or a size that is not a
    // number, is dropped without notice. An unreadable list gives no pages.
    while (std::getline(ein, zeile)) {
        if (zeile.empty() || zeile[0] == ';')
            continue;
        std::istringstream z(zeile);
        Seite s;
        if (z >> s.name >> s.schrift >> s.pt >> s.lerndatei >> s.textseite >> s.wahrheit)
            seiten.push_back(s);
    }
    return seiten;
}

void parameter_grundwerte()
{
    // Globals are reset so that one test's settings do not carry into the next; argflag is cleared
    // whole.
    g_modus = 1;
    lernmodus = 0;
    bu_hoehe = 29;
    bu_unterlaenge = 7;
    bu_oberlaenge = 0;
    bu_minbreite = 4;
    bu_maxbreite = 32;
    bu_maxabstand = 4;
    g_schwelle_schwarz = 130;
    g_schwelle_weiss = 240;
    schwelldiff = 20;
    zusaflag = 1;
    schwelle_schwarz = 0;
    schwelle_weiss = 0;
    htestflag = 0;
    buchstabenmasse_bestaetigt = 0;
    std::memset(argflag, 0, sizeof argflag);
}

bool anlernen(Netz &netz, const std::string &verz, const Seite &s, int iterationen)
{
    // The learn file and the training page it names are relative paths, so the directory is
    // changed first and stays changed afterwards.
    if (chdir(verz.c_str()) != 0)
        return false;
    Umleitung stumm;
    // Empties the learn list so the file's entries do not add to a previous test's.
    lernliste_jmax = 0;
    std::snprintf(lerndatei, sizeof lerndatei, "%s", s.lerndatei.c_str());
    // No entry read (0 or less) counts as failure, as does a failed chdir.
    if (lerndatei_einlesen() <= 0)
        return false;
    erstes_anlernen(netz);
    if (iterationen > 0)
        trainieren(netz, iterationen, 3);
    return true;
}

std::string abschnitt_lesen(Netz &netz, const std::string &bilddatei, std::string *protokoll)
{
    // the menu handler reads with the window program's network
    programmnetz() = netz;
    // Copies the network back on every return, the early ones included, so any change the handler
    // made reaches the caller.
    struct Zurueck {
        Netz &netz;
        ~Zurueck() { netz = programmnetz(); }
    } zurueck{netz};
    Umleitung aus;
    if (access(bilddatei.c_str(), R_OK) != 0)
        return "";
    bild_einlesen(bilddatei.c_str());
    // No shift and the full image size make the scanned section the whole page.
    shiftx = shifty = 0;
    bild.nx = bild.breite;
    bild.ny = bild.hoehe;
    m_abschnittscannen(0);
    const std::string text = aus.text();
    if (protokoll)
        *protokoll = text;
    const std::string marke = "gefundener Text in Abschnitt:\n";
    // Only the text after the last marker counts; e.g. "...gefundener Text in Abschnitt:\nab
    // c\n\n" gives "ab c".
    const size_t p = text.rfind(marke);
    if (p == std::string::npos)
        return "";
    std::string gelesen = text.substr(p + marke.size());
    while (!gelesen.empty() && gelesen.back() == '\n')
        gelesen.pop_back();
    return gelesen;
}

std::string seitenleser_lesen(const Netz &netz, const std::string &bilddatei)
{
    std::string gelesen;
    {
        Umleitung stumm;
        if (access(bilddatei.c_str(), R_OK) != 0)
            return "";
        bild_einlesen(bilddatei.c_str());
    }
    return seitenleser_text(netz, bild);
}

std::string leerraum_zusammenfassen(const std::string &s)
{
    std::string r;
    bool leer = false;
    // E.g. "  a \n b " becomes "a b": a blank is added only before a following non-space and never
    // at the start.
    for (unsigned char c : s) {
        if (std::isspace(c)) {
            leer = true;
            continue;
        }
        if (leer && !r.empty())
            r += ' ';
        leer = false;
        r += static_cast<char>(c);
    }
    return r;
}

int editierabstand(const std::string &a, const std::string &b)
{
    // one row of the (|a|+1) x (|b|+1) table at a time
    std::vector<int> zeile(b.size() + 1), neu(b.size() + 1);
    // Row 0 is the cost of building b's prefixes from nothing; e.g. "kitten" against "sitting"
    // ends at 3.
    for (size_t j = 0; j <= b.size(); ++j)
        zeile[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        neu[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j)
            neu[j] = std::min({zeile[j] + 1, neu[j - 1] + 1, zeile[j - 1] + (a[i - 1] != b[j - 1])});
        zeile.swap(neu);
    }
    return zeile[b.size()];
}

double genauigkeit(const std::string &gelesen, const std::string &wahr)
{
    const std::string g = leerraum_zusammenfassen(gelesen), w = leerraum_zusammenfassen(wahr);
    // With empty truth, only an empty reading scores 1.
    if (w.empty())
        return g.empty() ? 1.0 : 0.0;
    // E.g. read "abxd" against truth "abcd": distance 1 over 4 gives 0.75; a distance beyond the
    // truth's length would go negative, hence the clamp.
    const double a = 1.0 - static_cast<double>(editierabstand(g, w)) / static_cast<double>(w.size());
    return a > 0.0 ? a : 0.0;
}

} // namespace testsatz
