// Input preparation: thresholds, border test, flood fill isolation, the
// raster sizes of enlargement and padding, area averaging, the grey-to-input
// mapping, and the failed seed search that must not be used.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "eingabe.h"
#include "proben.h"
#include "erkennung_hilfe.h"
#include "testnetz.h"

using namespace hilfe;

namespace {

// An image of breite x hoehe whose pixel (x, y) is grau(x, y).
Bild gemalt(int breite, int hoehe, int (*grau)(int x, int y))
{
    Bild b;
    b.anlegen(breite, hoehe);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            b.putpixel(x, y, grau(x, y));
    return b;
}

class Eingabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        parameter_zuruecksetzen();
        seite(60, 60);
    }
    // input value of raster pixel (i, j)
    static double x_an(int i, int j) { return X[j * NBR + i]; }
};

TEST_F(Eingabe, SchwellenAusMinimumUndMaximum)
{
    struct Fall {
        const char *name;
        int a, b; // two grey values drawn into the region (255: none)
        int schwarz, weiss;
    } faelle[] = {
        {"alles weiss", 255, 255, 127, 107},  // 127 + (-255 * 20) / 255
        {"einheitlich 40", 40, 40, 41, 41},    // 41 + 2 * 20 / 255
        {"0 und 200", 0, 200, 100, 115},       // 100 + 200 * 20 / 255
        {"0 und 254", 0, 254, 127, 146},
    };
    for (auto &f : faelle) {
        seite(60, 60);
        bild.setpixel(3, 3, f.a);
        bild.setpixel(5, 5, f.b);
        bild.setpixel(50, 50, 7); // outside the 28 x 28 box
        schwelle_weiss_setzen(kasten(0, 0, 28, 28), 16);
        EXPECT_EQ(schwelle_schwarz, f.schwarz) << f.name;
        EXPECT_EQ(schwelle_weiss, f.weiss) << f.name;
    }
    // a 10 x 10 box widened to 30 reaches 10 columns left and up
    seite(60, 60);
    bild.setpixel(10, 10, 0);
    bild.setpixel(19, 19, 100);
    schwelle_weiss_setzen(kasten(20, 20, 10, 10), 30);
    EXPECT_EQ(schwelle_schwarz, 50);
    // a box wholly beyond the page: empty region
    schwelle_weiss_setzen(kasten(500, 500, 10, 10), 16);
    EXPECT_EQ(schwelle_schwarz, 127);
    EXPECT_EQ(schwelle_weiss, 107);
}

TEST_F(Eingabe, RandtestBitsJeSeite)
{
    const Kasten k = kasten(10, 10, 20, 20); // columns and rows 10 .. 29
    struct Fall {
        int x, y, erwartet;
    } faelle[] = {
        {20, 20, 15}, {10, 20, 15 & ~4}, {29, 20, 15 & ~8}, {20, 10, 15 & ~1}, {20, 29, 15 & ~2},
        {10, 10, 15 & ~4 & ~1}, {9, 20, 15}, {30, 30, 15},
    };
    for (auto f : faelle) {
        seite(60, 60);
        bild.setpixel(f.x, f.y, 0);
        schwelle_weiss = 0; // computed by the test itself
        EXPECT_EQ(rand_weisstest(bild, k), f.erwartet) << f.x << "," << f.y;
    }
}

TEST_F(Eingabe, VergroessernInterpoliert)
{
    Bild b;
    b.anlegen(2, 2);
    b.putpixel(0, 0, 0);
    b.putpixel(1, 0, 100);
    b.putpixel(0, 1, 200);
    b.putpixel(1, 1, 255);
    vergroessern_mit_interpolation(b);
    ASSERT_EQ(b.breite, 3);
    ASSERT_EQ(b.hoehe, 3);
    EXPECT_EQ(b.nx, 3);
    int erwartet[3][3] = {{0, 50, 100}, {100, 138, 177}, {200, 227, 255}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.getpixel(x, y), erwartet[y][x]) << x << "," << y;
}

