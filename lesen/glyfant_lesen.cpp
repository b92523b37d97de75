// glyfant-lesen: the command-line reader. Reads page images with the core
// alone and prints only the text read on standard output (or, with
// --format, hOCR or TSV made by ausgabe.h); the core's
// messages (meldung.h) are kept step by step, written to standard error
// with -v, and their last lines name the reason when a step fails.
// The page "-" is read from standard input; -o writes the text to a file by
// temporary file and rename; --netz-schreiben writes the network in use
// (after first learning and training from -l) by the core's network writer.
// Exit status: 0 every page read, 1 a page, network or learn file could not
// be read or the text or network not written, 2 a usage error.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <getopt.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "abschrift.h"
#include "ausgabe.h"
#include "bild.h"
#include "laden.h"
#include "lerndatei.h"
#include "meldung.h"
#include "netz.h"
#include "netzsuche.h"
#include "netzwahl.h"
#include "schriftsammlung.h"
#include "parameter.h"
#include "programm.h"
#include "seite_lesen.h"
#include "seitenleser.h"
#include "training.h"
#include "vorlagen.h"

#ifndef GLYFANT_VERSION
#define GLYFANT_VERSION "0"
#endif

#ifndef GLYFANT_DATENVERZEICHNIS
#define GLYFANT_DATENVERZEICHNIS "/usr/local/share/glyfant/beispiele"
#endif
// the build folder and the source tree's collection: a program run from
// its build folder finds the collection without being installed
#ifndef GLYFANT_BAUORDNER
#define GLYFANT_BAUORDNER ""
#endif
#ifndef GLYFANT_SCHRIFTEN_QUELLE
#define GLYFANT_SCHRIFTEN_QUELLE ""
#endif
#ifndef GLYFANT_BEISPIELE_QUELLE
#define GLYFANT_BEISPIELE_QUELLE ""
#endif

