// glyfant-lesen: the command-line reader. Reads page images with the core
// alone and prints only the text read on standard output; the core's
// diagnostics go to standard error with -v and are dropped otherwise.
// Exit status: 0 every page read, 1 a page, network or learn file could not
// be read, 2 a usage error.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "bild.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "seite_lesen.h"
#include "training.h"

#ifndef GLYFANT_DATENVERZEICHNIS
#define GLYFANT_DATENVERZEICHNIS "/usr/local/share/glyfant/beispiele"
#endif

namespace {

constexpr const char *NETZ_STANDARD = "NeuronalesNetzSpektr.dat";

const char *const HILFE =
    "Anwendung: glyfant-lesen [-n NETZ.dat] [-l LERN.txt] [-b X,Y,BREITE,HOEHE] [-v]\n"
    "                         [--WERT=N ...] SEITE...\n"
    "Liest den Text der Seitenbilder SEITE... und schreibt ihn auf die Standardausgabe.\n"
    "  -n NETZ.dat   Netzdatei (sonst NeuronalesNetzSpektr.dat im aktuellen Verzeichnis,\n"
    "                dann im Datenverzeichnis $GLYFANT_DATEN, sonst\n"
    "                " GLYFANT_DATENVERZEICHNIS ")\n"
    "  -l LERN.txt   Lerndatei: erstes Anlernen vor dem Lesen\n"
    "  -b X,Y,B,H    nur dieser Bereich (Bildpunkte: links oben, Breite, Hoehe);\n"
    "                sonst die ganze Seite, Textbloecke automatisch gefunden\n"
    "  -v            Diagnose auf der Standardfehlerausgabe\n"
    "  -h, --help    diese Hilfe\n"
    "  --buchstabenhoehe=N --minbreite=N --maxbreite=N --unterlaenge=N --oberlaenge=N\n"
    "  --maxabstand=N --schwelle-schwarz=N --schwelle-weiss=N --schwelldiff=N --ks=X\n"
    "                Werte wie in \"Werte setzen ...\"\n"
    "Ausgabe: je Seite der Text, Zeilen mit Zeilenende, Bloecke durch eine Leerzeile\n"
    "getrennt; zwischen zwei Seiten eine Zeile mit einem Seitenvorschub (\\f).\n"
    "Status: 0 alles gelesen, 1 eine Seite, das Netz oder die Lerndatei nicht lesbar,\n"
    "2 falscher Aufruf.\n";

struct Optionen {
    const char *netz = nullptr;
    const char *lern = nullptr;
    bool mit_bereich = false;
    int bx = 0, by = 0, bb = 0, bh = 0;
    bool verbose = false;
    std::vector<const char *> seiten;
};

// The long options of "Werte setzen ...": name and the value it sets.
struct Wert {
    const char *name;
    int *ganz;
    int minimum;
};
const Wert WERTE[] = {
    {"buchstabenhoehe", &bu_hoehe, 1},      {"minbreite", &bu_minbreite, 0},
    {"maxbreite", &bu_maxbreite, 0},        {"unterlaenge", &bu_unterlaenge, 0},
    {"oberlaenge", &bu_oberlaenge, 0},      {"maxabstand", &bu_maxabstand, 0},
    {"schwelle-schwarz", &g_schwelle_schwarz, 0}, {"schwelle-weiss", &g_schwelle_weiss, 0},
    {"schwelldiff", &schwelldiff, 0},
};

[[noreturn]] void falscher_aufruf(const char *text, const char *was)
{
    std::fprintf(stderr, "glyfant-lesen: %s%s%s\n", text, was ? ": " : "", was ? was : "");
    std::fputs("Aufruf: glyfant-lesen [-n NETZ.dat] [-l LERN.txt] [-b X,Y,BREITE,HOEHE] [-v] [--WERT=N ...] "
               "SEITE...\n(glyfant-lesen --help zeigt alle Optionen)\n",
               stderr);
    std::exit(2);
}

bool ganzzahl(const char *s, long minimum, long maximum, int &wert)
{
    if (!s || !*s)
        return false;
    char *ende;
    errno = 0;
    long v = std::strtol(s, &ende, 10);
    if (*ende || errno || v < minimum || v > maximum)
        return false;
    wert = static_cast<int>(v);
    return true;
}

// "X,Y,BREITE,HOEHE": four whole numbers, no negative corner, a size of at
// least one pixel.
bool bereich_lesen_aus(const char *s, Optionen &o)
{
    int *ziel[4] = {&o.bx, &o.by, &o.bb, &o.bh};
    std::string rest = s;
    for (int i = 0; i < 4; ++i) {
        size_t komma = rest.find(',');
        if ((i < 3) != (komma != std::string::npos))
            return false;
        std::string teil = rest.substr(0, komma);
        if (!ganzzahl(teil.c_str(), i < 2 ? 0 : 1, INT_MAX, *ziel[i]))
            return false;
        rest = i < 3 ? rest.substr(komma + 1) : "";
    }
    return true;
}

// --name=N or --name N; false when name is none of the values.
bool wert_setzen(const char *arg, int &i, int argc, char **argv)
{
    std::string name = arg + 2, text;
    size_t gleich = name.find('=');
    bool mit_gleich = gleich != std::string::npos;
    if (mit_gleich) {
        text = name.substr(gleich + 1);
        name = name.substr(0, gleich);
    }
    auto wert_text = [&]() -> const char * {
        if (mit_gleich)
            return text.c_str();
        if (i + 1 >= argc)
            falscher_aufruf("Wert fehlt", arg);
        return argv[++i];
    };
    for (const Wert &w : WERTE)
        if (name == w.name) {
            if (!ganzzahl(wert_text(), w.minimum, 255 * 255, *w.ganz))
                falscher_aufruf("falscher Wert", arg);
            return true;
        }
    if (name == "ks") {
        const char *t = wert_text();
        char *ende;
        double v = std::strtod(t, &ende);
        if (!*t || *ende || !(v > 0.0) || v > 1.0)
            falscher_aufruf("falscher Wert", arg);
        g_ks = v;
        netz.ks = v;
        return true;
    }
    return false;
}

Optionen befehlszeile(int argc, char **argv, std::FILE *textausgabe)
{
    Optionen o;
    bool nur_namen = false;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (nur_namen || a[0] != '-' || a[1] == '\0') {
            o.seiten.push_back(a);
            continue;
        }
        if (std::strcmp(a, "--") == 0) {
            nur_namen = true;
        } else if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
            std::fputs(HILFE, textausgabe);
            std::exit(0);
        } else if (std::strcmp(a, "-v") == 0) {
            o.verbose = true;
        } else if (std::strcmp(a, "-n") == 0 || std::strcmp(a, "-l") == 0 || std::strcmp(a, "-b") == 0) {
            if (i + 1 >= argc)
                falscher_aufruf("Wert fehlt", a);
            const char *w = argv[++i];
            if (a[1] == 'n')
                o.netz = w;
            else if (a[1] == 'l')
                o.lern = w;
            else if (!bereich_lesen_aus(w, o))
                falscher_aufruf("falscher Bereich (X,Y,BREITE,HOEHE)", w);
            else
                o.mit_bereich = true;
        } else if (a[1] == '-' && wert_setzen(a, i, argc, argv)) {
        } else {
            falscher_aufruf("unbekannte Option", a);
        }
    }
    if (o.seiten.empty())
        falscher_aufruf("keine Seite angegeben", nullptr);
    return o;
}

