// The page reader: the sample page of beispiele/ read exactly with the sample
// network alone, two rows of the rendered test set at 99 % or better after
// first learning, and its parts on small drawn pages: lines with dots above
// them, a turned base line, specks, lines that touch, the letters' slant
// and where learned characters stand, word gaps and rejects, the choice
// between networks that match alike; its progress
// reports and its stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "beobachter.h"
#include "bild.h"
#include "erkennung_hilfe.h"
#include "eingabe.h"
#include "kontext.h"
#include "lerndatei.h"
#include "netz.h"
#include "netzwahl.h"
#include "parameter.h"
#include "seitenleser.h"
#include "testsatz.h"
#include "tinte.h"
#include "training.h"
#include "trennen.h"
#include "zeichenbild.h"
#include "zeilen.h"
#include "testnetz.h"

namespace {

const char *const TEXT = "Zwoelf Boxer kaempfen im Wind.\n"
                         "Der Fuchs liest sieben Buecher.\n"
                         "Viktor malt heute gut.";

std::string beispiele()
{
    return std::string(std::getenv("GLYFANT_QUELLE")) + "/beispiele";
}

using hilfe::Zeichnung;
using hilfe::erstes_anlernen_aus;

// The sample page with the sample network and the start values; block gets
// the text block's box noted in the learn file.
void beispielseite_laden(Kasten &block)
{
    ASSERT_EQ(chdir(beispiele().c_str()), 0);
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    testing::internal::CaptureStdout();
    neuronen_init(netz, "NeuronalesNetzSpektr.dat");
    bild_einlesen("seite.png");
    testing::internal::GetCapturedStdout();
    ASSERT_GT(bild.breite, 0);
    const std::string lern = testsatz::datei_inhalt("lerndaten.txt");
    int b, h;
    const size_t p = lern.find("; Textblock: ");
    ASSERT_NE(p, std::string::npos);
    ASSERT_EQ(std::sscanf(lern.c_str() + p, "; Textblock: x=%d y=%d breite=%d hoehe=%d", &block.x0, &block.y0, &b, &h),
              4);
    block.x1 = block.x0 + b;
    block.y1 = block.y0 + h;
}

} // namespace

TEST(Seitenleser, BeispielseiteMitDemBeispielnetz)
{
    Kasten k;
    ASSERT_NO_FATAL_FAILURE(beispielseite_laden(k));
    EXPECT_EQ(seitenleser_text(netz, bild, &k), TEXT);

    // the whole page: the block's three lines among the rest, in order
    const std::string ganz = seitenleser_text(netz, bild);
    size_t stelle = 0;
    std::istringstream zeilen(TEXT);
    for (std::string zeile; std::getline(zeilen, zeile);) {
        stelle = ganz.find(zeile, stelle);
        EXPECT_NE(stelle, std::string::npos) << zeile << "\n" << ganz;
    }
}

// Two rows of the test set, a sans at 10 pt and a serif at 12 pt: after first
// learning from the training page the text page reads at 99 % or better.
TEST(Seitenleser, TestsatzNachErstemLernen)
{
    const std::string verz = testsatz::verzeichnis();
    for (const testsatz::Seite &s : testsatz::liste(verz)) {
        if (s.name != "dejavu-sans-10" && s.name != "liberation-serif-12")
            continue;
        testsatz::parameter_grundwerte();
        Netz netz;
        ASSERT_TRUE(testsatz::anlernen(netz, verz, s, 0)) << s.name;
        const std::string text = testsatz::seitenleser_lesen(netz, s.textseite);
        const std::string wahr = testsatz::datei_inhalt(verz + "/" + s.wahrheit);
        EXPECT_GE(testsatz::genauigkeit(text, wahr), 0.99) << s.name << "\n" << text;
        // lines stay lines
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(wahr.begin(), wahr.end(), '\n') - 1);
    }
}