TEST_F(Eingabe, EinPixelBreitWirdGepolstertStattBeendet)
{
    Bild b;
    b.anlegen(1, 3);
    for (int y = 0; y < 3; ++y)
        b.putpixel(0, y, 0);
    testing::internal::CaptureStderr();
    vergroessern_mit_interpolation(b);
    std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fehler, "Error: vergroessern_mit_interpolation()\n");
    ASSERT_EQ(b.breite, 3); // padded to 2, then doubled
    ASSERT_EQ(b.hoehe, 5);
    EXPECT_EQ(b.getpixel(0, 0), 0);
    EXPECT_EQ(b.getpixel(1, 0), 127);
    EXPECT_EQ(b.getpixel(2, 0), 255);

    // and the whole chain goes on to a 28 x 28 raster
    Bild teil, raster;
    teil.anlegen(1, 10);
    for (int y = 0; y < 10; ++y)
        teil.putpixel(0, y, 0);
    testing::internal::CaptureStderr();
    umrechnung_nxm_nach_NBRxNHO_randweiss(teil, raster);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(raster.breite, 28);
    EXPECT_EQ(raster.hoehe, 28);
}

TEST_F(Eingabe, Ausschnitt28x28OhneSkalierung)
{
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            bild.setpixel(x, y, (x * 7 + y * 3) % 256);
    Bild raster;
    nach_NBRxNHO_umwandeln(kasten(5, 9, 28, 28), bild, raster, 0);
    ASSERT_EQ(raster.breite, 28);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            ASSERT_EQ(raster.getpixel(x, y), bild.getpixel(5 + x, 9 + y));
}

TEST_F(Eingabe, SchmalerAusschnittWirdMittigGepolstert)
{
    // 20 x 40 black: enlarged once to 39 x 79, 20 white columns each side
    Bild teil, raster;
    teil.anlegen(20, 40);
    std::memset(teil.daten.get(), 0, teil.groesse());
    umrechnung_nxm_nach_NBRxNHO_randweiss(teil, raster);
    EXPECT_EQ(teil.breite, 39);
    EXPECT_EQ(teil.hoehe, 79);
    // raster column i averages square columns [i * 79 / 28, (i + 1) * 79 / 28)
    struct Fall {
        int spalte, grau;
    } faelle[] = {{0, 255}, {6, 255}, {7, 85}, {8, 0}, {20, 0}, {21, 255}, {27, 255}};
    for (auto f : faelle)
        for (int j = 0; j < 28; ++j)
            ASSERT_EQ(raster.getpixel(f.spalte, j), f.grau) << "Spalte " << f.spalte << " Zeile " << j;
}

TEST_F(Eingabe, FastQuadratischOhnePolster)
{
    Bild teil, raster;
    teil.anlegen(30, 32);
    std::memset(teil.daten.get(), 0, teil.groesse());
    umrechnung_nxm_nach_NBRxNHO_randweiss(teil, raster);
    for (int j = 0; j < 28; ++j)
        for (int i = 0; i < 28; ++i)
            ASSERT_EQ(raster.getpixel(i, j), 0) << i << "," << j;
}

// The averaging as plain loops: the padded square built pixel by pixel and
// every cell summed in 64 bits.
void mitteln_schlicht(Bild &quelle, Bild &ziel)
{
    while (quelle.breite < NBR || quelle.hoehe < NHO)
        vergroessern_mit_interpolation(quelle);
    const int w = quelle.breite, h = quelle.hoehe;
    const bool quadratisch = std::fabs(1.0 - static_cast<double>(h) / w) < 0.1;
    const int sb = quadratisch ? w : std::max(w, h), sh = quadratisch ? h : std::max(w, h);
    const int links = quadratisch || h <= w ? 0 : (h - w) / 2, oben = quadratisch || w <= h ? 0 : (w - h) / 2;
    auto grau = [&](int x, int y) {
        x -= links;
        y -= oben;
        return x >= 0 && y >= 0 && x < w && y < h ? quelle.getpixel(x, y) : 255;
    };
    ziel.anlegen(NBR, NHO);
    for (int j = 0; j < NHO; ++j)
        for (int i = 0; i < NBR; ++i) {
            long long summe = 0, anzahl = 0;
            for (long long y = j * static_cast<long long>(sh) / NHO; y < (j + 1) * static_cast<long long>(sh) / NHO; ++y)
                for (long long x = i * static_cast<long long>(sb) / NBR; x < (i + 1) * static_cast<long long>(sb) / NBR; ++x) {
                    summe += grau(static_cast<int>(x), static_cast<int>(y));
                    ++anzahl;
                }
            ziel.putpixel(i, j, static_cast<int>(summe / anzahl));
        }
}

