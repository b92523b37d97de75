// Entry point of glyfant: the command line (flags, --help, --version, usage,
// mode), the routing
// of up to two names by extension, the learn-file branch, the network, the
// window and menus, the start variants and the main loop. Each step is one
// small function below, called in order from main.
#include "ansicht.h"
#include "bild.h"
#include "dateiname.h"
#include "dateimenue.h"
#include "ergebnisfeld.h"
#include "dateipruefung.h"
#include "handler.h"
#include "lauf.h"
#include "lerndatei.h"
#include "netz.h"
#include "netzname.h"
#include "netzsuche.h"
#include "programmnetz.h"
#include "parameter.h"
#include "pfad.h"
#include "programm.h"
#include "ruduvari1.h"
#include "training.h"
#include "vorlagen.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef GLYFANT_VERSION
#define GLYFANT_VERSION "0"
#endif

// The two name slots of the command line ("" = empty).
static char name1[NAMEMAX];
static char name2[NAMEMAX];

static void benutzung(const char *programm)
{
    std::printf("glyfant  Version %s\n", GLYFANT_VERSION);
    std::printf("Anwendung: %s [-Flags] [Quelle]\n", programm);
    std::puts("  quelle.png fuer Bild, quelle.txt fuer Lerndatei, quelle.dat fuer NeuroNetzWerk");
    std::puts("  Flags: v=verbose (Testpunkte drucken)");
    std::puts("         L=Lernen von Quelle (lerndaten.txt)");
    std::puts("         d= drucktext-Modus gesetzt (default)");
    std::puts("         h= handschrift-Modus gesetzt");
    std::puts("         t= Test: lernmodus gesetzt");
}

// --help: the usage, the two long options and how to start without a screen.
static void hilfe(const char *programm)
{
    benutzung(programm);
    std::puts("  --help    diese Hilfe, --version  die Version (beide ohne Fenster)");
    std::puts("Ohne Bildschirm: unter Xvfb starten, z.B. xvfb-run glyfant ...");
}

// Copies a name into a slot; a name that does not fit is refused, not cut.
static bool in_slot(char *slot, const char *name)
{
    std::size_t n = std::strlen(name);
    if (n >= NAMEMAX) {
        std::printf("Fehler: Name zu lang (hoechstens %zu Zeichen): \"%s\"\n", NAMEMAX - 1, name);
        return false;
    }
    std::memcpy(slot, name, n + 1);
    return true;
}

// Flags and names; usage on request or on three or more names. --help and
// --version are whole words of their own, answered at once without a
// window; every other word starting with '-' is a word of flag letters.
static void befehlszeile(int argc, char **argv)
{
    int namen = 0;
    bool zu_lang = false;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--help") == 0) {
            hilfe(argv[0]);
            std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
        }
        if (std::strcmp(a, "--version") == 0) {
            std::printf("glyfant %s\n", GLYFANT_VERSION);
            std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
        }
        if (a[0] == '?' || a[0] == '-') {
            setargflags(a);
        } else {
            if (namen < 2 && !in_slot(namen == 0 ? name1 : name2, a))
                zu_lang = true;
            ++namen;
        }
    }
    if (namen >= 3) {
        benutzung(argv[0]);
        std::exit(1);
    }
    if (argflag['?']) {
        benutzung(argv[0]);
        std::exit(0);
    }
    if (zu_lang)
        std::exit(1);
}

static void modus_setzen()
{
    if (argflag['D'])
        g_modus = 1;
    if (argflag['H'])
        g_modus = 0;
    if (argflag['T'])
        lernmodus = 1;
    if (g_modus != 0)
        zusaflag = 1;
    std::puts(g_modus == 1 ? "Drucktext-Modus gesetzt." : "Handschrift-Modus gesetzt.");
}

// A learn file name goes into the first slot and sets flag L.
static void namen_verteilen()
{
    if (istnetzdatei(name1) && istnetzdatei(name2)) {
        std::puts("Fehler: name.dat darf nur 1 mal vorkommen");
        std::exit(1);
    }
    if (hatendung(name1, ".txt") && hatendung(name2, ".txt")) {
        std::puts("Fehler: name.txt darf nur 1 mal vorkommen");
        std::exit(1);
    }
    if (hatendung(name1, ".txt")) {
        setargflags("L");
    } else if (hatendung(name2, ".txt")) {
        char tausch[NAMEMAX];
        std::memcpy(tausch, name1, NAMEMAX);
        std::memcpy(name1, name2, NAMEMAX);
        std::memcpy(name2, tausch, NAMEMAX);
        setargflags("L");
    }
}