// Dots over a line of small letters without ascenders belong to that line;
// the base line follows a slightly turned line; specks are no ink of a line.
TEST(Seitenleser, ZeilenMitPunktenUndSchraegerGrundlinie)
{
    testsatz::parameter_grundwerte();
    Zeichnung z(400, 200);
    // line 1: stems of x-height 20 with dots 6 rows above (i i i i)
    for (int i = 0; i < 8; ++i) {
        z.block(20 + 40 * i, 40, 6, 20);
        z.block(20 + 40 * i, 28, 6, 6);
    }
    // line 2: blocks falling by one pixel every 40 columns (about 1.4 degrees)
    for (int i = 0; i < 8; ++i)
        z.block(20 + 40 * i, 110 + i, 20, 24);
    // specks between the lines
    z.block(200, 85, 1, 1);
    z.block(100, 90, 1, 1);
    Tinte t;
    tinte_finden(z.b, Kasten{0, 0, 400, 200}, t);
    const std::vector<Zeile> zeilen = zeilen_finden(t);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].komponenten.size(), 16u); // stems and their dots
    EXPECT_LE(zeilen[0].oben, 28);
    EXPECT_NEAR(zeilen[0].grundlinie(200), 60.0, 0.5);
    EXPECT_NEAR(zeilen[1].grund_b, 1.0 / 40.0, 0.002);
    EXPECT_NEAR(zeilen[1].grundlinie(20 + 40 * 5 + 10), 134.0 + 5, 0.7);
    EXPECT_EQ(zeilen[1].komponenten.size(), 8u);
}

// A descender of one line touching an ascender of the next (tight lines)
// is cut between them: each line gets its own piece, nothing of the other.
TEST(Seitenleser, BeruehrendeZeilenGetrennt)
{
    testsatz::parameter_grundwerte();
    Zeichnung z(400, 160);
    // two lines of x-height 20, base lines at rows 60 and 110
    for (int i = 0; i < 8; ++i) {
        z.block(20 + 40 * i, 40, 12, 20);
        z.block(20 + 40 * i, 90, 12, 20);
    }
    // a descender of line 1 (rows 40..76) runs into an ascender of line 2
    // (rows 76..110) in the fifth column
    z.block(180, 60, 4, 16);
    z.block(180, 76, 4, 14);
    Tinte t;
    tinte_finden(z.b, Kasten{0, 0, 400, 160}, t);
    const std::vector<Zeile> zeilen = zeilen_finden(t);
    ASSERT_EQ(zeilen.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(zeilen[i].komponenten.size(), 8u) << "line " << i;
        for (int k : zeilen[i].komponenten) {
            const Kasten &c = t.komponenten[k].kasten;
            if (i == 0)
                EXPECT_LE(c.y1, 78) << "line 1 holds ink of line 2";
            else
                EXPECT_GE(c.y0, 74) << "line 2 holds ink of line 1";
        }
        EXPECT_NEAR(zeilen[i].grundlinie(200), i == 0 ? 60.0 : 110.0, 0.5);
        EXPECT_NEAR(zeilen[i].xhoehe, 20.0, 1.0);
    }
    // the pieces are labelled as themselves: the cut row starts line 2's label
    EXPECT_NE(t.marke_bei(181, 70), t.marke_bei(181, 80));
    EXPECT_NE(t.marke_bei(181, 80), 0);
}

// The letters' slant: upright stems give none; stems leaning right by one
// column in five rows give about 0.2.
TEST(Seitenleser, NeigungDerSchrift)
{
    testsatz::parameter_grundwerte();
    // bold strokes whose slant sharpens their columns less (as small italics)
    struct Fall {
        double neigung;
        int staerke;
    } faelle[] = {{0.0, 5}, {0.2, 5}, {-0.1, 5}, {0.2, 12}, {0.0, 12}};
    for (const auto [neigung, staerke] : faelle) {
        Zeichnung z(400, 120);
        for (int i = 0; i < 8; ++i)
            for (int zeile = 0; zeile < 2; ++zeile) {
                const int grund = 50 + 50 * zeile;
                for (int y = grund - 20; y < grund; ++y)
                    z.block(20 + 40 * i + static_cast<int>(std::lround(neigung * (grund - y))), y, staerke, 1);
            }
        Tinte t;
        tinte_finden(z.b, Kasten{0, 0, 400, 120}, t);
        const std::vector<Zeile> zeilen = zeilen_finden(t);
        ASSERT_EQ(zeilen.size(), 2u) << neigung;
        EXPECT_NEAR(zeilen[0].neigung, neigung, 0.03) << neigung;
        EXPECT_EQ(zeilen[1].neigung, zeilen[0].neigung);
    }
}