TEST_F(Eingabe, MittelungGleichDenSchlichtenSchleifen)
{
    // shapes that enlarge, pad wide and tall, lie within 10 % of square or
    // average cells of one, of many and of thousands of pixels, bands of
    // rows too high for 16-bit column sums
    struct Fall {
        int breite, hoehe;
    } faelle[] = {{28, 28}, {2, 2}, {5, 40}, {40, 5}, {29, 57}, {57, 29}, {30, 32}, {100, 31}, {31, 100}, {127, 90}, {333, 71}, {1999, 1501}, {40, 7400}, {3000, 4000}};
    for (auto f : faelle) {
        Bild a, b, ra, rb;
        a.anlegen(f.breite, f.hoehe);
        b.anlegen(f.breite, f.hoehe);
        for (int y = 0; y < f.hoehe; ++y)
            for (int x = 0; x < f.breite; ++x) {
                const int v = (x * 37 + y * 101 + x * y) % 256;
                a.putpixel(x, y, v);
                b.putpixel(x, y, v);
            }
        umrechnung_nxm_nach_NBRxNHO_randweiss(a, ra);
        mitteln_schlicht(b, rb);
        for (int j = 0; j < NHO; ++j)
            for (int i = 0; i < NBR; ++i)
                ASSERT_EQ(ra.getpixel(i, j), rb.getpixel(i, j)) << f.breite << " x " << f.hoehe << " bei " << i << "," << j;
    }
}

TEST_F(Eingabe, GrauwertAufEingangsstufen)
{
    zusaflag = 0;
    X[784] = 1.0;
    struct Fall {
        int grau;
        double eingang;
    } faelle[] = {{0, 1.0}, {129, 1.0}, {130, 0.0}, {240, 0.0}, {241, -1.0}, {255, -1.0}};
    for (auto f : faelle) {
        seite(28, 28, f.grau);
        ASSERT_EQ(eingabe_an_neuronen(X, bild, kasten(0, 0, 28, 28), 0), 1);
        EXPECT_EQ(X[0], f.eingang) << f.grau;
        EXPECT_EQ(X[783], f.eingang) << f.grau;
    }
    EXPECT_EQ(X[784], 1.0) << "the bias input is not touched";
}

TEST_F(Eingabe, EinzelnerPixelWirdZu33x33)
{
    // the region of one dark pixel is 3 x 3 with its rim: 5, 9, 17, 33
    Bild teil;
    teil.anlegen(3, 3);
    std::memset(teil.daten.get(), 255, 9);
    teil.putpixel(1, 1, 0);
    int groessen[] = {5, 9, 17, 33};
    for (int g : groessen) {
        vergroessern_mit_interpolation(teil);
        EXPECT_EQ(teil.breite, g);
    }

    // through the whole preparation: dark centre, light corners
    bild.setpixel(30, 40, 0);
    ASSERT_EQ(eingabe_an_neuronen(X, bild, kasten(20, 20, 28, 28), 0), 1);
    EXPECT_EQ(x_an(13, 13), 1.0);
    EXPECT_EQ(x_an(14, 14), 1.0);
    EXPECT_EQ(x_an(0, 0), -1.0);
    EXPECT_EQ(x_an(27, 27), -1.0);
}

TEST_F(Eingabe, NurDieZusammenhaengendeRegionZaehlt)
{
    // a bar from which the seed grows, and a separate blob right of it
    rechteck(12, 14, 16, 40);
    rechteck(26, 14, 30, 20);
    const Kasten k = kasten(10, 12, 28, 28);
    ASSERT_EQ(eingabe_an_neuronen(X, bild, k, 0), 1);
    int dunkel = 0;
    for (int k = 0; k < 784; ++k)
        dunkel += X[k] == 1.0;
    // only the 4 x 26 bar (padded to a square) is in the raster: a narrow
    // vertical band, nowhere near the whole width
    EXPECT_GT(dunkel, 40);
    EXPECT_LT(dunkel, 200);
    for (int j = 0; j < 28; ++j) {
        EXPECT_EQ(x_an(0, j), -1.0);
        EXPECT_EQ(x_an(27, j), -1.0);
    }

    // without the region cut-out the blob is in the raster
    zusaflag = 0;
    ASSERT_EQ(eingabe_an_neuronen(X, bild, k, 0), 1);
    EXPECT_EQ(x_an(18, 4), 1.0);
}

