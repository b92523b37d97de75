// The key over the page: a printable character typed with the pointer on a
// character of the page (a misread after "Seite lesen", say) offers that
// character's box as a sample of the key, appended to lerndaten_neu.txt on OK.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "abschrift.h"
#include "ansicht.h"
#include "bild.h"
#include "eingabe.h"
#include "ergebnisfeld.h"
#include "handler.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "ruduvari1.h"
#include "zeichen.h"
#include "zeichner.h"

namespace {

const char *const TITEL = "Korrektur";
const char *const ZIEL = "lerndaten_neu.txt"; // where "Lernposition ..." writes as well

void sagen(const std::string &text)
{
    std::printf("Korrektur: %s\n", text.c_str());
    std::fflush(stdout);
    meldung_zeigen(TITEL, text);
}

// The box of the character around page pixel (x, y), found as the click of
// "Lernposition ..." finds it (an 8 x 8 view around the point); empty when
// there is no ink. The view is as before afterwards.
Kasten zeichen_bei(int x, int y)
{
    const int sx = shiftx, sy = shifty, nx = bild.nx, ny = bild.ny;
    shiftx = std::max(0, x - 4);
    shifty = std::max(0, y - 4);
    bild.nx = bild.ny = 8;
    if (schwelle_weiss == 0 || schwelle_schwarz == 0)
        schwelle_weiss_setzen(sichtkasten(), 64);
    Matrix X = eingabevektor();
    Kasten box;
    const bool gefunden = zeichen_erkennung_von_mitte(X, shiftx, shifty, 2, box) != 0;
    shiftx = sx;
    shifty = sy;
    bild.nx = nx;
    bild.ny = ny;
    return gefunden ? box : Kasten{};
}

} // namespace

void korrektur_taste(int zeichen)
{
    if (zeichen <= ' ' || zeichen > '~' || bild.breite <= 0 || bild.hoehe <= 0 || seitenpfad.empty())
        return;
    double wx = 0, wy = 0;
    mausposition(&wx, &wy);
    if (!(wx >= 0 && wx < 1 && wy > 0 && wy <= 1))
        return; // not over the page
    const long long x = shiftx + static_cast<long long>(wx * bild.nx);
    const long long y = shifty + static_cast<long long>((1 - wy) * bild.ny);
    if (x < 0 || y < 0 || x >= bild.breite || y >= bild.hoehe) {
        sagen("Zeiger ausserhalb der Seite, nichts geschrieben");
        return;
    }
    const Kasten box = zeichen_bei(static_cast<int>(x), static_cast<int>(y));
    seite_neu_zeichnen();
    if (box.leer()) {
        sagen("keine Tinte unter dem Zeiger, nichts geschrieben");
        return;
    }
    rgbcolor(255, 0, 255);
    drawboxi(box.x0, box.y0, box.x1, box.y1);
    rgbcolor(0, 0, 0);
    char frage[160];
    std::snprintf(frage, sizeof frage, "Box %d %d %d x %d als '%c' lernen?\n(an %s anhaengen)", box.x0, box.y0,
                  box.breite(), box.hoehe(), zeichen, ZIEL);
    const bool ok = janeinrequester(frage, "OK", "Abbrechen") != 0;
    seite_neu_zeichnen();
    if (!ok) {
        sagen("abgebrochen, nichts geschrieben");
        return;
    }
    std::string fehler;
    const std::vector<Abschriftprobe> probe = {{static_cast<char>(zeichen), box, 0.0, 0}};
    if (!abschrift_lerndatei_anhaengen(ZIEL, seitenzeile(ZIEL), probe, "", fehler)) {
        sagen(std::string("Lerndatei \"") + ZIEL + "\" nicht geschrieben: " + fehler);
        return;
    }
    char text[160];
    std::snprintf(text, sizeof text, "Beispiel '%c' geschrieben: Box %d %d %d x %d in \"%s\"", zeichen, box.x0,
                  box.y0, box.breite(), box.hoehe(), ZIEL);
    sagen(text);
}