// A character learned reaching below the base line (an italic f) is
// expected there; one learned at its class's size keeps the class's place.
TEST(Seitenleser, LagenAusGelerntenHoehen)
{
    std::array<double, 128> hoehe{};
    hoehe['f'] = 1.9;  // italic f: ascender and descender
    hoehe['h'] = 1.45; // as its class
    hoehe['J'] = 1.8;  // a J reaching below the line
    hoehe['a'] = 1.0;
    const Lagen lagen = lagen_aus(hoehe);
    EXPECT_NEAR(lagen.unten['f'], 1.46 - 1.9, 1e-9);
    EXPECT_NEAR(lagen.unten['J'], 1.42 - 1.8, 1e-9);
    for (int c : {'h', 'a'})
        EXPECT_NEAR(lagen.unten[c], 0.0, 1e-9) << static_cast<char>(c); // learned as their class
    for (int c : {'g', '('})
        EXPECT_TRUE(std::isnan(lagen.unten[c])) << static_cast<char>(c); // not learned

    // an f and a '(' that read about equally well, standing from 1.46 down
    // to -0.44: the f learned so deep wins; an f learned standing on the
    // line loses; with nothing learned from samples (a network read from a
    // file) an f may reach below the line and the better reading wins
    std::array<double, 128> aufrecht{};
    aufrecht['f'] = 1.46;
    struct Fall {
        const char *name;
        Lagen lagen;
        double f, klammer;
        int code;
    } faelle[] = {
        {"tief gelernt", lagen, 0.9, 0.9, 'f'},
        {"aufrecht gelernt", lagen_aus(aufrecht), 0.9, 0.9, '('},
        {"ohne Proben, f besser", Lagen{}, 0.9, 0.85, 'f'},
        {"ohne Proben, ( besser", Lagen{}, 0.85, 0.9, '('},
    };
    for (const Fall &f : faelle) {
        Gelesen g;
        g.urteil.guete.fill(-2.0);
        g.urteil.guete['f'] = f.f;
        g.urteil.guete['('] = f.klammer;
        g.urteil.beste = std::max(f.f, f.klammer);
        g.urteil.code = f.f > f.klammer ? 'f' : '(';
        g.oben = 1.46;
        g.unten = -0.44;
        zeichen_waehlen(g, Trainiert{}, f.lagen);
        EXPECT_EQ(g.code, f.code) << f.name;
    }
}

// A code is chosen by its reading and its place: a blot low on the line
// that the network reads as a poor 'a' or 'B' and a poorer '.' is a full
// stop; where the near codes fit their place, a far one is not weighed.
TEST(Seitenleser, ZeichenNachLage)
{
    struct Fall {
        const char *name;
        double a, B, punkt;
        double oben, unten;
        int code;
    } faelle[] = {
        {"Punkt, schlecht gelesen", 0.51, 0.52, 0.26, 0.29, 0.02, '.'},
        {"a auf der Zeile", 0.51, 0.52, 0.26, 1.0, 0.0, 'a'},
        {"zu schlecht fuer den Ort", 0.51, 0.52, 0.1, 0.29, 0.02, 'a'},
    };
    for (const Fall &f : faelle) {
        Gelesen g;
        g.urteil.guete.fill(-2.0);
        g.urteil.guete['a'] = f.a;
        g.urteil.guete['B'] = f.B;
        g.urteil.guete['.'] = f.punkt;
        g.urteil.beste = std::max(f.a, f.B);
        g.urteil.code = f.a > f.B ? 'a' : 'B';
        g.oben = f.oben;
        g.unten = f.unten;
        zeichen_waehlen(g);
        EXPECT_EQ(g.code, f.code) << f.name;
    }
}