// One whitespace-delimited word; false at end of input.
static bool wort_lesen(std::FILE *f, std::string &wort)
{
    wort.clear();
    int c;
    do
        c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    while (c != EOF && !std::isspace(c)) {
        wort += static_cast<char>(c);
        c = std::fgetc(f);
    }
    return !wort.empty();
}

// Learn file: its name (asked for when none was given) into lerndatei, its
// first word, the page image's name, into bildquellname.
static void lerndatei_zweig()
{
    if (!argflag['L'])
        return;
    if (name1[0] == 0) {
        std::fputs("Lerndatei: ", stdout);
        std::fflush(stdout);
        std::string wort;
        wort_lesen(stdin, wort);
        if (!in_slot(name1, wort.c_str()))
            std::exit(1);
    }
    if (!hatendung(name1, ".txt")) {
        std::puts("Fehler: Lerndatei muss Endung .txt haben");
        std::exit(1);
    }
    std::strcpy(lerndatei, name1);

    bool kein_regulaer = false;
    if (std::FILE *f = regulaere_datei_fopen(lerndatei, &kein_regulaer)) {
        std::string wort;
        wort_lesen(f, wort);
        std::fclose(f);
        if (wort.size() >= sizeof bildquellname) {
            std::printf("Fehler: Bildname in %s zu lang (hoechstens %zu Zeichen)\n", lerndatei,
                        sizeof bildquellname - 1);
            bildquellname[0] = 0;
        } else {
            std::strcpy(bildquellname, wort.c_str());
            if (!istbilddatei(bildquellname)) {
                std::printf("Bildname in Bilddatei: \"%s\"\n", bildquellname);
                std::printf("fehlende oder falsche Bilddatei in %s\n", lerndatei);
                bildquellname[0] = 0;
            }
        }
    } else if (!kein_regulaer) {
        std::printf("kann \"%s\" nicht oeffnen\n", lerndatei);
    }

    std::memcpy(name1, name2, NAMEMAX);
    name2[0] = 0;
}

// A name that is not the network must name a page, by the rule File / Load
// and the learn file use as well; anything else ends start-up at once.
static void seitennamen_pruefen()
{
    if (argflag['L'])
        return; // the learn file names its page; a further name is not loaded
    for (const char *name : {name1, name2})
        if (name[0] && !istnetzdatei(name) && !istbilddatei(name)) {
            std::printf("kann keine Datei mit Endung \"%s\" laden\n", getendung(name));
            std::exit(1);
        }
}

#ifndef GLYFANT_DATENVERZEICHNIS
#define GLYFANT_DATENVERZEICHNIS "/usr/local/share/glyfant/beispiele"
#endif
#ifndef GLYFANT_BEISPIELE_QUELLE
#define GLYFANT_BEISPIELE_QUELLE ""
#endif

// The network from a ".dat" or ".dat.gz" name, else the default network of the mode,
// looked for where glyfant-lesen looks; when it is nowhere, the places
// looked in are named before the random network is taken.
static void netz_laden()
{
    char *datei = nullptr;
    if (istnetzdatei(name1)) {
        datei = name1;
    } else if (istnetzdatei(name2)) {
        datei = name2;
    }
    if (datei) {
        neuronen_init(programmnetz(), datei);
        datei[0] = 0;
        return;
    }
    const char *standard = g_modus == 1 ? "NeuronalesNetzSpektr.dat" : "NeuronalesNetzwerk_init.dat";
    const Netzsuche suche =
        netz_suchen(standard, GLYFANT_DATENVERZEICHNIS, GLYFANT_BAUORDNER, GLYFANT_BEISPIELE_QUELLE);
    if (suche.gefunden.empty()) {
        std::printf("%s nicht gefunden (gesucht: %s)\n", standard, orte_text(suche).c_str());
        neuronen_init(programmnetz(), nullptr);
    } else {
        neuronen_init(programmnetz(), suche.gefunden.c_str());
    }
}

// The typeface collection, found where glyfant-lesen finds it (the build
// folder and the source tree's collection come from CMakeLists.txt, so that
// a program run from its build folder finds it uninstalled), for the status
// line's names and "Schrift laden ...". Silent: a run without it names
// networks by their files, and the menu entry says where it looked.
static void sammlung_finden()
{
    Schriftsammlung s = sammlung_suchen(GLYFANT_BAUORDNER, GLYFANT_SCHRIFTEN_QUELLE, GLYFANT_DATENVERZEICHNIS);
    std::string grund;
    if (!s.ordner.empty() && !sammlung_lesen(s, grund))
        s.schriften.clear();
    programmsammlung_setzen(std::move(s));
}