namespace {

constexpr const char *NETZ_STANDARD = "NeuronalesNetzSpektr.dat";
// Largest page taken from standard input, as for a file.
constexpr std::size_t EINGABE_MAX = std::size_t{1} << 30;

const char *const HILFE_ANFANG =
    "Anwendung: glyfant-lesen [-n NETZ.dat ...|--schrift NAME] [-l LERN.txt] [-b X,Y,BREITE,HOEHE]\n"
    "                         [--format text|hocr|tsv] [-o NAME] [-a] [-v] [--WERT=N ...] SEITE...\n"
    "           glyfant-lesen --schriften\n"
    "           glyfant-lesen -l LERN.txt [--vorlagen ART] [--training N] --netz-schreiben NETZ.dat [SEITE...]\n"
    "           glyfant-lesen --abschrift TEXT.txt --lerndatei-schreiben LERN.txt [-n NETZ.dat] [-l LERN.txt]\n"
    "                         [--proben N] [-b X,Y,BREITE,HOEHE] [--netz-schreiben NETZ.dat] SEITE\n"
    "Liest den Text der Seitenbilder SEITE... und schreibt ihn auf die Standardausgabe.\n"
    "SEITE \"-\" liest das Seitenbild von der Standardeingabe (eine Datei namens \"-\"\n"
    "als \"./-\"). Kurze Optionen lassen sich zusammenfassen (-av); -- beendet die Optionen.\n"
    "  -n NETZ.dat   Netzdatei (auch gzip-gepackt, NETZ.dat.gz); mehrmals: je Seite das\n"
    "                passendste dieser Netze. Ohne -n, -l und --schrift: je Seite das\n"
    "                passendste Netz der Schriftsammlung ($GLYFANT_SCHRIFTEN, sonst\n"
    "                " GLYFANT_DATENVERZEICHNIS "/schriften)\n"
    "                und NeuronalesNetzSpektr.dat (im aktuellen Verzeichnis, dann im\n"
    "                Datenverzeichnis $GLYFANT_DATEN); ohne Sammlung dieses allein\n"
    "  --schrift NAME\n"
    "                ein Netz der Schriftsammlung, nach dem Namen der Schrift (gross\n"
    "                oder klein geschrieben) oder der Datei\n"
    "  --schriften   die Schriften der Sammlung und ihren Ort zeigen\n"
    "  -l LERN.txt   Lerndatei: erstes Anlernen vor dem Lesen\n"
    "  --abschrift TEXT.txt\n"
    "                Lernen aus einer Abschrift: die Zeilen von TEXT.txt (Leerzeilen\n"
    "                zaehlen nicht) der Reihe nach mit den Zeilen der SEITE (oder des\n"
    "                Bereichs -b) paaren, ihre Zeichen mit den Zeichen der Zeile; eine\n"
    "                Zeile, die nicht passt, wird uebersprungen. Mit -n oder -l\n"
    "                entscheidet dieses Netz mit, wie zerbrochene und verbundene\n"
    "                Zeichen gepaart werden. Bericht auf der Standardfehlerausgabe;\n"
    "                nur mit --lerndatei-schreiben\n"
    "  --lerndatei-schreiben LERN.txt\n"
    "                die gepaarten Zeichen als Lerndatei schreiben (Seitenzeile, dann\n"
    "                je Beispiel eine Zeile; erst eine temporaere Datei daneben)\n"
    "  --proben N    hoechstens N Beispiele je Zeichen (1 bis 1061; Vorgabe 5)\n"
    "  --vorlagen erste|mittel|mehrheit\n"
    "                Zeichen mit mehreren Beispielen in der Lerndatei: die Vorlage aus\n"
    "                dem Mittel aller Beispiele (Vorgabe), je Eingang aus dem Wert der\n"
    "                meisten oder nur aus dem ersten\n"
    "                (nur mit -l, oder mit --abschrift und --netz-schreiben)\n"
    "  --training N  nach dem ersten Anlernen N Durchgaenge Backpropagation ueber\n"
    "                die Lerndatei (0 bis 10000000, nur mit -l; ohne: keine)\n"
    "  --netz-schreiben NETZ.dat\n"
    "                das Netz (nach -l und --training) nach NETZ.dat schreiben, erst\n"
    "                eine temporaere Datei daneben, dann umbenannt; dann die Seiten\n"
    "                lesen, ohne SEITE nur das Netz schreiben\n"
    "  -b X,Y,B,H    nur dieser Bereich (Bildpunkte: links oben, Breite, Hoehe; nur\n"
    "                Ziffern, Breite und Hoehe mindestens 1), an der Seite\n"
    "                abgeschnitten; liegt nichts davon auf einer Seite: Meldung,\n"
    "                Status 1; ohne -b die ganze Seite, Textbloecke automatisch gefunden\n"
    "  --format text|hocr|tsv\n"
    "                Ausgabe als Text (Vorgabe), hOCR (HTML mit Kaesten und Sicherheit\n"
    "                je Wort) oder TSV (Spalten level page_num block_num par_num\n"
    "                line_num word_num left top width height conf text); hocr und\n"
    "                tsv nur mit dem Seitenleser (nicht mit -a)\n"
    "  -o NAME       nach NAME.txt (NAME.hocr, NAME.tsv) schreiben statt auf die\n"
    "                Standardausgabe (erst eine temporaere Datei daneben, dann umbenannt)\n"
    "  -a            mit \"Abschnitt scannen\" lesen (sonst mit dem Seitenleser)\n"
    "  -v            Diagnose auf der Standardfehlerausgabe\n"
    "  -h, --help    diese Hilfe\n"
    "  -V, --version Programmname und Version\n"
    "  --WERT=N, --WERT N\n"
    "                Werte wie in \"Werte setzen ...\", in denselben Grenzen:\n";

const char *const HILFE_ENDE =
    "    --ks=X                   groesser 0; wie im Dialog nur gespeichert,\n"
    "                             das Lesen verwendet ihn nicht\n"
    "Ausgabe: je Seite der Text, Zeilen mit Zeilenende, Bloecke durch eine Leerzeile\n"
    "getrennt; zwischen zwei Seiten eine Zeile mit einem Seitenvorschub (\\f).\n"
    "Status: 0 alles gelesen, 1 eine Seite, das Netz oder die Lerndatei nicht lesbar\n"
    "oder der Text oder das Netz nicht geschrieben, 2 falscher Aufruf.\n";

const char *const AUFRUF =
    "Aufruf: glyfant-lesen [-n NETZ.dat ...|--schrift NAME] [-l LERN.txt] [-b X,Y,BREITE,HOEHE]\n"
    "                      [--format text|hocr|tsv] [-o NAME] [-a] [-v] [--WERT=N ...] SEITE...\n"
    "       glyfant-lesen --schriften\n"
    "       glyfant-lesen -l LERN.txt [--training N] --netz-schreiben NETZ.dat [SEITE...]\n"
    "       glyfant-lesen --abschrift TEXT.txt --lerndatei-schreiben LERN.txt [-n NETZ.dat] [-l LERN.txt]\n"
    "                     [--proben N] [-b ...] SEITE\n"
    "(glyfant-lesen --help zeigt alle Optionen)\n";

struct Optionen {
    const char *netz = nullptr;      // the first -n
    std::vector<const char *> netze; // every -n, in order
    const char *schrift = nullptr;   // --schrift: one face of the collection
    bool schriften_zeigen = false;   // --schriften
    const char *lern = nullptr;
    bool mit_bereich = false;
    int bx = 0, by = 0, bb = 0, bh = 0;
    bool verbose = false;
    bool abschnitt = false; // "Abschnitt scannen" instead of the page reader
    const char *ausgabe = nullptr; // -o: the text goes to ausgabe + ".txt" (".hocr", ".tsv")
    Format format = Format::text;  // --format
    const char *netz_ziel = nullptr; // --netz-schreiben: the network is written there
    int training = 0;                // --training: back-propagation iterations after -l
    const char *abschrift = nullptr;  // --abschrift: learn from the page and this transcript
    const char *lern_ziel = nullptr;  // --lerndatei-schreiben: the learn file it writes
    int proben = 5;                   // --proben: samples per character at most
    bool proben_gesetzt = false;
    Vorlagenart vorlagen = Vorlagenart::mittel; // --vorlagen: templates from the samples after -l
    bool vorlagen_gesetzt = false;
    std::vector<const char *> seiten;
};

// The long options of "Werte setzen ...": name, the value it sets and the
// range the dialog takes for it (the core's limits).
struct Wert {
    const char *name;
    int *ganz;
    int minimum, maximum;
};
const Wert WERTE[] = {
    {"buchstabenhoehe", &bu_hoehe, 1, METRIK_MAX},
    {"minbreite", &bu_minbreite, 0, METRIK_MAX},
    {"maxbreite", &bu_maxbreite, 0, METRIK_MAX},
    {"unterlaenge", &bu_unterlaenge, 0, METRIK_MAX},
    {"oberlaenge", &bu_oberlaenge, 0, METRIK_MAX},
    {"maxabstand", &bu_maxabstand, 0, METRIK_MAX},
    {"schwelle-schwarz", &g_schwelle_schwarz, 0, GRAU_MAX},
    {"schwelle-weiss", &g_schwelle_weiss, 0, GRAU_MAX},
    {"schwelldiff", &schwelldiff, -SCHWELLDIFF_MAX, SCHWELLDIFF_MAX},
};

[[noreturn]] void falscher_aufruf(const char *text, const char *was)
{
    std::fprintf(stderr, "glyfant-lesen: %s%s%s\n", text, was ? ": " : "", was ? was : "");
    std::fputs(AUFRUF, stderr);
    std::exit(2);
}

// A failed write of the text: the reason on standard error, status 1.
int ausgabefehler(int fehler, const char *wohin = "Standardausgabe")
{
    std::fprintf(stderr, "glyfant-lesen: %s: %s\n", wohin, std::strerror(fehler));
    return 1;
}

// The help text, its value lines made from WERTE; 0, or 1 when it could not
// be written.
int hilfe(std::FILE *aus)
{
    std::string text = HILFE_ANFANG;
    for (const Wert &w : WERTE) {
        char zeile[128];
        std::snprintf(zeile, sizeof zeile, "    --%s=N%*s%d bis %d\n", w.name,
                      static_cast<int>(21 - std::strlen(w.name)), "", w.minimum, w.maximum);
        text += zeile;
        if (w.ganz == &bu_maxbreite)
            text += "                             und nicht kleiner als --minbreite\n";
    }
    text += HILFE_ENDE;
    errno = 0;
    if (std::fputs(text.c_str(), aus) == EOF || std::fflush(aus) != 0)
        return ausgabefehler(errno ? errno : EIO);
    if (std::fclose(aus) != 0)
        return ausgabefehler(errno ? errno : EIO);
    return 0;
}

// Program name and version; 0, or 1 when it could not be written.
int version(std::FILE *aus)
{
    errno = 0;
    if (std::fputs("glyfant-lesen " GLYFANT_VERSION "\n", aus) == EOF || std::fflush(aus) != 0)
        return ausgabefehler(errno ? errno : EIO);
    if (std::fclose(aus) != 0)
        return ausgabefehler(errno ? errno : EIO);
    return 0;
}

// A whole number as the dialogs take it: digits only, a leading '-' only
// where the range holds negatives; no blank, no '+'.
bool ganzzahl(const char *s, long minimum, long maximum, int &wert)
{
    if (!s)
        return false;
    const char *ziffern = s[0] == '-' && minimum < 0 ? s + 1 : s;
    if (!*ziffern)
        return false;
    for (const char *p = ziffern; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    errno = 0;
    long v = std::strtol(s, nullptr, 10);
    if (errno || v < minimum || v > maximum)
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

// A decimal number with a point and an exponent at most (no blank, sign,
// hexadecimal, inf or nan), finite and greater than 0: what the dialog
// keeps for g_ks.
bool ks_lesen(const char *t, double &wert)
{
    if (!((*t >= '0' && *t <= '9') || *t == '.'))
        return false;
    if (std::strspn(t, "0123456789.eE+-") != std::strlen(t))
        return false;
    char *ende;
    double v = std::strtod(t, &ende);
    if (*ende || !std::isfinite(v) || !(v > 0.0))
        return false;
    wert = v;
    return true;
}

// The value text of --name (a value of "Werte setzen ..." or --ks) checked
// against its range and set; a value out of range is a usage error.
void wert_setzen(const std::string &name, const char *text)
{
    const std::string wie = "--" + name + "=" + text;
    for (const Wert &w : WERTE)
        if (name == w.name) {
            if (!ganzzahl(text, w.minimum, w.maximum, *w.ganz)) {
                char grenzen[64];
                std::snprintf(grenzen, sizeof grenzen, "falscher Wert (%d bis %d)", w.minimum, w.maximum);
                falscher_aufruf(grenzen, wie.c_str());
            }
            return;
        }
    // "ks", the dialog's coefficient: stored as the dialog stores it, while
    // the network's gain netz.ks stays as the network has it
    if (!ks_lesen(text, g_ks))
        falscher_aufruf("falscher Wert (groesser 0)", wie.c_str());
}

// Codes of the long options beyond the short letters: --help, --version,
// --netz-schreiben, --training, then one per value of WERTE and --ks.
constexpr int LANG_HILFE = 256, LANG_VERSION = 257, LANG_NETZ_SCHREIBEN = 258, LANG_TRAINING = 259,
              LANG_SCHRIFT = 260, LANG_SCHRIFTEN = 261, LANG_FORMAT = 262, LANG_WERT = 263;
// learning from a transcript, beyond the values' codes
constexpr int LANG_ABSCHRIFT = 400, LANG_LERN_ZIEL = 401, LANG_PROBEN = 402, LANG_VORLAGEN = 403;
constexpr int WERTE_ANZAHL = static_cast<int>(sizeof WERTE / sizeof WERTE[0]);

// The name of a long option code, for messages.
std::string langname(int code)
{
    if (code == LANG_HILFE)
        return "--help";
    if (code == LANG_VERSION)
        return "--version";
    if (code == LANG_NETZ_SCHREIBEN)
        return "--netz-schreiben";
    if (code == LANG_TRAINING)
        return "--training";
    if (code == LANG_SCHRIFT)
        return "--schrift";
    if (code == LANG_SCHRIFTEN)
        return "--schriften";
    if (code == LANG_FORMAT)
        return "--format";
    if (code == LANG_ABSCHRIFT)
        return "--abschrift";
    if (code == LANG_LERN_ZIEL)
        return "--lerndatei-schreiben";
    if (code == LANG_PROBEN)
        return "--proben";
    if (code == LANG_VORLAGEN)
        return "--vorlagen";
    if (code >= LANG_WERT && code < LANG_WERT + WERTE_ANZAHL)
        return std::string("--") + WERTE[code - LANG_WERT].name;
    return "--ks";
}

// Options as getopt takes them: short letters combined (-av), a value as
// the next word or the rest of the word (-nNETZ.dat), long options with
// "=" or the next word, "--" ends the options; the rest are pages ("-" is
// standard input).
Optionen befehlszeile(int argc, char **argv, std::FILE *textausgabe)
{
    Optionen o;
    std::vector<option> lang;
    lang.push_back({"help", no_argument, nullptr, LANG_HILFE});
    lang.push_back({"version", no_argument, nullptr, LANG_VERSION});
    lang.push_back({"netz-schreiben", required_argument, nullptr, LANG_NETZ_SCHREIBEN});
    lang.push_back({"training", required_argument, nullptr, LANG_TRAINING});
    lang.push_back({"schrift", required_argument, nullptr, LANG_SCHRIFT});
    lang.push_back({"schriften", no_argument, nullptr, LANG_SCHRIFTEN});
    lang.push_back({"format", required_argument, nullptr, LANG_FORMAT});
    lang.push_back({"abschrift", required_argument, nullptr, LANG_ABSCHRIFT});
    lang.push_back({"lerndatei-schreiben", required_argument, nullptr, LANG_LERN_ZIEL});
    lang.push_back({"proben", required_argument, nullptr, LANG_PROBEN});
    lang.push_back({"vorlagen", required_argument, nullptr, LANG_VORLAGEN});
    for (int k = 0; k < WERTE_ANZAHL; ++k)
        lang.push_back({WERTE[k].name, required_argument, nullptr, LANG_WERT + k});
    lang.push_back({"ks", required_argument, nullptr, LANG_WERT + WERTE_ANZAHL});
    lang.push_back({nullptr, 0, nullptr, 0});

    opterr = 0; // the messages are the program's own
    int c;
    while ((c = getopt_long(argc, argv, ":hVvan:l:b:o:", lang.data(), nullptr)) != -1) {
        switch (c) {
        case 'h':
        case LANG_HILFE:
            std::exit(hilfe(textausgabe));
        case 'V':
        case LANG_VERSION:
            std::exit(version(textausgabe));
        case 'v':
            o.verbose = true;
            break;
        case 'a':
            o.abschnitt = true;
            break;
        case 'n':
            if (!o.netz)
                o.netz = optarg;
            o.netze.push_back(optarg);
            break;
        case LANG_SCHRIFT:
            if (!*optarg)
                falscher_aufruf("leerer Name", "--schrift");
            o.schrift = optarg;
            break;
        case LANG_SCHRIFTEN:
            o.schriften_zeigen = true;
            break;
        case LANG_FORMAT:
            if (!format_lesen(optarg, o.format))
                falscher_aufruf("unbekanntes Format (text, hocr, tsv)", (std::string("--format=") + optarg).c_str());
            break;
        case 'l':
            o.lern = optarg;
            break;
        case 'o':
            if (!*optarg)
                falscher_aufruf("leerer Name", "-o");
            o.ausgabe = optarg;
            break;
        case LANG_NETZ_SCHREIBEN:
            if (!*optarg)
                falscher_aufruf("leerer Name", "--netz-schreiben");
            o.netz_ziel = optarg;
            break;
        case LANG_TRAINING:
            if (!ganzzahl(optarg, 0, ITERATIONEN_MAX, o.training)) {
                char grenzen[64];
                std::snprintf(grenzen, sizeof grenzen, "falscher Wert (0 bis %d)", ITERATIONEN_MAX);
                falscher_aufruf(grenzen, (std::string("--training=") + optarg).c_str());
            }
            break;
        case LANG_ABSCHRIFT:
        case LANG_LERN_ZIEL:
            if (!*optarg)
                falscher_aufruf("leerer Name", langname(c).c_str());
            (c == LANG_ABSCHRIFT ? o.abschrift : o.lern_ziel) = optarg;
            break;
        case LANG_PROBEN:
            if (!ganzzahl(optarg, 1, LERNLISTE_MAX, o.proben)) {
                char grenzen[64];
                std::snprintf(grenzen, sizeof grenzen, "falscher Wert (1 bis %d)", LERNLISTE_MAX);
                falscher_aufruf(grenzen, (std::string("--proben=") + optarg).c_str());
            }
            o.proben_gesetzt = true;
            break;
        case LANG_VORLAGEN:
            if (std::strcmp(optarg, "erste") == 0)
                o.vorlagen = Vorlagenart::erste;
            else if (std::strcmp(optarg, "mittel") == 0)
                o.vorlagen = Vorlagenart::mittel;
            else if (std::strcmp(optarg, "mehrheit") == 0)
                o.vorlagen = Vorlagenart::mehrheit;
            else
                falscher_aufruf("unbekannte Art (erste, mittel, mehrheit)", (std::string("--vorlagen=") + optarg).c_str());
            o.vorlagen_gesetzt = true;
            break;
        case 'b':
            if (!bereich_lesen_aus(optarg, o))
                falscher_aufruf("falscher Bereich (X,Y,BREITE,HOEHE)", optarg);
            o.mit_bereich = true;
            break;
        case ':': {
            const std::string name = optopt >= LANG_HILFE ? langname(optopt) : std::string("-") + char(optopt);
            falscher_aufruf("Wert fehlt", name.c_str());
        }
        case '?': {
            // a letter not known, or a long option not known or ambiguous
            const std::string name = optopt >= LANG_HILFE ? langname(optopt)
                                     : optopt             ? std::string("-") + char(optopt)
                                                          : std::string(argv[optind - 1]);
            falscher_aufruf("unbekannte Option", name.c_str());
        }
        default:
            wert_setzen(langname(c).substr(2), optarg);
            break;
        }
    }
    for (int i = optind; i < argc; ++i)
        o.seiten.push_back(argv[i]);
    // the dialog refuses the two widths together when they cross
    if (bu_maxbreite < bu_minbreite) {
        char breiten[64];
        std::snprintf(breiten, sizeof breiten, "--minbreite=%d --maxbreite=%d", bu_minbreite, bu_maxbreite);
        falscher_aufruf("falscher Wert (maxbreite kleiner als minbreite)", breiten);
    }
    // training changes a network learned here; a loaded one would be
    // trained over nothing
    if (o.training > 0 && !o.lern)
        falscher_aufruf("--training nur mit -l", nullptr);
    if (o.vorlagen_gesetzt && !o.lern && !(o.abschrift && o.netz_ziel))
        falscher_aufruf("--vorlagen nur mit -l oder mit --abschrift und --netz-schreiben", nullptr);
    // one network is learned, written or named: no choice among several
    if (o.netze.size() > 1 && (o.lern || o.netz_ziel))
        falscher_aufruf("mehrere -n nicht mit -l oder --netz-schreiben", nullptr);
    if (o.schrift && (o.netz || o.lern))
        falscher_aufruf("--schrift nicht mit -n oder -l", nullptr);
    // the section scan gives text alone: no boxes, no confidences
    if (o.abschnitt && o.format != Format::text)
        falscher_aufruf("--format hocr und tsv nur mit dem Seitenleser, nicht mit -a", nullptr);
    // learning from a transcript reads one page file into one learn file
    // (and, asked, a network learned from it)
    if (o.proben_gesetzt && !o.abschrift)
        falscher_aufruf("--proben nur mit --abschrift", nullptr);
    if ((o.abschrift != nullptr) != (o.lern_ziel != nullptr))
        falscher_aufruf("--abschrift und --lerndatei-schreiben nur zusammen", nullptr);
    if (o.abschrift && (o.schrift || o.abschnitt || o.ausgabe || o.format != Format::text))
        falscher_aufruf("--abschrift nicht mit --schrift, -a, -o oder --format", nullptr);
    // the network that helps the pairing is one network
    if (o.abschrift && o.netze.size() > 1)
        falscher_aufruf("--abschrift mit hoechstens einem -n", nullptr);
    if (o.abschrift && o.seiten.size() != 1)
        falscher_aufruf("--abschrift mit genau einer Seite", nullptr);
    if (o.abschrift && std::strcmp(o.seiten[0], "-") == 0)
        falscher_aufruf("--abschrift braucht eine Seitendatei, die die Lerndatei nennt, nicht die Standardeingabe",
                        nullptr);
    // writing the network is a whole job, and so is listing the collection:
    // pages are optional then
    if (o.seiten.empty() && !o.netz_ziel && !o.schriften_zeigen)
        falscher_aufruf("keine Seite angegeben", nullptr);
    return o;
}

// ---- the core's diagnostics ----
// Every message of the core comes here: with -v straight on to standard
// error; in any case the messages of the current step (the network, the
// learn file, each page) are kept, emptied at the start of each step, so
// that a failed step can name its reason. Installed while it lives.
class Diagnose : public Meldungsziel {
public:
    explicit Diagnose(bool weitergeben) : weitergeben_(weitergeben) { meldungsziel_setzen(this); }
    ~Diagnose() override { meldungsziel_setzen(nullptr); }
    Diagnose(const Diagnose &) = delete;
    Diagnose &operator=(const Diagnose &) = delete;
    void melden(Stufe, const std::string &text) override;
    // The start of a step: what came before is gone.
    void leeren()
    {
        schritt_.clear();
        abgeschnitten_ = false;
    }
    // The step's last lines (letzte_zeilen): the core's reason when the
    // step failed.
    std::string grund() const;

private:
    // the reason stands at the end: the last 2 KiB are enough
    static constexpr std::size_t SCHWANZ = 2048;
    bool weitergeben_;           // -v
    std::string schritt_;        // the step's messages, at most their last 2 * SCHWANZ bytes
    bool abgeschnitten_ = false; // the start of schritt_ is gone
};

// The last two lines of text that hold something (control characters
// replaced), joined with "; "; the first line is dropped when it is cut.
std::string letzte_zeilen(std::string text, bool abgeschnitten)
{
    if (abgeschnitten)
        text.erase(0, std::min(text.size(), text.find('\n') + 1));
    std::vector<std::string> zeilen;
    size_t anfang = 0;
    while (anfang < text.size()) {
        size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos)
            ende = text.size();
        std::string zeile = text.substr(anfang, ende - anfang);
        for (char &c : zeile)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                c = '?';
        if (zeile.find_first_not_of(" ?") != std::string::npos)
            zeilen.push_back(zeile);
        anfang = ende + 1;
    }
    std::string ergebnis;
    for (size_t k = zeilen.size() > 2 ? zeilen.size() - 2 : 0; k < zeilen.size(); ++k)
        ergebnis += (ergebnis.empty() ? "" : "; ") + zeilen[k];
    return ergebnis;
}

void Diagnose::melden(Stufe, const std::string &text)
{
    if (weitergeben_)
        std::fwrite(text.data(), 1, text.size(), stderr);
    schritt_ += text;
    if (schritt_.size() > 2 * SCHWANZ) {
        schritt_.erase(0, schritt_.size() - SCHWANZ);
        abgeschnitten_ = true;
    }
}

std::string Diagnose::grund() const
{
    const std::size_t ab = schritt_.size() > SCHWANZ ? schritt_.size() - SCHWANZ : 0;
    return letzte_zeilen(schritt_.substr(ab), abgeschnitten_ || ab > 0);
}

// ": reason" for a message: the core's lines, else why the file itself does
// not open, else nothing.
std::string grund_von(const std::string &kern, const char *datei)
{
    if (!kern.empty())
        return ": " + kern;
    // non-blocking: a FIFO named as a file must not stop the program
    int fd = open(datei, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return {};
    }
    return std::string(": ") + std::strerror(errno);
}

bool lesbar(const std::string &name) { return access(name.c_str(), R_OK) == 0; }

// The network file name into netz: 0 loaded, 1 not readable (said on
// standard error with the core's reason).
int netzdatei_laden(Netz &netz, const std::string &name, Diagnose &d)
{
    d.leeren();
    if (!nnw_einlesen(netz, name.c_str())) {
        const std::string kern = d.grund();
        std::fprintf(stderr, "glyfant-lesen: Netz \"%s\" nicht lesbar%s\n", name.c_str(),
                     grund_von(kern, name.c_str()).c_str());
        return 1;
    }
    return 0;
}

// The network: 0 loaded, 1 none or not readable (said on standard error).
int netz_laden(Netz &netz, const Optionen &o, Diagnose &d)
{
    std::string name;
    if (o.netz) {
        name = o.netz;
    } else {
        const Netzsuche suche =
            netz_suchen(NETZ_STANDARD, GLYFANT_DATENVERZEICHNIS, GLYFANT_BAUORDNER, GLYFANT_BEISPIELE_QUELLE);
        if (suche.gefunden.empty()) {
            std::fprintf(stderr, "glyfant-lesen: kein Netz: %s nicht gefunden (gesucht: %s; Option -n)\n",
                         NETZ_STANDARD, orte_text(suche).c_str());
            return 1;
        }
        name = suche.gefunden;
    }
    return netzdatei_laden(netz, name, d);
}

// ---- the typeface collection and the choice per page ----

// A network a page may be read with, and how the choice names it.
struct Kandidat {
    Netz netz;
    std::string name;
    std::string datei; // not read yet: read when a page is judged by it
};

Schriftsammlung sammlung_finden()
{
    return sammlung_suchen(GLYFANT_BAUORDNER, GLYFANT_SCHRIFTEN_QUELLE, GLYFANT_DATENVERZEICHNIS);
}

// The collection found and its list read: 0; 1 after the message (none
// found, or its list broken).
int sammlung_laden(Schriftsammlung &s)
{
    s = sammlung_finden();
    if (s.ordner.empty()) {
        std::string orte;
        for (const std::string &ort : s.orte)
            orte += (orte.empty() ? "" : ", ") + ort;
        std::fprintf(stderr, "glyfant-lesen: keine Schriftsammlung gefunden (gesucht: %s; $GLYFANT_SCHRIFTEN)\n",
                     orte.c_str());
        return 1;
    }
    std::string grund;
    if (!sammlung_lesen(s, grund)) {
        std::fprintf(stderr, "glyfant-lesen: Schriftsammlung nicht lesbar: %s\n", grund.c_str());
        return 1;
    }
    return 0;
}

// --schriften: the folder and one line per face on aus; 0, 1 when there is
// no collection or the text could not be written.
int schriften_zeigen(std::FILE *aus)
{
    Schriftsammlung s;
    if (sammlung_laden(s) != 0)
        return 1;
    std::string text = "Schriftsammlung: " + s.ordner + "\n";
    for (const Schrift &f : s.schriften) {
        char zeile[512];
        std::snprintf(zeile, sizeof zeile, "  %-32s %-6s %s\n", f.datei.c_str(), f.groessen.c_str(), f.name.c_str());
        text += zeile;
    }
    errno = 0;
    if (std::fputs(text.c_str(), aus) == EOF || std::fflush(aus) != 0)
        return ausgabefehler(errno ? errno : EIO);
    return 0;
}

// One candidate from its file; w1, which no reading uses, not kept (a
// collection holds dozens of networks). 0, or 1 after the message.
int kandidat_laden(std::vector<Kandidat> &k, const std::string &datei, const std::string &name, Diagnose &d)
{
    k.emplace_back();
    k.back().name = name;
    if (netzdatei_laden(k.back().netz, datei, d) != 0)
        return 1;
    k.back().netz.w1 = Matrix();
    return 0;
}

// A candidate named now, its file read when a page needs it (a collection
// is large, a page without characters needs only the first network).
void kandidat_merken(std::vector<Kandidat> &k, const std::string &datei, const std::string &name)
{
    k.emplace_back();
    k.back().name = name;
    k.back().datei = datei;
}

// The candidate's network read if it was not yet; 0, or 1 after the message.
int kandidat_einlesen(Kandidat &k, Diagnose &d)
{
    if (k.datei.empty())
        return 0;
    if (netzdatei_laden(k.netz, k.datei, d) != 0)
        return 1;
    k.netz.w1 = Matrix();
    k.datei.clear();
    return 0;
}

// The networks a page is chosen among when there is no single one: every
// -n, or --schrift's face, or the whole collection with the default network
// beside it. Empty (and 0) when neither -n nor --schrift is given and no
// collection is found: then the default network alone, as ever.
// 0, 1 after the message, 2 for an unknown face.
int kandidaten_laden(std::vector<Kandidat> &k, const Optionen &o, Diagnose &d)
{
    if (o.netze.size() > 1) {
        for (const char *n : o.netze)
            if (kandidat_laden(k, n, n, d) != 0)
                return 1;
        return 0;
    }
    Schriftsammlung s;
    if (o.schrift) {
        if (sammlung_laden(s) != 0)
            return 1;
        const int i = schrift_finden(s, o.schrift);
        if (i < 0) {
            std::fprintf(stderr,
                         "glyfant-lesen: Schrift \"%s\" nicht in der Schriftsammlung %s (glyfant-lesen --schriften)\n",
                         o.schrift, s.ordner.c_str());
            return 2;
        }
        k.emplace_back();
        k.back().name = s.schriften[i].name;
        return netzdatei_laden(k.back().netz, s.schriften[i].pfad, d);
    }
    s = sammlung_finden();
    if (s.ordner.empty())
        return 0;
    std::string grund;
    if (!sammlung_lesen(s, grund)) {
        std::fprintf(stderr, "glyfant-lesen: Schriftsammlung nicht lesbar: %s\n", grund.c_str());
        return 1;
    }
    for (const Schrift &f : s.schriften)
        kandidat_merken(k, f.pfad, f.name);
    // the default network, learned from the user's own pages, competes too
    const Netzsuche suche =
        netz_suchen(NETZ_STANDARD, GLYFANT_DATENVERZEICHNIS, GLYFANT_BAUORDNER, GLYFANT_BEISPIELE_QUELLE);
    if (!suche.gefunden.empty())
        kandidat_merken(k, suche.gefunden, suche.gefunden);
    return 0;
}

// The candidate for the region k of the page: the best by netze_bewerten,
// named with -v; the first when nothing on the page can be judged. The
// characters are taken before the networks are read: a page without any
// needs the first network alone. nullptr when a network could not be read
// (said on standard error).
Netz *netz_waehlen(std::vector<Kandidat> &kandidaten, const Bild &seite, const Kasten &k, Diagnose &d)
{
    if (kandidaten.size() == 1)
        return kandidat_einlesen(kandidaten[0], d) == 0 ? &kandidaten[0].netz : nullptr;
    const Wahlproben proben = wahlproben_nehmen(seite, k);
    if (proben.leer()) {
        if (kandidat_einlesen(kandidaten[0], d) != 0)
            return nullptr;
        melden(Stufe::hinweis, "Schriftwahl: keine Zeichen, %s\n", kandidaten[0].name.c_str());
        return &kandidaten[0].netz;
    }
    std::vector<const Netz *> netze;
    for (Kandidat &c : kandidaten) {
        if (kandidat_einlesen(c, d) != 0)
            return nullptr;
        netze.push_back(&c.netz);
    }
    const std::vector<Netzwertung> w = netze_bewerten(proben, netze);
    if (w.empty())
        return &kandidaten[0].netz;
    melden(Stufe::hinweis, "Schriftwahl: %s %.3f (Passung %.3f, Abstand %.3f, %d Zeichen)", kandidaten[w[0].netz].name.c_str(),
           w[0].wert, w[0].passung, w[0].abstand, w[0].proben);
    if (w.size() > 1)
        melden(Stufe::hinweis, "; danach %s %.3f", kandidaten[w[1].netz].name.c_str(), w[1].wert);
    melden(Stufe::hinweis, "\n");
    return &kandidaten[w[0].netz].netz;
}

// First learning from the learn file name, the templates of characters with
// several samples made as vorlagen says, then `training` iterations of
// back-propagation over its samples (0: none).
int lerndatei_laden(Netz &netz, const char *name, Vorlagenart vorlagen, int training, Diagnose &d)
{
    if (std::strlen(name) >= sizeof lerndatei) {
        std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\" nicht lesbar: Name zu lang\n", name);
        return 1;
    }
    if (!lesbar(name)) {
        std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\" nicht lesbar: %s\n", name, std::strerror(errno));
        return 1;
    }
    std::strcpy(lerndatei, name);
    lernliste_jmax = 0;
    d.leeren();
    const int beispiele = lerndatei_einlesen();
    if (beispiele <= 0) {
        // the file opens; what the core refused (a line, a page it names) is
        // in its last lines
        const std::string kern = d.grund();
        std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\" nicht verwendbar%s\n", name,
                     grund_von(kern, name).c_str());
        return 1;
    }
    erstes_anlernen(netz);
    bool etwas_gelernt = false;
    for (int c = 0; c < GANZES_ZEICHEN; ++c)
        etwas_gelernt = etwas_gelernt || netz.gelernt[c];
    if (!etwas_gelernt) {
        std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\": kein Zeichen gelernt\n", name);
        return 1;
    }
    vorlagen_aus_proben(netz, vorlagen);
    if (training > 0)
        trainieren(netz, training, 3); // 3: back-propagation alone
    return 0;
}