// A bar that reads l and I alike before small letters: inside a sentence
// an l (lay, low), at a sentence's start an I (In, It), unless the line's
// capitals and ascenders stand apart and its height says which.
TEST(Seitenleser, LOderIImWort)
{
    auto lesen = [](const char *codes, double oben, double og, double ol, bool satzanfang) {
        std::vector<Gelesen> zeichen;
        for (const char *c = codes; *c; ++c) {
            Gelesen g;
            g.code = *c;
            g.oben = *c == 'I' ? oben : 1.0;
            if (*c == 'I')
                g.nahe = {'l'};
            zeichen.push_back(g);
        }
        std::vector<Gelesen *> wort;
        for (Gelesen &g : zeichen)
            wort.push_back(&g);
        wort_entscheiden(wort, og, ol, satzanfang);
        std::string text;
        for (const Gelesen *g : wort)
            text += static_cast<char>(g->code);
        return text;
    };
    struct Fall {
        const char *codes;
        double oben, og, ol;
        bool satzanfang;
        const char *text;
    } faelle[] = {
        {"Iay", 1.4, 0, 0, false, "lay"},        // heights unknown, inside a sentence
        {"In", 1.4, 0, 0, true, "In"},           // at a sentence's start
        {"Iow", 1.46, 1.38, 1.46, true, "low"},  // as high as the ascenders
        {"It", 1.38, 1.38, 1.46, false, "It"},   // as high as the capitals
        {"Iay", 1.40, 1.36, 1.46, false, "lay"}, // between them (an italic l): by the sentence
        {"In", 1.40, 1.36, 1.46, true, "In"},
        {"aIe", 1.4, 0, 0, true, "ale"},         // after a small letter
        {"I", 1.4, 0, 0, false, "I"},            // alone
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(lesen(f.codes, f.oben, f.og, f.ol, f.satzanfang), f.text) << f.codes;
    // an ! before a small letter is an i whose dot stands high; at a word's end it stays
    for (const auto &[codes, text] : {std::pair{"s!ght", "sight"}, {"!t", "it"}, {"coming!", "coming!"}, {"!'", "!'"}})
        EXPECT_EQ(lesen(codes, 1.0, 0, 0, false), text) << codes;

    struct Ende {
        const char *wort;
        bool ende;
    } enden[] = {{"end.", true}, {"(end.)", true}, {"said:", true}, {"coming!'", true},
                 {"word", false}, {"3,20", false}, {"", false}, {"'", false}};
    for (const Ende &e : enden)
        EXPECT_EQ(satzende(e.wort), e.ende) << e.wort;
}

// The proportions of a raster's dark inputs (of a prepared character or a
// template row): width over height of what lies above the threshold.
TEST(Seitenleser, RasterVerhaeltnis)
{
    struct Fall {
        const char *name;
        int x0, x1, y0, y1; // the dark block, end exclusive
        double wert;         // its value; the rest -1
        double verhaeltnis;
    } faelle[] = {
        {"leer", 0, 0, 0, 0, 1.0, 0.0},
        {"Balken", 12, 16, 0, 28, 1.0, 4.0 / 28},
        {"breit", 0, 28, 10, 17, 1.0, 28.0 / 7},
        {"ein Punkt", 5, 6, 7, 8, 1.0, 1.0},
        {"an der Schwelle", 0, 10, 0, 10, 0.5, 0.0},
    };
    for (const Fall &f : faelle) {
        std::vector<double> raster(NBR * NHO, -1.0);
        for (int y = f.y0; y < f.y1; ++y)
            for (int x = f.x0; x < f.x1; ++x)
                raster[y * NBR + x] = f.wert;
        EXPECT_DOUBLE_EQ(raster_verhaeltnis(raster.data(), 0.5), f.verhaeltnis) << f.name;
    }
}

// Word gaps: two groups split between them; gaps of one kind are no words.
TEST(Seitenleser, Wortluecken)
{
    struct Fall {
        const char *name;
        std::vector<double> luecken;
        double mindestens, hoechstens;
    } faelle[] = {
        {"Buchstaben und Woerter", {0.1, 0.15, 0.12, 0.9, 0.11, 0.14, 1.0, 0.13}, 0.16, 0.89},
        {"enge Schrift", {-0.05, 0.0, 0.02, 0.5, 0.01, 0.55, 0.0}, 0.03, 0.49},
        {"nur Buchstaben", {0.1, 0.12, 0.11, 0.13, 0.1}, 0.14, 1.0},
        {"keine Luecke", {}, 0.14, 1.0},
    };
    for (const Fall &f : faelle) {
        const double w = wortluecke(f.luecken);
        EXPECT_GE(w, f.mindestens) << f.name;
        EXPECT_LE(w, f.hoechstens) << f.name;
    }

    // digits and punctuation cling to their neighbours: a gap parts them
    // only when half again (before a clause's end twice) as wide as a word gap
    struct Paar {
        int links, rechts;
        double luecke;
        bool grenze;
    } paare[] = {
        {'a', 'b', 0.5, true},  {'a', 'b', 0.4, false}, {'1', '7', 0.6, false}, {'1', '7', 0.75, true},
        {'1', ':', 0.6, false}, {'d', ',', 0.6, false}, {'(', 'b', 0.6, false}, {'d', ')', 0.6, true},
        {'1', 'a', 0.6, true},  {-1, '7', 0.6, true},
        // the marks that end a clause cling harder (a figure's wide 1 before a colon)
        {'1', ':', 0.9, false}, {'g', '!', 0.9, false}, {'d', '.', 1.1, true},
    };
    for (const Paar &p : paare)
        EXPECT_EQ(wortgrenze_zwischen(p.links, p.rechts, p.luecke, 0.5), p.grenze)
            << static_cast<char>(p.links) << static_cast<char>(p.rechts) << " " << p.luecke;
    // inside a word (no gap after it) a ! is an i misread and parts as a
    // letter does; a comma between digits as after them
    Paar im_wort[] = {{'t', '!', 0.6, true}, {'t', '!', 0.4, false}, {'3', ',', 0.6, false}, {'3', ',', 0.8, true}};
    for (const Paar &p : im_wort)
        EXPECT_EQ(wortgrenze_zwischen(p.links, p.rechts, p.luecke, 0.5, false), p.grenze)
            << static_cast<char>(p.links) << static_cast<char>(p.rechts) << " " << p.luecke;
}

// Nothing learned, or nothing on the page: an empty text; a shape the
// network does not accept is printed as '?', never dropped.
TEST(Seitenleser, LeerUndZurueckgewiesen)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    Zeichnung z(200, 100);
    std::memset(gelernt, 0, sizeof gelernt);
    z.block(20, 30, 10, 30);
    EXPECT_EQ(seitenleser_text(netz, z.b), "");

    // learn a bar as 'l' and a dash as '-' from a page of their own
    Zeichnung lern(200, 100);
    lern.block(20, 30, 6, 30);
    lern.block(60, 40, 16, 4);
    erstes_anlernen_aus(lern.b, {Lerneintrag{18, 28, 10, 34, 'l', 0},
                                    Lerneintrag{58, 38, 20, 8, '-', 0}});
    EXPECT_EQ(lernrand.links, 2);
    EXPECT_EQ(lernrand.unten, 2);

    Zeichnung leer(100, 50);
    EXPECT_EQ(seitenleser_text(netz, leer.b), "");
    // a line: bar, dash, and a solid block the network does not accept
    Zeichnung seite(300, 100);
    seite.block(20, 40, 6, 30);
    seite.block(30, 55, 16, 4);
    seite.block(50, 58, 8, 12);
    EXPECT_EQ(seitenleser_text(netz, seite.b), "l-?");
}

