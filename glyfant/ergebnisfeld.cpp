// Result panel and status line (see ergebnisfeld.h): the strip under the
// page square, drawn with the library's text calls in window pixels, and the
// scroll position of the text in it. The strip is part of every page drawing,
// so it survives every redraw and is in the backing copy that repaints an
// exposed window.
#include "programmnetz.h"
#include "ergebnisfeld.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ansicht.h"
#include "bild.h"
#include "netz.h"
#include "netzname.h"
#include "parameter.h"
#include "ruduvari1.h"

double g_yunten = 0.0;

namespace {

constexpr int TEXTZEILEN = 4; // lines of the result shown; more scroll under a position line
// title, the text lines and the status line
constexpr int ZEILEN = TEXTZEILEN + 2;
const char *const SCHRIFT = "-misc-fixed-medium-r-normal--13-*-*-*-c-*-iso8859-1";

std::string ergebnis_titel; // menu entry of the last scan, "" none yet
std::string ergebnis_text;
std::string gelesener_text; // the text of the last scan, also while a message is shown
std::string fortschritt;    // shown in place of the status line while not empty
int zeile_px = 16;          // pixels from one baseline to the next
int erste_zeile = 0;        // first text line shown while the text scrolls

bool streifen_da() { return g_yunten < g_ymin; }

std::vector<std::string> textzeilen()
{
    std::vector<std::string> zeilen(1);
    for (char c : ergebnis_text) {
        if (c == '\n')
            zeilen.emplace_back();
        else
            zeilen.back() += c;
    }
    return zeilen;
}

// The strip in window pixels: left, top (below the page frame), right, bottom.
struct Streifen {
    int x0, y0, x1, y1;
};

Streifen streifen()
{
    Streifen s{};
    koorduser2pix(&s.x0, &s.y0, g_xmin, g_ymin);
    koorduser2pix(&s.x1, &s.y1, g_xmax, g_yunten);
    s.y0 += 2; // the page frame stays
    return s;
}

std::string statustext()
{
    const Netz &netz = programmnetz();
    int gelernte = 0;
    for (int k = 0; k < 127; ++k)
        gelernte += netz.gelernt[k] != 0;
    // the page by its file name: the folder is the user's own business; the
    // network likewise, or by its face when it is one of the collection
    const std::string seite = seitenpfad.substr(seitenpfad.rfind('/') + 1);
    const std::string name = netzname(programmsammlung(), netz.datei);
    char zeile[600];
    std::snprintf(zeile, sizeof zeile, "Seite: %s   Netz: %s%s   gelernte Zeichen: %d   Modus: %s%s",
                  seite.empty() ? "-" : seite.c_str(), name.empty() ? "(zufaellig)" : name.c_str(),
                  netz.geaendert ? " (geaendert)" : "", gelernte, g_modus == 1 ? "Drucktext" : "Handschrift",
                  lernmodus ? ", Lernmodus" : "");
    return zeile;
}

// The bottom line of the strip: status or progress, on white.
void untere_zeile(const Streifen &s)
{
    const int oben = s.y1 - zeile_px - 2;
    rgbcolor(255, 255, 255);
    ifillbox(s.x0, oben, s.x1, s.y1);
    rgbcolor(160, 160, 160);
    ifillbox(s.x0, oben, s.x1, oben);
    rgbcolor(0, 0, 0);
    const std::string text = fortschritt.empty() ? statustext() : fortschritt;
    ischrift(s.x0 + 6, s.y1 - 5, text.c_str(), 0);
}

// The lines shown: all when they fit, else TEXTZEILEN - 1 from erste_zeile
// (kept within the text) and a position line below them.
struct Textfenster {
    int erste, zeigen;
};

Textfenster textfenster(int n)
{
    if (n <= TEXTZEILEN)
        return {0, n};
    const int zeigen = TEXTZEILEN - 1;
    return {std::clamp(erste_zeile, 0, n - zeigen), zeigen};
}

std::string positionszeile(const Textfenster &f, int n)
{
    char zeile[120];
    std::snprintf(zeile, sizeof zeile, "Zeilen %d-%d von %d (Mausrad ueber dem Feld rollt)", f.erste + 1,
                  f.erste + f.zeigen, n);
    return zeile;
}

} // namespace

void ergebnisfeld_einrichten()
{
    g_yunten = g_ymin;
    const int hoch = itextsize(7, 13, SCHRIFT, 0);
    zeile_px = (hoch > 0 ? hoch : 11) + 5;
    const int pixel = zeile_px * ZEILEN + 10;
    const int h = korgraf_hoehe;
    if (h < 4 * pixel)
        return; // a window too low for a strip shows results on standard output only
    // the page keeps the rows above the strip
    g_yunten = g_ymin - static_cast<double>(pixel) / (h - pixel) * (g_ymax - g_ymin);
    inital_new(g_xmin, g_yunten, g_xmax, g_ymax);
}

void ergebnis_zeigen(const char *titel, const std::string &text)
{
    gelesener_text = text;
    meldung_zeigen(titel, text);
}

void meldung_zeigen(const char *titel, const std::string &text)
{
    ergebnis_titel = titel;
    ergebnis_text = text;
    erste_zeile = 0;
    if (!streifen_da() || !korgraf_dpy)
        return;
    inital_new(0, 0, 0, 0);
    ergebnisfeld_zeichnen();
    term_refresh();
}

const std::string &letztes_ergebnis() { return gelesener_text; }

bool im_ergebnisfeld(double x, double y)
{
    return streifen_da() && x >= g_xmin && x <= g_xmax && y >= g_yunten && y < g_ymin;
}

std::string ergebnis_rollen(int zeilen)
{
    const int n = static_cast<int>(textzeilen().size());
    const Textfenster alt = textfenster(n);
    if (alt.zeigen == n)
        return "";
    // a step past either end stays at that end
    erste_zeile = std::clamp(alt.erste + std::clamp(zeilen, -n, n), 0, n - alt.zeigen);
    const Textfenster neu = textfenster(n);
    if (neu.erste != alt.erste && streifen_da() && korgraf_dpy) {
        inital_new(0, 0, 0, 0);
        ergebnisfeld_zeichnen();
        term_refresh();
    }
    return positionszeile(neu, n);
}

void ergebnisfeld_zeichnen()
{
    if (!streifen_da())
        return;
    const Streifen s = streifen();
    rgbcolor(255, 255, 255);
    ifillbox(s.x0, s.y0, s.x1, s.y1);
    rgbcolor(0, 0, 0);
    int y = s.y0 + zeile_px;
    if (ergebnis_titel.empty()) {
        ischrift(s.x0 + 6, y, "Ergebnis: (noch nichts gelesen)", 0);
    } else {
        ischrift(s.x0 + 6, y, (ergebnis_titel + ":").c_str(), 0);
        const std::vector<std::string> zeilen = textzeilen();
        const int n = static_cast<int>(zeilen.size());
        const Textfenster f = textfenster(n);
        for (int i = f.erste; i < f.erste + f.zeigen; ++i) {
            y += zeile_px;
            ischrift(s.x0 + 18, y, zeilen[i].c_str(), 0);
        }
        if (f.zeigen < n) {
            y += zeile_px;
            ischrift(s.x0 + 18, y, positionszeile(f, n).c_str(), 0);
        }
    }
    untere_zeile(s);
}

void statuszeile_zeigen(const std::string &text)
{
    fortschritt = text;
    if (!streifen_da() || !korgraf_dpy)
        return;
    inital_new(0, 0, 0, 0);
    untere_zeile(streifen());
    term_refresh();
}