// --netz-schreiben: the network in use to name by the core's writer
// (temporary file beside it, synced, renamed); 0, or 1 after the message
// with the core's reason.
int netz_schreiben(Netz &netz, const char *name, Diagnose &d)
{
    d.leeren();
    if (nnw_schreiben(netz, name))
        return 0;
    const std::string kern = d.grund();
    std::fprintf(stderr, "glyfant-lesen: Netz \"%s\" nicht geschrieben%s%s\n", name, kern.empty() ? "" : ": ",
                 kern.c_str());
    return 1;
}

// The -b region clipped to the page (in 64 bits: X + BREITE may pass
// INT_MAX); false when nothing of it lies on the page.
bool bereich_auf_seite(const Optionen &o, const Bild &seite, Kasten &k)
{
    const long long x1 = std::min(static_cast<long long>(o.bx) + o.bb, static_cast<long long>(seite.breite));
    const long long y1 = std::min(static_cast<long long>(o.by) + o.bh, static_cast<long long>(seite.hoehe));
    if (x1 <= o.bx || y1 <= o.by)
        return false;
    k = Kasten{o.bx, o.by, static_cast<int>(x1), static_cast<int>(y1)};
    return true;
}

// --abschrift: the page and its transcript paired into the learn file
// o.lern_ziel, the report on standard error; with -n or -l the network
// loaded or learned first helps the pairing; with --netz-schreiben the
// network first learned from the learn file is written as well. 0, or 1
// after the message.
int abschrift_lernen(const Optionen &o, Diagnose &d)
{
    const char *name = o.seiten[0];
    std::vector<Abschriftzeile> zeilen;
    std::string fehler;
    if (!abschrift_lesen(o.abschrift, zeilen, fehler)) {
        std::fprintf(stderr, "glyfant-lesen: Abschrift \"%s\" nicht lesbar: %s\n", o.abschrift, fehler.c_str());
        return 1;
    }
    // before the page: first learning loads the pages its learn file names
    Netz richter;
    if (o.netz && netz_laden(richter, o, d) != 0)
        return 1;
    if (o.lern && lerndatei_laden(richter, o.lern, o.vorlagen, o.training, d) != 0)
        return 1;
    d.leeren();
    if (!bild_einlesen(name)) {
        const std::string kern = d.grund();
        std::fprintf(stderr, "glyfant-lesen: Seite \"%s\" nicht lesbar%s\n", name, grund_von(kern, name).c_str());
        return 1;
    }
    Kasten k{0, 0, bild.breite, bild.hoehe};
    if (o.mit_bereich && !bereich_auf_seite(o, bild, k)) {
        std::fprintf(stderr,
                     "glyfant-lesen: Seite \"%s\": Bereich %d,%d,%d,%d liegt ausserhalb der Seite "
                     "(%d x %d Bildpunkte), nichts gelernt\n",
                     name, o.bx, o.by, o.bb, o.bh, bild.breite, bild.hoehe);
        return 1;
    }
    const Ausrichtung a = abschrift_ausrichten(bild, &k, zeilen, o.netz || o.lern ? &richter : nullptr);
    const Probenwahl w = proben_waehlen(a.proben, o.proben, LERNLISTE_MAX);
    std::fputs(abschrift_bericht(a, w).c_str(), stderr);
    if (w.proben.empty()) {
        std::fprintf(stderr, "glyfant-lesen: Abschrift \"%s\": keine Zeile gepaart, Lerndatei \"%s\" nicht geschrieben\n",
                     o.abschrift, o.lern_ziel);
        return 1;
    }
    if (!abschrift_lerndatei_schreiben(o.lern_ziel, seitenzeile(o.lern_ziel, seitenpfad), w.proben, fehler)) {
        std::fprintf(stderr, "glyfant-lesen: Lerndatei \"%s\" nicht geschrieben: %s\n", o.lern_ziel, fehler.c_str());
        return 1;
    }
    if (!o.netz_ziel)
        return 0;
    Netz netz;
    if (lerndatei_laden(netz, o.lern_ziel, o.vorlagen, 0, d) != 0)
        return 1;
    return netz_schreiben(netz, o.netz_ziel, d);
}