// Shapes the network has not learned: a cross among letters that read
// well matches some letter far worse than the page's letters do and is a
// reject; two ticks side by side (a double quote) are one reject, not two
// apostrophes; the letters themselves stay.
TEST(Seitenleser, UnbekannteFormenAbgelehnt)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    auto ring = [](Zeichnung &z, int x, int y) {
        z.block(x, y, 24, 24);
        z.block(x + 6, y + 6, 12, 12, 255);
    };
    auto kreuz = [](Zeichnung &z, int x, int y) {
        for (int i = 0; i < 24; ++i) {
            z.block(x + i, y + i, 4, 1);
            z.block(x + 20 - i, y + i, 4, 1);
        }
    };
    Zeichnung lern(300, 100);
    lern.block(20, 26, 6, 38);  // l
    ring(lern, 40, 40);         // o
    lern.block(80, 26, 4, 12);  // '
    lern.block(110, 40, 6, 24); // i's stem under its dot
    lern.block(110, 30, 6, 6);
    erstes_anlernen_aus(lern.b, {Lerneintrag{18, 24, 10, 42, 'l', 0},
                                    Lerneintrag{38, 38, 28, 28, 'o', 0},
                                    Lerneintrag{78, 24, 8, 16, '\'', 0},
                                    Lerneintrag{108, 28, 10, 38, 'i', 0}});

    Zeichnung seite(400, 100);
    int x = 20;
    for (const char *c = "lo'ollXooli"; *c; ++c) {
        switch (*c) {
        case 'l':
            seite.block(x, 26, 6, 38);
            x += 12;
            break;
        case 'o':
            ring(seite, x, 40);
            x += 30;
            break;
        case 'i':
            seite.block(x, 40, 6, 24);
            seite.block(x, 30, 6, 6);
            x += 12;
            break;
        case '\'': // two ticks
            seite.block(x, 26, 4, 12);
            seite.block(x + 8, 26, 4, 12);
            x += 18;
            break;
        case 'X':
            kreuz(seite, x, 40);
            x += 30;
            break;
        }
    }
    EXPECT_EQ(seitenleser_text(netz, seite.b), "lo?oll?ooli");
}