// Window size: the screen's, capped at 1280 x 1024 and depth 24. Without
// a display the program says how to get one and ends; it never asks for a
// display name on standard input. The library's notes only when verbose.
static void fenster_groesse()
{
    korgraf_displayfrage = 0;
    korgraf_hinweise = argflag['V'] ? 1 : 0;
    if (!display_vorhanden()) {
        const char *name = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "glyfant: kein Display%s%s%s: DISPLAY setzen oder unter Xvfb starten "
                     "(xvfb-run glyfant ...)\n",
                     name ? " (DISPLAY=\"" : "", name ? name : "", name ? "\" nicht erreichbar)" : "");
        std::exit(1);
    }
    int sbreite = 0, shoehe = 0, stiefe = 0, sklasse = 0;
    getmaxsize(&sbreite, &shoehe, &stiefe, &sklasse);
    setsize(std::min(sbreite, 1280), std::min(shoehe, 1024), std::min(stiefe, 24));
}

// Menu bar: four columns, seven rows; mouse callbacks: press, release, no
// expose, motion.
static void menues_anmelden()
{
    // (the texts must outlive the build of the menu in qinital)
    static char zoom_raster[32];
    std::snprintf(zoom_raster, sizeof zoom_raster, "Zoom_%dx%d", 28, 28);
    setmenu(4, "File", "Position", "Zoom", "Scannen");
    setmenu(4, "Load ...", "Rechts", "Zoom in", "Werte setzen ...",
            menu_load, m_rechts, m_zoomin, m_wertesetzen);
    setmenu(4, "Save ...", "Unten", "Zoom out", "Lernen ...",
            menu_save, m_unten, m_zoomout, m_lernen);
    setmenu(4, "Exit", "Links", "Zoomfaktor ...", "Werte anzeigen",
            menu_exit, m_links, m_zoomfaktor, m_anzeigen);
    setmenu(4, "Seite lesen", "Oben", "Totale", "Zeichen Scannen",
            m_seitelesen, m_oben, m_zoomtotale, m_zeichenscannen);
    setmenu(4, "Text speichern ...", "Position ...", zoom_raster, "Lerndaten scannen",
            m_textspeichern, m_position, m_zoomNBRxNHO, m_scannen2);
    setmenu(4, "Schrift laden ...", "Lernposition ...", "Refresh", "Wort scannen",
            m_schriftladen, m_lernpos, m_refresh, m_wortscannen);
    setmenu(4, nullptr, "Lernen aus Abschrift ...", nullptr, "Abschnitt scannen",
            nullptr, m_abschrift, nullptr, m_abschnittscannen);
    set_funktions(maus_gedrueckt, maus_losgelassen, nullptr, maus_bewegung);
}

// Opens the window: white picture, black frame around the unit square.
static void fenster_oeffnen()
{
    qinital(1, g_xmin, g_ymin, g_xmax, g_ymax);
    ergebnisfeld_einrichten();
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    drawbox(0, 0, 1, 1);
    ergebnisfeld_zeichnen();
    term_refresh();
    lauf_einrichten();
}

// Until "Exit" or the window manager's close request, each confirmed by the
// save question when learning changed the network. A key the menus did not
// take may teach the character under the pointer.
static void hauptschleife()
{
    for (;;) {
        if (exitflag != 0 || waitmenu(0) != 0) {
            if (beenden_bestaetigt())
                break;
            exitflag = 0;
            continue;
        }
        waitBOF();
        int zeichen = 0;
        if (keyget(nullptr, &zeichen, nullptr))
            korrektur_taste(zeichen);
    }
}

static void fenster_schliessen()
{
    term_exit();
}

// Start with a learn file (flag L): read it, which also loads the page
// image it names, learn once by first learning, show the whole page.
static void start_mit_lerndatei()
{
    lerndatei_einlesen();
    erstes_anlernen(programmnetz());
    vorlagen_aus_proben(programmnetz(), Vorlagenart::mittel);
    lauf_beenden();
    m_zoomtotale(0);
}

// Exactly one start variant: learn file, first or second page image, nothing.
static void start()
{
    if (argflag['L']) {
        start_mit_lerndatei();
        return;
    }
    const char *seite = name1[0] ? name1 : name2[0] ? name2 : nullptr;
    if (seite) {
        bild_einlesen(seite);
        m_zoomtotale(0);
    }
}

int main(int argc, char **argv)
{
    // results must appear as they are printed, also under a pipe or tee
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    bildquellname[0] = 0;

    // the network of this run, reached by the handlers through programmnetz()
    Netz netz;
    programmnetz_setzen(netz);

    befehlszeile(argc, argv);
    modus_setzen();
    namen_verteilen();
    lerndatei_zweig();
    seitennamen_pruefen();
    netz_laden();
    sammlung_finden();
    fenster_groesse();
    menues_anmelden();
    fenster_oeffnen();
    start();
    hauptschleife();
    fenster_schliessen();
    return 0;
}