TEST_F(Eingabe, OhneKeimBleibtXUnveraendertUndMeldetFehler)
{
    // ink in the upper half of a 40-row box only (the lower half is higher
    // than half a letter, so it alone is searched)
    rechteck(10, 5, 14, 15);
    for (int k = 0; k < 784; ++k)
        X[k] = 0.25;
    int ok = 1;
    std::string text = ausgabe([&] { ok = eingabe_an_neuronen(X, bild, kasten(0, 0, 40, 40), 0); });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(text, "Fehler in eingabe.._neu(): kein dunkler Pixel in unterm Teil gefunden\n");
    for (int k = 0; k < 784; ++k)
        ASSERT_EQ(X[k], 0.25);

    // no forward pass after a failed preparation
    netz_fest({{'a', 0.9}});
    Y[5] = 0.125;
    text = ausgabe([&] { ok = eingabe_und_propagieren(netz, X, Y, 1, bild, kasten(0, 0, 40, 40)); });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(Y[5], 0.125);

    // a box lower than twice half a letter is searched whole
    bu_hoehe = 29;
    EXPECT_EQ(eingabe_an_neuronen(X, bild, kasten(0, 0, 40, 20), 0), 1);
}

TEST_F(Eingabe, EingabeUndPropagierenOhneZusaStelltFlagZurueck)
{
    netz_fest({{'a', 0.9}});
    rechteck(0, 0, 10, 10);
    zusaflag = 1;
    ASSERT_EQ(eingabe_und_propagieren(netz, X, Y, 0, bild, kasten(0, 0, 28, 28)), 1);
    EXPECT_EQ(zusaflag, 1);
    EXPECT_NEAR(Y['a'], 0.9, 1e-12);
    // without the region cut-out the 28 x 28 box is copied as it is
    EXPECT_EQ(x_an(0, 0), 1.0);
    EXPECT_EQ(x_an(9, 9), 1.0);
    EXPECT_EQ(x_an(10, 10), -1.0);
}

TEST_F(Eingabe, FlutfuellungBleibtImFeld)
{
    // a black page: the region is cut at 64 cells left/up, 63 right/down
    seite(300, 300, 0);
    std::memset(hfeld, 0, sizeof hfeld);
    schwelle_weiss = 10;
    hfeld[64 + 128 * 64] = 1;
    zusasuche(150, 150, 64, 64);
    for (int k = 0; k < 128 * 128; ++k)
        ASSERT_EQ(hfeld[k], 1);
    // near the image corner the cells outside are 3 and the rim is 2
    seite(10, 10);
    rechteck(0, 0, 3, 3);
    std::memset(hfeld, 0, sizeof hfeld);
    hfeld[64 + 128 * 64] = 1;
    zusasuche(1, 1, 64, 64);
    EXPECT_EQ(hfeld[62 + 128 * 64], 3); // pixel (-1, 1)
    EXPECT_EQ(hfeld[63 + 128 * 63], 1); // pixel (0, 0)
    EXPECT_EQ(hfeld[66 + 128 * 64], 2); // pixel (3, 1): light rim
    EXPECT_EQ(hfeld[67 + 128 * 64], 0); // beyond the rim: not visited
}