// How a page is called in messages: its file, and its number when the
// file holds several pages.
std::string seitenname(const char *name, int nummer, int seiten)
{
    std::string n = std::string("\"") + name + "\"";
    if (seiten > 1)
        n += " Seite " + std::to_string(nummer + 1);
    return n;
}

// Share of dark pixels (below the middle grey) in the region read: ink.
bool hat_tinte(const Bild &b, const Kasten &k)
{
    long dunkel = 0;
    for (int y = k.y0; y < k.y1; ++y)
        for (int x = k.x0; x < k.x1; ++x)
            dunkel += b.daten[static_cast<size_t>(y) * static_cast<size_t>(b.breite) + static_cast<size_t>(x)] < 128;
    // a few specks are no text: at least one in a thousand pixels
    return dunkel * 1000L >= static_cast<long>(k.breite()) * k.hoehe() && dunkel > 0;
}

// A page that has ink but gave no text, or mostly rejects ('?'): a warning
// on standard error; the text is still printed and the status stays.
void lesewarnung(const std::string &seite, const std::string &text, const Bild &b, const Kasten &k)
{
    long zeichen = 0, rueckweisungen = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n')
            continue;
        ++zeichen;
        rueckweisungen += c == '?';
    }
    if (zeichen == 0 && hat_tinte(b, k))
        std::fprintf(stderr, "glyfant-lesen: Warnung: Seite %s: Tinte auf der Seite, aber kein Text gelesen\n",
                     seite.c_str());
    else if (zeichen > 0 && 2 * rueckweisungen > zeichen)
        std::fprintf(stderr, "glyfant-lesen: Warnung: Seite %s: %ld von %ld Zeichen nicht erkannt\n", seite.c_str(),
                     rueckweisungen, zeichen);
}