// Choosing among networks whose templates the page's characters match
// alike: the one that reads the codes common in running text is taken (a
// face's e that another network knows as its c), whichever comes first.
TEST(Seitenleser, NetzwahlNachHaeufigkeit)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    auto ring = [](Zeichnung &z, int x, int y) {
        z.block(x, y, 24, 24);
        z.block(x + 6, y + 6, 12, 12, 255);
    };
    auto bogen = [&](Zeichnung &z, int x, int y) { // a ring open to the right
        ring(z, x, y);
        z.block(x + 18, y + 8, 6, 8, 255);
    };
    Zeichnung lern(200, 100);
    ring(lern, 20, 40);
    bogen(lern, 60, 40);
    lern.block(100, 26, 6, 38);
    auto anlernen = [&](int code_bogen) {
        std::swap(bild, lern.b);
        lernliste_jmax = 0;
        lernliste[lernliste_jmax++] = Lerneintrag{18, 38, 28, 28, 'o', 0};
        lernliste[lernliste_jmax++] = Lerneintrag{58, 38, 28, 28, code_bogen, 0};
        lernliste[lernliste_jmax++] = Lerneintrag{98, 24, 10, 42, 'l', 0};
        testing::internal::CaptureStdout();
        erstes_anlernen(netz);
        testing::internal::GetCapturedStdout();
        std::swap(bild, lern.b);
        return netz;
    };
    const Netz als_c = anlernen('c');
    const Netz als_e = anlernen('e');

    Zeichnung seite(400, 100);
    for (int i = 0; i < 8; ++i)
        if (i % 2)
            ring(seite, 20 + 34 * i, 40);
        else
            bogen(seite, 20 + 34 * i, 40);
    seite.block(300, 26, 6, 38);
    const Kasten ganz{0, 0, 400, 100};
    for (const std::vector<const Netz *> &netze : {std::vector<const Netz *>{&als_c, &als_e},
                                                    std::vector<const Netz *>{&als_e, &als_c}}) {
        const std::vector<Netzwertung> w = netze_bewerten(seite.b, ganz, netze);
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(netze[w[0].netz], &als_e);
        EXPECT_NEAR(w[0].passung, w[1].passung, 1e-9); // the templates are alike
    }
}

// A letter parted by faint hairlines (grey between the ink's threshold and
// the lighter one, as blur leaves thin strokes) is read whole: the pieces
// share their group and read better joined. Where the hairlines are white
// paper, the pieces stay apart.
TEST(Seitenleser, GebrocheneBuchstabenVerbunden)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    // a ring 'o' and a bar 'l', learned from a page of their own
    // with an anti-aliased edge (grey 240), as rendered type has
    auto ring = [](Zeichnung &z, int x, int y, int luecke) {
        z.block(x - 1, y - 1, 26, 26, 240);
        z.block(x, y, 24, 24);
        z.block(x + 5, y + 5, 14, 14, 240);
        z.block(x + 6, y + 6, 12, 12, 255);
        if (luecke >= 0) {
            z.block(x + 11, y, 2, 5, luecke); // top and bottom stroke parted
            z.block(x + 11, y + 19, 2, 5, luecke);
        }
    };
    Zeichnung lern(200, 100);
    ring(lern, 20, 40, -1);
    lern.block(80, 30, 6, 34);
    lern.block(150, 10, 2, 2, 250); // a faint mark: the grey range reaches near white
    erstes_anlernen_aus(lern.b, {Lerneintrag{17, 37, 30, 30, 'o', 0},
                                    Lerneintrag{78, 28, 10, 38, 'l', 0}});

    struct Fall {
        int luecke;
        bool ganz;
    } faelle[] = {{-1, true}, {160, true}, {255, false}};
    for (const Fall &f : faelle) {
        Zeichnung seite(300, 100);
        seite.block(20, 30, 6, 34); // l
        ring(seite, 29, 40, f.luecke);
        seite.block(150, 10, 2, 2, 250);
        const std::string text = seitenleser_text(netz, seite.b);
        if (f.ganz)
            EXPECT_EQ(text, "lo") << f.luecke;
        else
            EXPECT_NE(text, "lo") << f.luecke;
    }
}

