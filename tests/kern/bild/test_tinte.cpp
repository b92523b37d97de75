// The ink's label map: tiles made only where labels are set, values read
// back across tile borders, and a page with little ink that needs no
// per-pixel memory beyond the page.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "bild.h"
#include "tinte.h"

namespace {

TEST(Markenfeld, WerteUeberKachelgrenzenUndLeereKacheln)
{
    // 70 x 40: tiles of 32, the last column and row of tiles partial
    Markenfeld m;
    m.anlegen(70, 40);
    EXPECT_EQ(m.kacheln(), 0u);
    m.setzen(5, 5, 0); // a 0 on a missing tile makes none
    EXPECT_EQ(m.kacheln(), 0u);
    struct Fall {
        int x, y, wert;
    } faelle[] = {{0, 0, 1}, {31, 31, 2}, {32, 31, 3}, {31, 32, 4}, {69, 39, 1 << 20}, {64, 0, 6}};
    for (auto f : faelle)
        m.setzen(f.x, f.y, f.wert);
    EXPECT_EQ(m.kacheln(), 5u); // (0,0) and (31,31) share the first tile
    for (auto f : faelle)
        EXPECT_EQ(m.bei(f.x, f.y), f.wert) << f.x << "," << f.y;
    EXPECT_EQ(m.bei(1, 0), 0);
    EXPECT_EQ(m.bei(33, 33), 0);
    EXPECT_EQ(m.bei(68, 39), 0);
    m.anlegen(70, 40); // made anew: all 0 again
    EXPECT_EQ(m.kacheln(), 0u);
    EXPECT_EQ(m.bei(31, 31), 0);
}

TEST(Markenfeld, LaufGleichEinzelnGesetzt)
{
    // runs of one pixel, within a tile, ending and starting at tile borders,
    // across several tiles, to the partial last tile, a 0 over missing and
    // over made tiles, one run over another
    struct Fall {
        int y, xa, xe, wert;
    } faelle[] = {{0, 0, 0, 7},  {3, 5, 20, 2},  {31, 0, 31, 3}, {32, 32, 63, 4}, {33, 30, 33, 5}, {39, 1, 99, 6},
                  {10, 40, 90, 0}, {3, 10, 12, 0}, {3, 15, 70, 8}, {20, 99, 99, 9}, {21, 64, 95, 0}};
    Markenfeld lauf, einzeln;
    lauf.anlegen(100, 40);
    einzeln.anlegen(100, 40);
    for (auto f : faelle) {
        lauf.setzen_lauf(f.y, f.xa, f.xe, f.wert);
        for (int x = f.xa; x <= f.xe; ++x)
            einzeln.setzen(x, f.y, f.wert);
        ASSERT_EQ(lauf.kacheln(), einzeln.kacheln()) << f.y << ": " << f.xa << ".." << f.xe;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(lauf.bei(x, y), einzeln.bei(x, y)) << x << "," << y << " nach " << f.xa << ".." << f.xe;
    }
}

// A row read a tile at a time holds what bei says pixel by pixel: spans
// within a tile, over tile borders and missing tiles, empty ones; through
// the ink's region, also reaching beyond it on every side.
TEST(Markenfeld, ZeileWieBei)
{
    Tinte t;
    t.bereich = Kasten{10, 20, 110, 90}; // 100 x 70
    t.marke.anlegen(100, 70);
    for (int y = 0; y < 70; y += 3)
        for (int x = (y * 7) % 11; x < 100; x += 5)
            if ((x / 32 + y / 32) % 3 != 1) // some tiles stay missing
                t.marke.setzen(x, y, 1 + x + 100 * y);
    const struct {
        int xa, xe;
    } spannen[] = {{0, 100}, {0, 0}, {5, 6}, {31, 33}, {30, 97}, {64, 96}, {99, 100}};
    std::vector<int> zeile(200, -1);
    for (int y = 0; y < 70; ++y)
        for (auto s : spannen) {
            t.marke.zeile(y, s.xa, s.xe, zeile.data());
            for (int x = s.xa; x < s.xe; ++x)
                ASSERT_EQ(zeile[static_cast<size_t>(x - s.xa)], t.marke.bei(x, y)) << x << "," << y;
        }
    for (int y = 15; y < 95; ++y)
        for (auto s : {Kasten{0, 0, 130, 1}, Kasten{40, 0, 45, 1}, Kasten{105, 0, 120, 1}, Kasten{-5, 0, 12, 1}}) {
            t.marken_der_zeile(y, s.x0, s.x1, zeile.data());
            for (int x = s.x0; x < s.x1; ++x)
                ASSERT_EQ(zeile[static_cast<size_t>(x - s.x0)], t.marke_bei(x, y)) << x << "," << y;
        }
}

TEST(Markenfeld, VieleKachelnUeberAlleBloecke)
{
    // 2048 x 2048: 4096 tiles, cut from blocks of growing size (the last
    // ones of several megabytes); a label in every tile, set in a scattered
    // order, and each tile's other pixels still 0
    Markenfeld m;
    m.anlegen(2048, 2048);
    const int n = 64 * 64;
    for (int i = 0; i < n; ++i) {
        const int k = (i * 1237) % n; // 1237 and 4096 share no factor: every tile once
        m.setzen((k % 64) * 32 + k % 32, (k / 64) * 32 + 31 - k % 32, k + 1);
    }
    EXPECT_EQ(m.kacheln(), static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int x0 = (k % 64) * 32, y0 = (k / 64) * 32;
        ASSERT_EQ(m.bei(x0 + k % 32, y0 + 31 - k % 32), k + 1) << k;
        const int *kachel = m.kachel(k % 64, k / 64);
        int andere = 0;
        for (int i = 0; i < 32 * 32; ++i)
            andere += kachel[i] != 0;
        ASSERT_EQ(andere, 1) << k;
    }
}

TEST(Tinte, GruppenUeberHelleVerbindungen)
{
    // two black squares in a row, joined (or not) by a line lighter than
    // the ink threshold but darker than the grouping threshold; the squares
    // stand on both sides of column 64, so the line crosses it
    struct Fall {
        const char *name;
        int luecke; // a white pixel in the line at this column (-1: none)
        bool linie;
        bool schraeg; // the line steps down a row halfway (diagonal neighbours)
        bool gleich;  // one group
    } faelle[] = {
        {"hell verbunden", -1, true, false, true},
        {"ohne Linie", -1, false, false, false},
        {"Linie mit Luecke", 63, true, false, false},
        {"schraeg verbunden", -1, true, true, true},
    };
    for (const Fall &f : faelle) {
        Bild b;
        b.anlegen(160, 40);
        std::memset(b.daten.get(), 255, b.groesse());
        for (int y = 10; y < 16; ++y)
            for (int x = 0; x < 6; ++x) {
                b.putpixel(40 + x, y, 0);
                b.putpixel(90 + x, y, 0);
            }
        b.putpixel(150, 30, 254); // the lightest grey, so the thresholds stay put
        Tinte t;
        tinte_finden(b, Kasten{0, 0, 160, 40}, t);
        const int s = t.schwelle, hell = s + (255 - s) / 4;
        ASSERT_LT(s + 2, hell);
        if (f.linie)
            for (int x = 46; x < 90; ++x)
                if (x != f.luecke)
                    b.putpixel(x, f.schraeg && x >= 68 ? 13 : 12, (s + hell) / 2);
        tinte_finden(b, Kasten{0, 0, 160, 40}, t);
        ASSERT_EQ(t.schwelle, s) << f.name;
        ASSERT_EQ(t.komponenten.size(), 2u) << f.name; // the line is no ink
        EXPECT_GE(t.komponenten[0].verbund, 0) << f.name;
        EXPECT_EQ(t.komponenten[0].verbund == t.komponenten[1].verbund, f.gleich) << f.name;
    }
}

// The labels equal a plain fill's pixel for pixel: each unlabelled ink
// pixel in raster order starts a component of the 8-connected ink around
// it. Random strokes across the runs of 32 pixels the labelling takes at
// once, a region off the page's corner, uneven light.
TEST(Tinte, MarkenWieEinfacheFuellung)
{
    constexpr int B = 150, H = 70;
    struct Fall {
        const char *name;
        Kasten bereich;
        bool ungleich; // paper from white on the left to grey 135 on the right
    } faelle[] = {
        {"ganze Seite", Kasten{0, 0, B, H}, false},
        {"Bereich", Kasten{7, 3, 141, 66}, false},
        {"ungleiches Licht", Kasten{0, 0, B, H}, true},
    };
    for (const Fall &f : faelle) {
        Bild b;
        b.anlegen(B, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < B; ++x)
                b.putpixel(x, y, f.ungleich ? 255 - x * 120 / B : 255);
        std::mt19937 zufall(17);
        // strokes, and as many specks of one pixel
        for (int n = 0; n < 240; ++n) {
            const int x0 = static_cast<int>(zufall() % B), y = static_cast<int>(zufall() % H);
            const int lang = n % 2 ? 1 : 1 + static_cast<int>(zufall() % 30), grau = static_cast<int>(zufall() % 100);
            for (int x = x0; x < std::min(B, x0 + lang); ++x)
                b.putpixel(x, y, grau);
        }
        Tinte t;
        tinte_finden(b, f.bereich, t);
        ASSERT_EQ(t.licht.leer(), !f.ungleich) << f.name;

        const Kasten &k = f.bereich;
        auto tinte = [&](int x, int y) { return b.getpixel(x, y) < t.schwelle_bei(x, y); };
        std::vector<int> marke(static_cast<size_t>(B) * H, 0);
        std::vector<int> pixel;
        for (int y = k.y0; y < k.y1; ++y)
            for (int x = k.x0; x < k.x1; ++x) {
                if (!tinte(x, y) || marke[static_cast<size_t>(y) * B + x] != 0)
                    continue;
                pixel.push_back(0);
                const int nummer = static_cast<int>(pixel.size());
                std::vector<std::pair<int, int>> stapel{{x, y}};
                marke[static_cast<size_t>(y) * B + x] = nummer;
                while (!stapel.empty()) {
                    const auto [px, py] = stapel.back();
                    stapel.pop_back();
                    ++pixel.back();
                    for (int ny = py - 1; ny <= py + 1; ++ny)
                        for (int nx = px - 1; nx <= px + 1; ++nx)
                            if (nx >= k.x0 && nx < k.x1 && ny >= k.y0 && ny < k.y1 &&
                                marke[static_cast<size_t>(ny) * B + nx] == 0 && tinte(nx, ny)) {
                                marke[static_cast<size_t>(ny) * B + nx] = nummer;
                                stapel.push_back({nx, ny});
                            }
                }
            }
        ASSERT_GT(pixel.size(), 20u) << f.name;
        ASSERT_EQ(t.komponenten.size(), pixel.size()) << f.name;
        for (size_t i = 0; i < pixel.size(); ++i)
            EXPECT_EQ(t.komponenten[i].pixel, pixel[i]) << f.name << ", component " << i;
        int anders = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < B; ++x)
                anders += t.marke_bei(x, y) != marke[static_cast<size_t>(y) * B + x];
        EXPECT_EQ(anders, 0) << f.name;
    }
}