// ---- the page "-": standard input ----
// Read whole into memory once (a pipe cannot be read twice), then each of
// its pages decoded from there as from a file.
struct Eingabe {
    bool gelesen = false;
    std::vector<unsigned char> daten;
    std::string fehler; // why it could not be read, else empty
};

// All of standard input, at most EINGABE_MAX bytes; false with e.fehler set
// when it cannot be read, is empty or too large.
bool eingabe_lesen(Eingabe &e)
{
    if (e.gelesen)
        return e.fehler.empty();
    e.gelesen = true;
    unsigned char stueck[1 << 16];
    for (;;) {
        ssize_t n = read(STDIN_FILENO, stueck, sizeof stueck);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            e.fehler = std::string("Standardeingabe: ") + std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        if (e.daten.size() + static_cast<std::size_t>(n) > EINGABE_MAX) {
            e.fehler = "Standardeingabe zu gross (hoechstens " + std::to_string(EINGABE_MAX >> 20) + " MiB)";
            break;
        }
        e.daten.insert(e.daten.end(), stueck, stueck + n);
    }
    if (e.fehler.empty() && e.daten.empty())
        e.fehler = "Standardeingabe leer";
    if (!e.fehler.empty())
        std::vector<unsigned char>().swap(e.daten);
    return e.fehler.empty();
}