// The doubling as it was first written: even pixels placed, the rows'
// means, then the columns' means column by column.
void vergroessern_schlicht(Bild &b)
{
    const int w = b.breite, h = b.hoehe, nw = 2 * w - 1, nh = 2 * h - 1;
    std::vector<int> p(static_cast<size_t>(nw) * nh);
    auto at = [&](int x, int y) -> int & { return p[x + static_cast<size_t>(y) * nw]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(2 * x, 2 * y) = b.getpixel(x, y);
    for (int y = 0; y < nh; y += 2)
        for (int x = 1; x < nw; x += 2)
            at(x, y) = (at(x - 1, y) + at(x + 1, y)) / 2;
    for (int x = 0; x < nw; ++x)
        for (int y = 1; y < nh; y += 2)
            at(x, y) = (at(x, y - 1) + at(x, y + 1)) / 2;
    b.anlegen(nw, nh);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
            b.putpixel(x, y, at(x, y));
}

TEST_F(Eingabe, VergroessernGleichDenSchlichtenSchleifen)
{
    struct Fall {
        int breite, hoehe;
    } faelle[] = {{2, 2}, {2, 9}, {9, 2}, {3, 3}, {13, 27}, {27, 13}, {64, 5}};
    for (auto f : faelle) {
        Bild a, b;
        a.anlegen(f.breite, f.hoehe);
        b.anlegen(f.breite, f.hoehe);
        for (int y = 0; y < f.hoehe; ++y)
            for (int x = 0; x < f.breite; ++x) {
                const int v = (x * 71 + y * 29 + x * y * 13) % 256;
                a.putpixel(x, y, v);
                b.putpixel(x, y, v);
            }
        vergroessern_mit_interpolation(a);
        vergroessern_schlicht(b);
        ASSERT_EQ(a.breite, b.breite);
        ASSERT_EQ(a.hoehe, b.hoehe);
        for (int y = 0; y < a.hoehe; ++y)
            for (int x = 0; x < a.breite; ++x)
                ASSERT_EQ(a.getpixel(x, y), b.getpixel(x, y)) << f.breite << " x " << f.hoehe << " bei " << x << "," << y;
    }
}

TEST_F(Eingabe, TeilbildWieGrauSicher)
{
    // boxes inside, across each edge, around the whole image and beside it
    seite(20, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            bild.putpixel(x, y, (x * 7 + y * 11) % 250);
    struct Fall {
        int x0, y0, b, h;
    } faelle[] = {{0, 0, 20, 15}, {3, 4, 5, 6}, {-3, 2, 8, 4}, {15, -2, 9, 7}, {-5, -5, 30, 25}, {25, 3, 4, 4}, {2, 16, 3, 3}, {0, 0, 0, 3}};
    for (auto f : faelle) {
        Bild z;
        teilbild_kopieren(f.x0, f.y0, f.b, f.h, bild, z);
        ASSERT_EQ(z.breite, f.b);
        ASSERT_EQ(z.hoehe, f.h);
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.b; ++x)
                ASSERT_EQ(z.getpixel(x, y), grau_sicher(bild, f.x0 + x, f.y0 + y)) << f.x0 << "," << f.y0 << " bei " << x << "," << y;
    }
}

// The stroke preparation as it was first written: a 128 x 128 marker field
// around the seed, its filled box found by scanning, the box's cells turned
// into grey values and cut out.
void strich_schlicht(Bild &b, int sx, int sy, Matrix &Xs)
{
    Bild marker;
    marker.anlegen(FELD, FELD);
    std::memset(marker.daten.get(), 0, FELD * FELD);
    marker.putpixel(FELD / 2, FELD / 2, 1);
    zusasuche(b, marker, sx, sy, FELD / 2, FELD / 2);
    int x0 = FELD, y0 = FELD, x1 = -1, y1 = -1;
    for (int y = 0; y < FELD; ++y)
        for (int x = 0; x < FELD; ++x)
            if (marker.getpixel(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    abbildung(marker, x0, y0, w, h, b, sx + x0 - FELD / 2, sy + y0 - FELD / 2);
    Bild raster;
    nach_NBRxNHO_umwandeln(Kasten{x0, y0, x0 + w, y0 + h}, marker, raster, 0);
    Xs = eingabevektor();
    for (int j = 0; j < NHO; ++j)
        for (int i = 0; i < NBR; ++i) {
            const int v = raster.getpixel(i, j);
            Xs[j * NBR + i] = v < g_schwelle_schwarz ? 1.0 : v > g_schwelle_weiss ? -1.0 : 0.0;
        }
}

TEST_F(Eingabe, StrichvorbereitungGleichDemFeldUm128)
{
    // regions small and larger than the field, touching the image's edges,
    // one pixel thin, in pieces, grey and anti-aliased
    struct Fall {
        const char *name;
        int breite, hoehe, sx, sy;
        int (*grau)(int x, int y);
    } faelle[] = {
        {"Punkt", 3, 3, 1, 1, [](int x, int y) { return x == 1 && y == 1 ? 0 : 255; }},
        {"Balken am Rand", 12, 30, 0, 29, [](int x, int y) { return x < 4 ? 10 : 255 - y; }},
        {"Ring", 40, 60, 19, 57, [](int x, int y) {
             const double dx = (x - 19.5) / 18.0, dy = (y - 29.5) / 28.0, r = dx * dx + dy * dy;
             return r > 0.55 && r < 0.95 ? 10 : r > 0.5 && r < 1.0 ? 160 : 255;
         }},
        {"Diagonale", 25, 25, 24, 24, [](int x, int y) { return x == y ? 0 : 250; }},
        {"zwei Stuecke", 30, 20, 3, 18, [](int x, int y) { return (x < 6 || (x > 20 && y < 5)) ? 0 : 255; }},
        {"schwarz 300", 300, 200, 150, 190, [](int, int) { return 0; }},
        {"Schachbrett", 140, 150, 10, 140, [](int x, int y) { return (x / 3 + y / 3) % 2 ? 30 : 220; }},
        {"Saat an der Ecke", 200, 200, 199, 199, [](int x, int y) { return (x + y) % 5 == 0 ? 200 : 5; }},
    };
    for (auto f : faelle) {
        Bild b = gemalt(f.breite, f.hoehe, f.grau);
        zusaflag = 1;
        ASSERT_EQ(eingabe_an_neuronen(X, b, kasten(0, 0, f.breite, f.hoehe), 0, f.sx, f.sy), 1) << f.name;
        Matrix Xs;
        strich_schlicht(b, f.sx, f.sy, Xs);
        for (int k = 0; k < NBR * NHO; ++k)
            ASSERT_EQ(X[k], Xs[k]) << f.name << " bei " << k;
    }
}

TEST_F(Eingabe, StrichausschnittWieKastenGibtDieselbeEingabe)
{
    // a blob with a white rim of one pixel is its own box; a second blob, a
    // wider rim or grey outside the region make the cut-outs differ
    struct Fall {
        const char *name;
        int breite, hoehe;
        int (*grau)(int x, int y);
        bool gleich;
    } faelle[] = {
        {"Fleck mit Rand 1", 12, 20, [](int x, int y) { return x >= 1 && x < 11 && y >= 1 && y < 19 ? 0 : 255; }, true},
        {"Fleck mit Rand 2", 14, 22, [](int x, int y) { return x >= 2 && x < 12 && y >= 2 && y < 20 ? 0 : 255; }, false},
        {"Fleck am Rand", 10, 20, [](int, int) { return 0; }, false},
        {"zwei Flecke", 20, 20, [](int x, int y) { return y >= 1 && y < 19 && (x == 2 || x == 15) ? 0 : 255; }, false},
        {"L auf Weiss", 12, 20, [](int x, int y) { return x >= 1 && x < 11 && y >= 1 && y < 19 && (x < 3 || y >= 17) ? 0 : 255; }, true},
        {"L auf Grau", 12, 20, [](int x, int y) { return x >= 1 && x < 11 && y >= 1 && y < 19 && (x < 3 || y >= 17) ? 0 : 254; }, false},
    };
    for (auto f : faelle) {
        Bild b = gemalt(f.breite, f.hoehe, f.grau);
        zusaflag = 1;
        bool wie_kasten = !f.gleich;
        ASSERT_EQ(eingabe_an_neuronen(X, b, kasten(0, 0, f.breite, f.hoehe), 0, -1, -1, &wie_kasten), 1) << f.name;
        EXPECT_EQ(wie_kasten, f.gleich) << f.name;
        if (!wie_kasten)
            continue;
        Matrix Xs = X;
        zusaflag = 0;
        ASSERT_EQ(eingabe_an_neuronen(X, b, kasten(0, 0, f.breite, f.hoehe), 0), 1);
        for (int k = 0; k < NBR * NHO; ++k)
            ASSERT_EQ(X[k], Xs[k]) << f.name << " bei " << k;
    }
}

TEST_F(Eingabe, TextausgabeDerDebugDrucker)
{
    seite(4, 2);
    bild.setpixel(1, 0, 7);
    std::string text = ausgabe([&] { test_bild_als_text(bild, 0, 0, 3, 2); });
    EXPECT_EQ(text, " 255   7 255\n 255 255 255\n");
    Bild marker;
    marker.anlegen(2, 1);
    marker.putpixel(0, 0, 255);
    marker.putpixel(1, 0, 9);
    text = ausgabe([&] { test_bilder_als_text(bild, 0, 0, marker, 0, 0, 2, 1); });
    EXPECT_EQ(text, "255 7    25  0\n");
}

} // namespace