// A u whose bottom a faint hairline parts is two stems, each of which the
// network reads as an i without its dot: such stems, with nothing above
// them to hold a dot, are joined and read as the u; an i with its dot
// beside them stays an i.
TEST(Seitenleser, PunktloseStaebeVerbunden)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    // strokes with an anti-aliased edge (grey 240), as rendered type has
    auto strich = [](Zeichnung &z, int x, int y, int w, int h, int grau = 0) {
        z.block(x - 1, y - 1, w + 2, h + 2, 240);
        z.block(x, y, w, h, grau);
    };
    auto u = [&](Zeichnung &z, int x, int y, int boden) {
        z.block(x - 1, y - 1, 24, 26, 240);
        z.block(x + 7, y - 1, 8, 20, 255);
        z.block(x, y + 19, 22, 5);
        z.block(x + 10, y + 19, 2, 5, boden);
        z.block(x, y, 6, 24);
        z.block(x + 16, y, 6, 24);
    };
    auto i = [&](Zeichnung &z, int x, int y) {
        strich(z, x, y - 10, 6, 6);
        strich(z, x, y, 6, 24);
    };
    Zeichnung lern(200, 100);
    i(lern, 20, 40);
    u(lern, 60, 40, 0);
    strich(lern, 110, 26, 6, 38); // l
    lern.block(180, 10, 2, 2, 250); // a faint mark: the grey range reaches near white
    erstes_anlernen_aus(lern.b, {Lerneintrag{17, 27, 12, 40, 'i', 0},
                                    Lerneintrag{57, 37, 28, 30, 'u', 0},
                                    Lerneintrag{107, 23, 12, 44, 'l', 0}});

    Zeichnung seite(300, 100);
    strich(seite, 20, 26, 6, 38);
    u(seite, 32, 40, 150);
    i(seite, 60, 40);
    seite.block(250, 10, 2, 2, 250);
    EXPECT_EQ(seitenleser_text(netz, seite.b), "lui");
}

// The stacked parts of a piece of a split: an i touching the n beside it is
// one component and its dot another; the piece holding the dot and the
// stem is an i of two parts, the piece of the n alone is a cut piece, a
// piece through the dot holds no whole part.
TEST(Seitenleser, StapelImStueck)
{
    Tinte t;
    t.komponenten.resize(2);
    t.komponenten[0].kasten = Kasten{0, 10, 20, 30}; // stem and n
    t.komponenten[1].kasten = Kasten{1, 2, 4, 6};    // the dot
    struct Fall {
        int spalte0, spalte1, stapel;
    } faelle[] = {{0, 7, 2}, {7, 20, 0}, {0, 20, 2}, {2, 7, 0}, {-5, 0, 0}};
    for (const Fall &f : faelle) {
        Zeichenteile stueck;
        stueck.komponenten = {0, 1};
        stueck.spalte0 = f.spalte0;
        stueck.spalte1 = f.spalte1;
        EXPECT_EQ(stapel_im_stueck(t, stueck), f.stapel) << f.spalte0 << ".." << f.spalte1;
    }
    // along a slant the dot stands right of the stem's foot
    Zeichenteile schraeg;
    schraeg.komponenten = {0, 1};
    schraeg.neigung = 0.25;
    schraeg.zone1 = 30;
    schraeg.spalte0 = -10;
    schraeg.spalte1 = 0;
    EXPECT_EQ(stapel_im_stueck(t, schraeg), 2);
}

// Regions beyond the page are clipped; a page of random dots (every shape
// the network was not taught) is read without fault: only '?' and learned
// characters, no line without a character.
TEST(Seitenleser, BereichAmRandUndZufallsseite)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    Zeichnung lern(100, 60);
    lern.block(20, 10, 6, 30);
    erstes_anlernen_aus(lern.b, {Lerneintrag{18, 8, 10, 34, 'l', 0}});

    Zeichnung seite(120, 80);
    seite.block(100, 20, 6, 30);
    const Kasten faelle[] = {{90, 10, 400, 400}, {-50, -50, 90, 60}, {200, 200, 300, 300}, {50, 50, 40, 40}};
    EXPECT_EQ(seitenleser_text(netz, seite.b, &faelle[0]), "l");
    EXPECT_EQ(seitenleser_text(netz, seite.b, &faelle[1]), "");
    EXPECT_EQ(seitenleser_text(netz, seite.b, &faelle[2]), "");
    EXPECT_EQ(seitenleser_text(netz, seite.b, &faelle[3]), ""); // empty box: nothing, never the whole page

    Zeichnung zufall(300, 200);
    unsigned zustand = 12345;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            zustand = zustand * 1103515245u + 12345u;
            zufall.b.putpixel(x, y, (zustand >> 16) % 3 == 0 ? static_cast<int>((zustand >> 8) % 128) : 255);
        }
    const std::string text = seitenleser_text(netz, zufall.b);
    for (char c : text)
        EXPECT_TRUE(c == 'l' || c == '?' || c == ' ' || c == '\n') << text;
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << text;
}

