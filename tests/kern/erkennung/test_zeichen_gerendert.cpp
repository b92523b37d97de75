// i, j, l and punctuation as a real font draws them: one rendered line
// "n i j l . , -" of DejaVu Sans; the line zone runs from the highest ink
// (the top of l) to the base line under the n.
#include "befehl.h"
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "abschnitt.h"
#include "erkennung_hilfe.h"
#include "proben.h"
#include "zeichen.h"
#include "testnetz.h"

using namespace hilfe;

namespace {

class Gerendert : public ::testing::Test {
protected:
    static bool bereit;
    static std::string dir;
    struct Lauf {
        int von, bis; // inked columns [von, bis)
    };
    std::vector<Lauf> laeufe;
    int oben = 0, basis = 0;

    static void SetUpTestSuite()
    {
        char vorlage[] = "/tmp/zeichen_gerendert_XXXXXX";
        if (!mkdtemp(vorlage))
            return;
        dir = vorlage;
        bereit = befehl_ausfuehren({"convert", "-background", "white", "-fill", "black", "-font", "DejaVu-Sans",
                                    "-pointsize", "50", "label:n i j l . , -", "-bordercolor", "white", "-border",
                                    "10", "-depth", "8", "ppm:" + dir + "/zeile.ppm"},
                                   true) == 0;
    }
    static void TearDownTestSuite()
    {
        if (!dir.empty())
            ordner_entfernen(dir);
    }
    void SetUp() override
    {
        parameter_zuruecksetzen();
        ASSERT_TRUE(bereit);
        ASSERT_EQ(ppm_lesen((dir + "/zeile.ppm").c_str(), bild), 1);
        schwelle_schwarz = 128;
        for (int x = 0; x < bild.breite;) {
            if (!hatspalte_dunkle_punkte(x, 0, bild.hoehe)) {
                ++x;
                continue;
            }
            int von = x;
            while (x < bild.breite && hatspalte_dunkle_punkte(x, 0, bild.hoehe))
                ++x;
            laeufe.push_back({von, x});
        }
        ASSERT_EQ(laeufe.size(), 7u);
        oben = 0;
        while (!hatzeile_dunkle_punkte(oben, 0, bild.breite))
            ++oben;
        basis = bild.hoehe;
        while (!hatzeile_dunkle_punkte(basis - 1, laeufe[0].von, laeufe[0].bis))
            --basis;
    }
    int hoehe() const { return basis - oben; }
};
bool Gerendert::bereit = false;
std::string Gerendert::dir;

TEST_F(Gerendert, IJLNachGeometrie)
{
    const char erwartet[] = {'i', 'j', 'l'};
    for (int k = 0; k < 3; ++k) {
        // the first column with ink in the line zone (the hook of the j
        // lies below it) and its lowest dark pixel there
        const Lauf &l = laeufe[1 + k];
        int x0 = l.von, unten = -1;
        for (; x0 < l.bis && unten < 0; ++x0)
            unten = dunkler_pixel_in_linie(bild, x0, basis, oben, 128);
        ASSERT_GE(unten, 0);
        Kasten box;
        int r = ijerkennung(hoehe(), x0 - 1, unten, laeufe[k].bis, oben, basis, 128, box);
        EXPECT_EQ(r, erwartet[k]) << "Lauf " << k + 1;
        EXPECT_EQ(box.y0, oben);
        if (r == 'j') {
            EXPECT_GT(box.hoehe(), hoehe() + 2) << "the box reaches down the descender";
        } else {
            EXPECT_EQ(box.hoehe(), hoehe());
        }
    }
}

TEST_F(Gerendert, SatzzeichenNachGeometrie)
{
    struct Fall {
        int lauf, ergebnis;
    } faelle[] = {{4, '.'}, {5, ','}, {6, '-'}, {1, 0}, {0, 0}};
    for (auto f : faelle) {
        std::string text;
        int r = -1;
        text = ausgabe([&] { r = satzzeichen_erkennung(netz, hoehe(), laeufe[f.lauf].von, oben, laeufe[f.lauf].bis, basis); });
        EXPECT_EQ(r, f.ergebnis) << "Lauf " << f.lauf << "\n" << text;
        if (f.lauf == 1) {
            EXPECT_TRUE(enthaelt(text, "vermutlich i oder j oder umlaut\n")) << text;
        }
    }
}

} // namespace