// Page nummer of standard input into `bild`, as bild_einlesen does for a
// file: 1 loaded, 0 with the reason reported to the diagnostics.
int eingabe_einlesen(Eingabe &e, int nummer, int *seiten)
{
    if (!eingabe_lesen(e)) {
        melden(Stufe::fehler, "%s\n", e.fehler.c_str());
        return 0;
    }
    return seite_uebernehmen(seite_aus_speicher(e.daten.data(), e.daten.size(), "-", nummer), "-", nullptr, nummer,
                             seiten);
}

// Page nummer of a file (or of standard input for "-") into text and, read
// by the page reader, its blocks into gelesen; false when it cannot be read
// (said on standard error; netzfehler when a network of the collection
// could not be read). seiten gets the number of pages the file holds.
bool seite(std::vector<Kandidat> &kandidaten, const char *name, int nummer, int &seiten, const Optionen &o,
           Diagnose &d, Eingabe &eingabe, std::string &text, GeleseneSeite &gelesen, bool &netzfehler)
{
    d.leeren();
    const bool von_eingabe = std::strcmp(name, "-") == 0;
    if (!(von_eingabe ? eingabe_einlesen(eingabe, nummer, &seiten) : bild_einlesen(name, nummer, &seiten))) {
        const std::string kern = d.grund();
        std::fprintf(stderr, "glyfant-lesen: Seite %s nicht lesbar%s\n", seitenname(name, nummer, seiten).c_str(),
                     von_eingabe ? (": " + kern).c_str() : grund_von(kern, name).c_str());
        return false;
    }
    const std::string wer = seitenname(name, nummer, seiten);
    Kasten k{0, 0, bild.breite, bild.hoehe};
    if (o.mit_bereich && !bereich_auf_seite(o, bild, k)) {
        std::fprintf(stderr,
                     "glyfant-lesen: Seite %s: Bereich %d,%d,%d,%d liegt ausserhalb der Seite "
                     "(%d x %d Bildpunkte), nichts gelesen\n",
                     wer.c_str(), o.bx, o.by, o.bb, o.bh, bild.breite, bild.hoehe);
        return false;
    }
    Netz *gewaehlt = netz_waehlen(kandidaten, bild, k, d);
    if (!gewaehlt) {
        netzfehler = true;
        return false;
    }
    Netz &netz = *gewaehlt;
    seite_zuruecksetzen(netz);
    if (o.abschnitt) {
        text = o.mit_bereich ? bereich_lesen(netz, k.x0, k.y0, k.breite(), k.hoehe()) : seite_lesen(netz);
    } else {
        gelesen = GeleseneSeite{name, nummer, bild.breite, bild.hoehe, {}};
        if (o.mit_bereich) {
            LeseBlock b{k, seitenleser_zeilen(netz, bild, &k)};
            if (!zeilen_text(b.zeilen).empty())
                gelesen.bloecke.push_back(std::move(b));
        } else {
            gelesen.bloecke = seitenleser_bloecke(netz);
        }
        text = bloecke_text(gelesen.bloecke);
        melden(Stufe::hinweis, "Seitenleser: %ld Zeichen\n", seitenleser_zeichen);
    }
    lesewarnung(wer, text, bild, k);
    return true;
}

