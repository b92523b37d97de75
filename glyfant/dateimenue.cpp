// File menu and parameter dialogs (see dateimenue.h).
#include "programmnetz.h"
#include "dateimenue.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "ansicht.h"
#include "bild.h"
#include "dateiname.h"
#include "ergebnisfeld.h"
#include "dateipruefung.h"
#include "handler.h"
#include "lerndatei.h"
#include "netz.h"
#include "netzname.h"
#include "parameter.h"
#include "programm.h"
#include "ruduvari1.h"
#include "textdatei.h"

// ---- loading ----
bool istnetzdatei(const char *name)
{
    // Matched on the name's ending, so "netz.dat.gz" is a network by the second test.
    return hatendung(name, ".dat") || hatendung(name, ".dat.gz");
}

void datei_laden(const char *name)
{
    // the same rule as the command line and the learn file: a page is any
    // name istbilddatei accepts, whatever its case
    if (istbilddatei(name)) {
        bild_einlesen(name);
    } else if (istnetzdatei(name)) {
        // the reader unpacks a gzip-compressed network itself
        if (nnw_einlesen(programmnetz(), name))
            std::printf("%s erfolgreich eingelesen.\n", name);
        else
            std::printf("Fehler beim Einlesen von NNW-Datei %s\n", name);
    } else if (hatendung(name, ".txt")) {
        // The learn file reader works on the global lerndatei, so the name goes there first, cut
        // to at most 199 characters; a result of 0 means the file was not read.
        std::snprintf(lerndatei, 200, "%s", name);
        int j = lerndatei_einlesen();
        if (j)
            std::printf("Lerndatei eingelesen: jmax=%d\n", j);
        else
            std::printf("Fehler beim Einlesen von Lerndatei %s\n", name);
    } else {
        // Any other ending, for example ".jpg2", is refused and nothing changes.
        std::printf("kann keine Datei mit Endung \"%s\" laden\n", getendung(name));
    }
    std::fflush(stdout);
}

// The whole image in a square view, whatever was loaded.
static void geladen_zeigen()
{
    // The side is the larger page edge: an 800 x 600 page gives nx = ny = 800 at position 0, 0, so
    // the whole page shows and the cells beyond its lower edge stay white.
    shiftx = shifty = 0;
    int seite = bild.breite > bild.hoehe ? bild.breite : bild.hoehe;
    bild.nx = bild.ny = seite;
    screenclear(0xffffff);
    rgbcolor(0, 0, 0);
    pixelfeld_zeichnen();
}

// The file requester on name (n bytes: start path and file name, then the
// chosen one), then loading what was chosen.
static void laden_mit_dialog(const char *titel, char *name, int n)
{
    // A cancel returns false: nothing is loaded and the view stays where it was.
    if (!nachfilenamefragen(titel, name, n, 0, nullptr, nullptr, " CANCEL", " Parent", "  Disks", 0))
        return;
    datei_laden(name);
    // The view is reset after every chosen name, also when loading failed or the name was refused.
    geladen_zeigen();
}

void menu_load(long)
{
    // bildquellname is both the start and the result, so the next "Load ..." opens at the file
    // chosen last.
    laden_mit_dialog("Lade Datei", bildquellname, sizeof bildquellname);
}

void m_schriftladen(long)
{
    const Schriftsammlung &s = programmsammlung();
    // Without a collection folder the places searched are listed, joined by ", ", and no dialog
    // opens.
    if (s.ordner.empty()) {
        std::string orte;
        for (const std::string &ort : s.orte)
            orte += (orte.empty() ? "" : ", ") + ort;
        std::printf("keine Schriftsammlung gefunden (gesucht: %s; $GLYFANT_SCHRIFTEN)\n", orte.c_str());
        std::fflush(stdout);
        return;
    }
    char name[NAMEMAX];
    const std::string start = schrift_startname(s, programmnetz().datei);
    // A start name that does not fit with its terminating zero is refused rather than cut, which
    // keeps the strcpy below within name.
    if (start.size() >= sizeof name) {
        std::printf("Ordner der Schriftsammlung zu lang (hoechstens %zu Zeichen): %s\n", sizeof name - 1,
                    s.ordner.c_str());
        std::fflush(stdout);
        return;
    }
    std::strcpy(name, start.c_str());
    laden_mit_dialog("Lade Schrift", name, sizeof name);
}