bool lesbar(const std::string &name) { return access(name.c_str(), R_OK) == 0; }

// The directory of the running program, for an installation moved as a whole.
std::string programmverzeichnis()
{
    char puffer[4096];
    ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
    if (n <= 0)
        return {};
    puffer[n] = 0;
    std::string pfad = puffer;
    size_t strich = pfad.rfind('/');
    return strich == std::string::npos ? std::string() : pfad.substr(0, strich);
}

// The default network: the current directory, then $GLYFANT_DATEN when set,
// else the data directory beside the program (PREFIX/bin ->
// PREFIX/share/glyfant/beispiele) and the one of the installation.
std::string standardnetz_suchen()
{
    if (lesbar(NETZ_STANDARD))
        return NETZ_STANDARD;
    if (const char *daten = std::getenv("GLYFANT_DATEN")) {
        // named by the user: the only data directory
        std::string dort = std::string(daten) + "/" + NETZ_STANDARD;
        return lesbar(dort) ? dort : std::string();
    }
    std::string bin = programmverzeichnis();
    if (!bin.empty()) {
        std::string daneben = bin + "/../share/glyfant/beispiele/" + NETZ_STANDARD;
        if (lesbar(daneben))
            return daneben;
    }
    std::string installiert = std::string(GLYFANT_DATENVERZEICHNIS) + "/" + NETZ_STANDARD;
    if (lesbar(installiert))
        return installiert;
    return {};
}