// A piece of the output; 0, or errno when it could not be written.
int schreiben(std::FILE *aus, const std::string &stueck)
{
    errno = 0;
    if (std::fwrite(stueck.data(), 1, stueck.size(), aus) != stueck.size() || std::fflush(aus) != 0)
        return errno ? errno : EIO;
    return 0;
}

// The text of one page after those before it; 0, or errno when it could
// not be written.
int text_schreiben(std::FILE *aus, const std::string &text, bool erste)
{
    errno = 0;
    if (!erste && std::fputs("\f\n", aus) == EOF)
        return errno ? errno : EIO;
    if (!text.empty() && (std::fwrite(text.data(), 1, text.size(), aus) != text.size() || std::fputc('\n', aus) == EOF))
        return errno ? errno : EIO;
    if (std::fflush(aus) != 0)
        return errno ? errno : EIO;
    return 0;
}

// ---- -o: the text into a file ----
// Written to a temporary file in the same directory, synced and renamed
// over NAME.txt at the end, so NAME.txt is either the whole text or not
// touched; the temporary file goes when the program ends before that.
struct Zieldatei {
    std::string name, temp;
    std::FILE *f = nullptr;
    ~Zieldatei()
    {
        if (f)
            std::fclose(f);
        if (!temp.empty())
            unlink(temp.c_str());
    }
};