// ---- saving ----
// stat, not open (a FIFO would block): true when name is an existing
// regular file, whose replacement the user confirms first
static bool ueberschreiben_erlaubt(const char *name)
{
    struct stat st;
    std::string ziel = speicherziel(name);
    // An empty target skips the question; any answer but "ja" (zero) keeps the existing file.
    if (!ziel.empty() && stat(ziel.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return janeinrequester("Datei schon vorhanden, ueberschrieben?", "ja", "nein") != 0;
    return true;
}

void menu_save(long)
{
    char name[200] = "NeuronalesNetzwerk2.dat";
    if (!nachfilenamefragen("Speichere NeuronalesNetzWerk (NNW)", name, sizeof name, 0, nullptr, nullptr,
                            " CANCEL", " Parent", "  Disks", 0))
        return;
    // a target that is no regular file is refused by the writer
    if (!ueberschreiben_erlaubt(name))
        return;
    // written beside the target and renamed over it only when complete
    nnw_schreiben(programmnetz(), name);
    std::fflush(stdout);
    // The empty text brings the status line back, which shows whether the network is still marked
    // as changed.
    statuszeile_zeigen(""); // the network's name and state
}

// "Text speichern ...": the text of the last read (the result panel's text)
void m_textspeichern(long)
{
    // This is the text of the last scan, not a learning message shown since, so a message never
    // gets saved here.
    const std::string text = letztes_ergebnis();
    if (text.empty()) {
        std::puts("Text speichern: noch kein Text gelesen, nichts gespeichert");
        std::fflush(stdout);
        return;
    }
    char name[200] = "gelesener_Text.txt";
    if (!nachfilenamefragen("Speichere gelesenen Text", name, sizeof name, 0, nullptr, nullptr, " CANCEL",
                            " Parent", "  Disks", 0))
        return;
    if (!ueberschreiben_erlaubt(name))
        return;
    if (textdatei_schreiben(name, text))
        std::printf("Text in \"%s\" gespeichert\n", name);
    std::fflush(stdout);
}

bool beenden_bestaetigt()
{
    if (!programmnetz().geaendert)
        return true;
    const int antwort = frage_requester("Netz geaendert, speichern?", "ja", "nein", "abbrechen");
    // frage_requester gives 0 for "nein" and a negative value for "abbrechen" or Escape; any other
    // answer saves.
    if (antwort == 0)
        return true;
    if (antwort < 0)
        return false;
    menu_save(0);
    // A cancelled or failed save leaves geaendert set, so the program stays open.
    return !programmnetz().geaendert;
}

// ---- parameters ----
void buchstabenwerte_uebernehmen(Buchstabenwerte &werte, const Buchstabenwerte &neu)
{
    // A table of member pointers lets one loop check the three metrics that share the range
    // 0..METRIK_MAX.
    struct Wert {
        int Buchstabenwerte::*feld;
        const char *name;
    };
    static const Wert metriken[] = {
        {&Buchstabenwerte::unterlaenge, "Unterlaenge"},
        {&Buchstabenwerte::oberlaenge, "Oberlaenge"},
        {&Buchstabenwerte::maxabstand, "Max. Abstand"},
    };
    // The height alone must be at least 1; the other metrics may be 0.
    if (neu.hoehe >= 1 && neu.hoehe <= METRIK_MAX)
        werte.hoehe = neu.hoehe;
    else
        std::printf("Eingabefehler: Buchstabenhoehe muss zwischen 1 und %d liegen\n", METRIK_MAX);
    for (const Wert &w : metriken) {
        if (neu.*w.feld >= 0 && neu.*w.feld <= METRIK_MAX)
            werte.*w.feld = neu.*w.feld;
        else
            std::printf("Eingabefehler: %s muss zwischen 0 und %d liegen\n", w.name, METRIK_MAX);
    }
    // The widths are taken as a pair or not at all: minimum 30 with maximum 20 keeps both old
    // values. With max <= METRIK_MAX and min <= max, the minimum is bounded as well.
    if (neu.minbreite < 0 || neu.maxbreite < 0 || neu.maxbreite < neu.minbreite || neu.maxbreite > METRIK_MAX) {
        std::printf("Eingabefehler: Breiten muessen zwischen 0 und %d liegen, maximale nicht kleiner als minimale\n",
                    METRIK_MAX);
    } else {
        werte.minbreite = neu.minbreite;
        werte.maxbreite = neu.maxbreite;
    }
}

void schwellwerte_uebernehmen(Schwellwerte &werte, const Schwellwerte &neu)
{
    struct Wert {
        int Schwellwerte::*feld;
        int min, max;
        const char *name;
    };
    // Only the difference to the mean may be negative, within a range symmetric about 0.
    static const Wert grenzen[] = {
        {&Schwellwerte::schwarz, 0, GRAU_MAX, "Schwelle schwarz"},
        {&Schwellwerte::weiss, 0, GRAU_MAX, "Schwelle weiss"},
        {&Schwellwerte::diff, -SCHWELLDIFF_MAX, SCHWELLDIFF_MAX, "schwelldiff"},
    };
    for (const Wert &w : grenzen) {
        if (neu.*w.feld >= w.min && neu.*w.feld <= w.max)
            werte.*w.feld = neu.*w.feld;
        else
            std::printf("Eingabefehler: %s muss zwischen %d und %d liegen\n", w.name, w.min, w.max);
    }
    // the gain goes into exp(): only a finite positive value makes sense
    if (std::isfinite(neu.ks) && neu.ks > 0.0)
        werte.ks = neu.ks;
    else
        std::printf("Eingabefehler: g_ks muss eine endliche Zahl groesser 0 sein\n");
}

void m_wertesetzen(long)
{
    // Mode and learn mode are taken without a range check; only g_modus == 1 selects the print
    // dialog, any other value the threshold dialog alone.
    int modus = g_modus, lern = lernmodus;
    if (!requester_input(2, "Modus (0=Handschrift, 1=Drucktext)", "%d", "%d", &modus, "Lernmodus (0=aus, 1=ein)",
                         "%d", "%d", &lern))
        return;
    g_modus = modus;
    lernmodus = lern;
    // The thresholds start from the current globals, so the dialog shows them and unchanged fields
    // keep them.
    Schwellwerte s{g_schwelle_schwarz, g_schwelle_weiss, schwelldiff, g_ks};
    bool ok;
    if (g_modus == 1) {
        Buchstabenwerte b{bu_hoehe, bu_minbreite, bu_maxbreite, bu_unterlaenge, bu_oberlaenge, bu_maxabstand};
        // A cancel here leaves every letter and threshold value unchanged, while the mode and
        // learn mode of the first dialog stay set.
        ok = requester_input(10, "Buchstabenhoehe", "%d", "%d", &b.hoehe, "Minimale Breite", "%d", "%d",
                             &b.minbreite, "Maximale Breite", "%d", "%d\n", &b.maxbreite, "Unterlaenge (gjpqy)", "%d",
                             "%d", &b.unterlaenge, "Oberlaenge z.B. m^2", "%d", "%d\n", &b.oberlaenge,
                             "Max. Abstand zwischen Buchstaben in Wort", "%d", "%d\n", &b.maxabstand,
                             "Schwelle schwarz (0=aus, 1...254 = Grau)", "%d", "%d", &s.schwarz, "Schwelle weiss ",
                             "%d", "%d", &s.weiss, "schwelldiff (Diff. zu Mittelwert)", "%d", "%d\n", &s.diff,
                             "g_ks (0.001 bis etwa 0.05)", "%lf", "%lf\n", &s.ks);
        if (ok) {
            // Starting from the current globals, each refused field keeps its old value.
            Buchstabenwerte w{bu_hoehe, bu_minbreite, bu_maxbreite, bu_unterlaenge, bu_oberlaenge, bu_maxabstand};
            buchstabenwerte_uebernehmen(w, b);
            bu_hoehe = w.hoehe;
            bu_minbreite = w.minbreite;
            bu_maxbreite = w.maxbreite;
            bu_unterlaenge = w.unterlaenge;
            bu_oberlaenge = w.oberlaenge;
            bu_maxabstand = w.maxabstand;
            // Marked as confirmed even when some of the values were refused.
            buchstabenmasse_bestaetigt = 1;
        }
    } else {
        ok = requester_input(4, "Schwelle schwarz (0=aus, 1...254 = Grau)", "%d", "%d", &s.schwarz,
                             "Schwelle weiss ", "%d", "%d", &s.weiss, "schwelldiff (Diff. zu Mittelwert)", "%d",
                             "%d\n", &s.diff, "g_ks (0.001 bis etwa 0.05)", "%lf", "%lf\n", &s.ks);
    }
    // Shared by both branches: the thresholds are taken after either dialog is confirmed.
    if (ok) {
        Schwellwerte w{g_schwelle_schwarz, g_schwelle_weiss, schwelldiff, g_ks};
        schwellwerte_uebernehmen(w, s);
        g_schwelle_schwarz = w.schwarz;
        g_schwelle_weiss = w.weiss;
        schwelldiff = w.diff;
        g_ks = w.ks;
    }
    std::fflush(stdout);
}

// ---- weight listing ----
// The answer to "Weiter?": end of input or anything but a number counts as 0.
static int antwort_lesen(FILE *ein)
{
    char zeile[256];
    if (!std::fgets(zeile, sizeof zeile, ein))
        return 0;
    char *ende;
    long v = std::strtol(zeile, &ende, 10);
    // A line without digits, for example "ja", counts as 0 and stops the listing.
    if (ende == zeile)
        return 0;
    return (int)v;
}

// lines of m: line i holds element (k, i) for k < laenge when spaltenweise,
// else element (i, k)
static void matrix_auflisten(FILE *ein, FILE *aus, const Matrix &m, int zeilen, bool spaltenweise)
{
    // The answer 2 stops the prompting and lists the remaining lines at once; 1 or any other
    // non-zero value goes on one line.
    int antwort = 1;
    for (int i = 0; i < zeilen; ++i) {
        // By columns, line i lists column i, i.e. m(0, i) .. m(ny - 1, i).
        int laenge = spaltenweise ? m.ny : m.nx;
        for (int k = 0; k < laenge; ++k)
            std::fprintf(aus, "%7.4f ", spaltenweise ? m(k, i) : m(i, k));
        std::fprintf(aus, "\n");
        if (antwort != 2) {
            std::fprintf(aus, "Weiter? (1=ja, 0=Abbruch, 2=weiter):");
            std::fflush(aus);
            antwort = antwort_lesen(ein);
            if (antwort == 0)
                break;
        }
    }
}

void gewichte_auflisten(FILE *ein, FILE *aus)
{
    const Matrix &w1 = programmnetz().w1, &w2 = programmnetz().w2;
    std::fprintf(aus, "w1[]=");
    // w1 is listed by columns (nx lines of ny values) and w2 by rows (ny lines of nx values); a
    // matrix without data prints only its label.
    if (w1.daten)
        matrix_auflisten(ein, aus, w1, w1.nx, true);
    std::fprintf(aus, "w2[]=");
    if (w2.daten)
        matrix_auflisten(ein, aus, w2, w2.ny, false);
    std::fflush(aus);
}

void m_anzeigen(long)
{
    gewichte_auflisten(stdin, stdout);
}

// "Exit"
void menu_exit(long)
{
    // The program does not end here: the main loop sees the flag and asks beenden_bestaetigt
    // first.
    exitflag = 1;
}