// The network: 0 loaded, 1 none or not readable (said on standard error).
int netz_laden(const Optionen &o)
{
    std::string name = o.netz ? o.netz : standardnetz_suchen();
    if (name.empty()) {
        std::fprintf(stderr,
                     "glyfant-lesen: kein Netz: %s weder im aktuellen Verzeichnis noch in %s (Option -n)\n",
                     NETZ_STANDARD, GLYFANT_DATENVERZEICHNIS);
        return 1;
    }
    if (!nnw_einlesen(name.c_str())) {
        std::fprintf(stderr, "glyfant-lesen: Netz \"%s\" nicht lesbar\n", name.c_str());
        return 1;
    }
    if (X.anzahl() > 784)
        X[784] = 1.0;
    return 0;
}

int lerndatei_laden(const char *name)
{
    if (std::strlen(name) >= sizeof lerndatei || !lesbar(name)) {
        std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\" nicht lesbar\n", name);
        return 1;
    }
    std::strcpy(lerndatei, name);
    lernliste_jmax = 0;
    if (lerndatei_einlesen() <= 0) {
        std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\" nicht lesbar\n", name);
        return 1;
    }
    erstes_anlernen();
    if (X.anzahl() > 784)
        X[784] = 1.0;
    for (int c = 0; c < 127; ++c)
        if (gelernt[c])
            return 0;
    std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\": kein Zeichen gelernt\n", name);
    return 1;
}

// One page into text; false when it cannot be read.
bool seite(const char *name, const Optionen &o, std::string &text)
{
    if (!bild_einlesen(name))
        return false;
    seite_zuruecksetzen();
    text = o.mit_bereich ? bereich_lesen(o.bx, o.by, o.bb, o.bh) : seite_lesen();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The text gets its own stream on the original standard output; the
    // core's printing on descriptor 1 goes to standard error (-v) or nowhere.
    std::fflush(stdout);
    const int textfd = dup(STDOUT_FILENO);
    std::FILE *textausgabe = textfd >= 0 ? fdopen(textfd, "w") : nullptr;
    if (!textausgabe) {
        std::perror("glyfant-lesen");
        return 1;
    }
    Optionen o = befehlszeile(argc, argv, textausgabe);
    const int diagnose = o.verbose ? dup(STDERR_FILENO) : open("/dev/null", O_WRONLY);
    if (diagnose < 0 || dup2(diagnose, STDOUT_FILENO) < 0) {
        std::perror("glyfant-lesen");
        return 1;
    }
    close(diagnose);
    if (o.verbose)
        setargflags("V");

    nnw_ohne_w1 = true; // no forward pass uses w1
    zusaflag = 1;       // printed text, as glyfant starts
    int status = 0;
    if (!o.netz && o.lern) {
        // first learning makes the network: no file needed
    } else if (netz_laden(o) != 0) {
        return 1;
    }
    if (o.lern && lerndatei_laden(o.lern) != 0)
        return 1;

    bool erste = true;
    for (const char *name : o.seiten) {
        std::string text;
        if (!seite(name, o, text)) {
            std::fprintf(stderr, "glyfant-lesen: Seite \"%s\" nicht lesbar\n", name);
            status = 1;
            continue;
        }
        if (!erste)
            std::fputs("\f\n", textausgabe);
        erste = false;
        if (!text.empty()) {
            std::fputs(text.c_str(), textausgabe);
            std::fputc('\n', textausgabe);
        }
        std::fflush(textausgabe);
    }
    std::fflush(stdout);
    if (std::fclose(textausgabe) != 0) {
        std::perror("glyfant-lesen");
        return 1;
    }
    return status;
}