TEST(Tinte, WenigTinteBrauchtWenigKacheln)
{
    // a white 2000 x 3000 page with two dots in far corners
    Bild b;
    b.anlegen(2000, 3000);
    std::memset(b.daten.get(), 255, b.groesse());
    for (int y = 10; y < 13; ++y)
        for (int x = 10; x < 13; ++x) {
            b.putpixel(x, y, 0);
            b.putpixel(1990 + x - 10, 2990 + y - 10, 0);
        }
    Tinte t;
    tinte_finden(b, Kasten{0, 0, 2000, 3000}, t);
    ASSERT_EQ(t.komponenten.size(), 2u);
    EXPECT_EQ(t.marke.kacheln(), 2u);
    EXPECT_EQ(t.marke_bei(11, 11), 1);
    EXPECT_EQ(t.marke_bei(1991, 2991), 2);
    EXPECT_EQ(t.marke_bei(500, 500), 0);
    EXPECT_EQ(t.komponenten[1].kasten.x0, 1990);
    EXPECT_EQ(t.komponenten[1].pixel, 9);

    // all white: no tile at all
    std::memset(b.daten.get(), 255, b.groesse());
    tinte_finden(b, Kasten{0, 0, 2000, 3000}, t);
    EXPECT_TRUE(t.komponenten.empty());
    EXPECT_EQ(t.marke.kacheln(), 0u);
}

} // namespace