// The temporary file beside basis.txt (or the ending of the format); 0, or
// 1 after the message.
int zieldatei_anlegen(Zieldatei &z, const char *basis, Format format)
{
    z.name = std::string(basis) + format_endung(format);
    std::string muster = z.name + ".XXXXXX";
    int fd = mkostemp(muster.data(), O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "glyfant-lesen: kann \"%s\" nicht schreiben: %s\n", z.name.c_str(), std::strerror(errno));
        return 1;
    }
    z.temp = muster;
    // the rights a new file gets, not mkstemp's 0600
    const mode_t maske = umask(0);
    umask(maske);
    fchmod(fd, 0666 & ~maske);
    z.f = fdopen(fd, "w");
    if (!z.f) {
        std::fprintf(stderr, "glyfant-lesen: kann \"%s\" nicht schreiben: %s\n", z.name.c_str(), std::strerror(errno));
        close(fd);
        return 1;
    }
    return 0;
}

// The text complete: synced, closed and renamed; 0, or 1 after the message
// (the temporary file is removed then).
int zieldatei_abschliessen(Zieldatei &z)
{
    errno = 0;
    int fehler = 0;
    if (std::fflush(z.f) != 0 || fsync(fileno(z.f)) != 0)
        fehler = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(z.f) != 0 && !fehler)
        fehler = errno ? errno : EIO;
    z.f = nullptr;
    if (!fehler && rename(z.temp.c_str(), z.name.c_str()) != 0)
        fehler = errno;
    if (fehler)
        return ausgabefehler(fehler, z.name.c_str());
    z.temp.clear();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // a closed standard input reads as empty: no file opened later may take
    // descriptor 0 and be read as the page "-"
    if (fcntl(STDIN_FILENO, F_GETFD) < 0 && open("/dev/null", O_RDONLY) != STDIN_FILENO)
        return 1;
    // The text gets its own stream on standard output (not inherited by a
    // program the core starts); the core's messages go to the diagnostics.
    std::fflush(stdout);
    const int textfd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    std::FILE *textausgabe = textfd >= 0 ? fdopen(textfd, "w") : nullptr;
    if (!textausgabe)
        return ausgabefehler(errno);
    Optionen o = befehlszeile(argc, argv, textausgabe);
    // with -o the text goes to the file; standard output gets nothing
    Zieldatei ziel;
    const char *wohin = "Standardausgabe";
    if (o.ausgabe) {
        if (zieldatei_anlegen(ziel, o.ausgabe, o.format) != 0)
            return 1;
        std::fclose(textausgabe);
        textausgabe = ziel.f;
        wohin = ziel.name.c_str();
    }
    Diagnose d(o.verbose);
    if (o.verbose)
        setargflags("V");

    // no forward pass uses w1; only a loaded network written out again
    // (no first learning, which sets w1 anew) must carry it over
    nnw_ohne_w1 = !(o.netz_ziel && !o.lern);
    zusaflag = 1;       // printed text, as glyfant starts
    if (o.schriften_zeigen)
        return schriften_zeigen(textausgabe);
    if (o.abschrift)
        return abschrift_lernen(o, d);
    int status = 0;
    // one network (-l, one -n, --netz-schreiben, no collection), or the
    // candidates each page is chosen among
    std::vector<Kandidat> kandidaten;
    if (!o.lern && !(o.netze.size() == 1) && !(o.netz_ziel && !o.schrift)) {
        if (int fehler = kandidaten_laden(kandidaten, o, d))
            return fehler;
    }
    if (kandidaten.empty()) {
        kandidaten.emplace_back();
        Netz &netz = kandidaten.back().netz;
        if (!o.netz && o.lern) {
            // first learning makes the network: no file needed
        } else if (netz_laden(netz, o, d) != 0) {
            return 1;
        }
        if (o.lern && lerndatei_laden(netz, o.lern, o.vorlagen, o.training, d) != 0)
            return 1;
    }
    if (o.netz_ziel && netz_schreiben(kandidaten[0].netz, o.netz_ziel, d) != 0)
        return 1;

    Eingabe eingabe;
    bool erste = true;
    int gelesene_seiten = 0;
    if (!o.seiten.empty() && o.format != Format::text) {
        const std::string kopf = o.format == Format::hocr ? hocr_anfang("glyfant-lesen " GLYFANT_VERSION) : tsv_kopf();
        if (int fehler = schreiben(textausgabe, kopf))
            return ausgabefehler(fehler, wohin);
    }
    for (const char *name : o.seiten) {
        // a multi-page TIFF: its pages one after the other, as if named singly
        int seiten = 1;
        for (int nummer = 0; nummer < seiten; ++nummer) {
            std::string text;
            GeleseneSeite gelesen;
            bool netzfehler = false;
            if (!seite(kandidaten, name, nummer, seiten, o, d, eingabe, text, gelesen, netzfehler)) {
                if (netzfehler)
                    return 1; // no page is read without its networks
                status = 1;
                break;
            }
            ++gelesene_seiten;
            int fehler = 0;
            if (o.format == Format::hocr)
                fehler = schreiben(textausgabe, hocr_seite(gelesen, gelesene_seiten));
            else if (o.format == Format::tsv)
                fehler = schreiben(textausgabe, tsv_seite(gelesen, gelesene_seiten));
            else
                fehler = text_schreiben(textausgabe, text, erste);
            if (fehler)
                return ausgabefehler(fehler, wohin);
            erste = false;
        }
    }
    if (!o.seiten.empty() && o.format == Format::hocr) {
        if (int fehler = schreiben(textausgabe, hocr_ende()))
            return ausgabefehler(fehler, wohin);
    }
    if (o.ausgabe)
        return zieldatei_abschliessen(ziel) != 0 ? 1 : status;
    errno = 0;
    if (std::fclose(textausgabe) != 0)
        return ausgabefehler(errno ? errno : EIO);
    return status;
}