namespace {
// An observer that records the page reader's reports and asks it to stop
// once it made report number `bei` (0: never).
class Halt : public Beobachter {
public:
    explicit Halt(size_t bei_) : bei(bei_), vorher(beobachter()) { beobachter_setzen(this); }
    ~Halt() override { beobachter_setzen(&vorher); }
    Halt(const Halt &) = delete;
    Halt &operator=(const Halt &) = delete;
    void fortschritt(Lauf art, long schritt, long gesamt) override
    {
        EXPECT_EQ(art, Lauf::seite);
        EXPECT_EQ(gesamt, 1000);
        gemeldet.push_back(schritt);
    }
    bool anhalten() override { return bei != 0 && gemeldet.size() == bei; }
    size_t bei;
    Beobachter &vorher;
    std::vector<long> gemeldet; // thousandths of the page
};
} // namespace

// The sample block's three lines: each line is reported once when judged and
// once when read, rising to the whole page; stopped, the reader returns the
// lines it got to (judged only: read without splitting), and a whole page
// read stops within its first block.
TEST(Seitenleser, FortschrittUndAnhalten)
{
    Kasten k;
    ASSERT_NO_FATAL_FAILURE(beispielseite_laden(k));
    const std::string zwei = "Zwoelf Boxer kaempfen im Wind.\nDer Fuchs liest sieben Buecher.";

    struct Fall {
        size_t bei;
        std::string text; // "" : one line
        std::vector<long> gemeldet;
    } faelle[] = {
        {0, TEXT, {167, 333, 500, 667, 833, 1000}},
        {5, zwei, {167, 333, 500, 667, 833}},
        {1, "", {167}},
    };
    for (const Fall &f : faelle) {
        Halt halt(f.bei);
        const std::string text = seitenleser_text(netz, bild, &k);
        EXPECT_EQ(halt.gemeldet, f.gemeldet) << f.bei;
        if (f.text.empty()) {
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, f.text) << f.bei;
        }
    }

    std::string seite;
    {
        Halt ganz(0);
        seite = seitenleser_seite(netz);
        ASSERT_FALSE(ganz.gemeldet.empty());
        EXPECT_TRUE(std::is_sorted(ganz.gemeldet.begin(), ganz.gemeldet.end()));
        EXPECT_EQ(ganz.gemeldet.back(), 1000);
    }
    Halt frueh(1);
    const std::string anfang = seitenleser_seite(netz);
    EXPECT_EQ(frueh.gemeldet.size(), 1u);
    EXPECT_FALSE(anfang.empty());
    EXPECT_EQ(anfang.find('\n'), std::string::npos) << anfang;
    EXPECT_NE(seite.find('\n'), std::string::npos) << "the whole page has more than one line";
}

// A letter wider than two x-heights (the m of wide faces) touching the
// letter before it: the split keeps it one piece and reads both.
TEST(Seitenleser, BreiteBuchstabenZerlegt)
{
    testsatz::parameter_grundwerte();
    lernrand = Lernrand{};
    // with an anti-aliased edge (grey 240), as rendered type has
    auto ring = [](Zeichnung &z, int x, int y) {
        z.block(x - 1, y - 1, 26, 26, 240);
        z.block(x, y, 24, 24);
        z.block(x + 5, y + 5, 14, 14, 240);
        z.block(x + 6, y + 6, 12, 12, 255);
    };
    auto m = [](Zeichnung &z, int x, int y) { // three stems under a bar, 54 wide
        z.block(x - 1, y - 1, 56, 26, 240);
        z.block(x, y, 54, 24);
        z.block(x + 6, y + 6, 18, 18, 255);
        z.block(x + 30, y + 6, 18, 18, 255);
    };
    Zeichnung lern(300, 100);
    ring(lern, 20, 40);
    m(lern, 80, 40);
    lern.block(280, 10, 2, 2, 250); // a faint mark: the grey range reaches near white
    erstes_anlernen_aus(lern.b, {Lerneintrag{17, 37, 30, 30, 'o', 0},
                                    Lerneintrag{77, 37, 60, 30, 'm', 0}});

    Zeichnung seite(300, 100);
    ring(seite, 20, 40);
    m(seite, 46, 40);
    seite.block(42, 48, 6, 3); // a bar joining them
    ring(seite, 100, 40);
    seite.block(280, 10, 2, 2, 250);
    EXPECT_EQ(seitenleser_text(netz, seite.b), "omo");
}
