// Random pages, views and boxes through every recognition entry: nothing
// may read or write outside the image or a buffer (checked by the
// sanitizer build), and the input stays in {-1, 0, 1}.
#include <random>

#include "abschnitt.h"
#include "eingabe.h"
#include "erkennung_hilfe.h"
#include "handler.h"
#include "sicht.h"
#include "proben.h"
#include "wort.h"
#include "zeichen.h"
#include "testnetz.h"

using namespace hilfe;

namespace {

// Each of 350 rounds resets the parameters, builds a page in one of seven sizes with up to eight
// random rectangles, then sends views and boxes through every entry; these may be negative, empty
// or wholly off the page.
TEST(ErkennungZufall, BeliebigeAnsichtenUndBilder)
{
    // A fixed seed draws the same sequence on every run, so a round number reported by a failure
    // repeats.
    std::mt19937 zufall(4711);
    // Draws an integer uniformly from the closed range [a, b].
    auto z = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    netz_fest({{'a', 0.9}, {'.', 0.95}, {127, 0.9}});
    const int groessen[][2] = {{0, 0}, {1, 1}, {1, 7}, {7, 1}, {2, 2}, {40, 30}, {90, 70}};
    for (int runde = 0; runde < 350; ++runde) {
        parameter_zuruecksetzen();
        g_modus = z(0, 1);
        zusaflag = z(0, 3) != 0;
        // On average one round in five sets letter metrics at, near or below zero.
        if (z(0, 4) == 0) { // odd letter metrics
            bu_hoehe = z(-3, 3);
            bu_unterlaenge = z(-5, 40);
            bu_oberlaenge = z(-5, 40);
            bu_minbreite = z(-2, 9);
            bu_maxabstand = z(-2, 9);
        }
        // runde % 7 cycles through all seven sizes in turn, including the 0 x 0 page and one-pixel
        // strips.
        const auto &g = groessen[runde % 7];
        seite(g[0], g[1]);
        // A page of width 0 gets no rectangles, since z(0, g[0] - 1) would then have no valid
        // range.
        for (int k = z(0, 8); k > 0 && g[0] > 0; --k) {
            int x0 = z(0, g[0] - 1), y0 = z(0, g[1] - 1);
            // Both ends are clipped to the page size, and the shade is drawn from 0 to 200.
            rechteck(x0, y0, std::min(g[0], x0 + z(1, 15)), std::min(g[1], y0 + z(1, 25)), z(0, 200));
        }
        // A new view is drawn before each menu scan, so no scan inherits the view another one
        // narrowed.
        auto ansicht = [&] {
            shiftx = z(-20, 100);
            shifty = z(-20, 100);
            bild.nx = z(-2, 80);
            bild.ny = z(-2, 80);
        };
        ausgabe([&] {
            ansicht();
            m_zeichenscannen(0);
            ansicht();
            m_wortscannen(0);
            ansicht();
            m_abschnittscannen(0);
            ansicht();
            schwelle_weiss = z(0, 255);
            Kasten box;
            zeichen_erkennung_von_mitte(X, z(-10, 100), z(-10, 100), z(0, 2), box);
            zeichenscannen(netz, z(-10, 100), z(-10, 100), z(1, 60), z(1, 60));
            ijerkennung(z(0, 40), z(-10, 100), z(-10, 100), z(-10, 50), z(-10, 50), z(-10, 100), z(0, 255), box);
            // The range reaches 256, one past the largest pixel value.
            schwelle_schwarz = z(0, 256);
            satzzeichen_erkennung(netz, z(0, 40), z(-10, 100), z(-10, 100), z(-10, 100), z(-10, 100));
            char wort[WORT_MAX + 1];
            wortscannen(netz, z(0, 40), wort, z(-10, 90), z(-10, 90), z(-5, 90), z(-5, 90), z(0, 255));
            int x = z(-10, 100), y = z(-10, 100), b = z(-5, 90), h = z(-5, 90);
            naechstes_zeichen_eingrenzen(x, y, b, h, 0);
            x = z(-10, 100), y = z(-10, 100), b = z(-5, 90), h = z(-5, 90);
            bereich_eingrenzen(x, y, b, h);
            buchstabenhoehe_aus_zeile_ermitteln(z(-10, 100), z(-10, 100), z(-10, 100), z(-10, 100));
            int dx = z(-10, 100), dy = z(-10, 100);
            naechster_dunkler_pixel_suchen(dx, dy, z(0, 300));
            rand_weisstest(bild, kasten(z(-20, 100), z(-20, 100), z(-2, 80), z(-2, 80)));
        });
        // After all calls the 784 network inputs must each still be -1, 0 or 1.
        for (int k = 0; k < 784; ++k)
            ASSERT_TRUE(X[k] == 1.0 || X[k] == 0.0 || X[k] == -1.0) << runde;
    }
}

} // namespace
