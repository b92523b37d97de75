// Learning from a transcript: a rendered page of two lines, its first line
// with an m cut in two (a broken letter) and an r and u joined by a bar
// (touching letters), its second line given a transcript of other words; a
// drawn word whose broken piece fits either neighbour alike, decided by a
// network; and transcript files the reader must refuse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "abschrift.h"
#include "befehl.h"
#include "bild.h"
#include "lerndatei.h"
#include "netz.h"
#include "programm.h"
#include "training.h"

namespace {

class Abschrift : public ::testing::Test {
protected:
    static std::string dir;
    static bool bereit;

    static void SetUpTestSuite()
    {
        char vorlage[] = "/tmp/abschrift_XXXXXX";
        if (!mkdtemp(vorlage))
            return;
        dir = vorlage;
        bereit = befehl_ausfuehren({"convert", "-background", "white", "-fill", "black", "-font", "DejaVu-Sans",
                                    "-pointsize", "40", "label:minimum ruler", "label:the quick brown", "-append",
                                    "-bordercolor", "white", "-border", "20", "-depth", "8",
                                    "ppm:" + dir + "/seite.ppm"},
                                   true) == 0;
    }
    static void TearDownTestSuite()
    {
        if (!dir.empty())
            ordner_entfernen(dir);
    }

    std::string datei(const std::string &name, const std::string &inhalt)
    {
        const std::string pfad = dir + "/" + name;
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad;
    }
};
std::string Abschrift::dir;
bool Abschrift::bereit = false;

struct Lauf {
    int von, bis; // inked columns [von, bis)
};

bool dunkel(const Bild &b, int x, int y) { return b.getpixel(x, y) < 128; }

// The rows of the first line and its runs of inked columns (one per letter
// of this face at this size).
void erste_zeile(const Bild &b, int &oben, int &unten, std::vector<Lauf> &laeufe)
{
    auto zeile_dunkel = [&](int y) {
        for (int x = 0; x < b.breite; ++x)
            if (dunkel(b, x, y))
                return true;
        return false;
    };
    oben = 0;
    while (oben < b.hoehe && !zeile_dunkel(oben))
        ++oben;
    unten = oben;
    while (unten < b.hoehe && zeile_dunkel(unten))
        ++unten;
    for (int x = 0; x < b.breite;) {
        bool d = false;
        for (int y = oben; y < unten && !d; ++y)
            d = dunkel(b, x, y);
        if (!d) {
            ++x;
            continue;
        }
        const int von = x;
        for (; x < b.breite; ++x) {
            bool e = false;
            for (int y = oben; y < unten && !e; ++y)
                e = dunkel(b, x, y);
            if (!e)
                break;
        }
        laeufe.push_back({von, x});
    }
}

TEST_F(Abschrift, BrokenAndTouchingLettersArePairedAndAForeignLineIsSkipped)
{
    ASSERT_TRUE(bereit);
    Bild seite;
    ASSERT_EQ(ppm_lesen((dir + "/seite.ppm").c_str(), seite), 1);
    int oben, unten;
    std::vector<Lauf> l;
    erste_zeile(seite, oben, unten, l);
    // m i n i m u m r u l e r: the dots of the i stand above their stems
    ASSERT_EQ(l.size(), 12u);
    const Lauf m = l[0], r = l[7], u = l[8];
    // the m broken by a white cut through its middle stem
    const int mitte = (m.von + m.bis) / 2;
    for (int y = 0; y < seite.hoehe; ++y)
        for (int x = mitte - 1; x <= mitte + 1; ++x)
            seite.setpixel(x, y, 255);
    // r and u joined at the foot
    for (int y = unten - 5; y < unten - 1; ++y)
        for (int x = r.von; x < u.von + 2; ++x)
            seite.setpixel(x, y, 0);

    const std::vector<Abschriftzeile> abschrift = {
        {"minimum ruler", 1, ""}, {"wow mmmmm xxxxxx", 2, ""}, {"a third line", 3, ""}};
    const Ausrichtung a = abschrift_ausrichten(seite, nullptr, abschrift);
    ASSERT_EQ(a.zeilen.size(), 3u);
    EXPECT_EQ(a.seitenzeilen, 2);
    EXPECT_TRUE(a.zeilen[0].gelernt) << a.zeilen[0].grund;
    EXPECT_EQ(a.zeilen[0].verbunden, 1);
    EXPECT_EQ(a.zeilen[0].zerlegt, 1);
    EXPECT_FALSE(a.zeilen[1].gelernt);
    EXPECT_NE(a.zeilen[1].grund.find("passt nicht"), std::string::npos) << a.zeilen[1].grund;
    EXPECT_FALSE(a.zeilen[2].gelernt);
    EXPECT_NE(a.zeilen[2].grund.find("keine Zeile 3"), std::string::npos) << a.zeilen[2].grund;

    std::string gelesen;
    for (const Abschriftprobe &p : a.proben)
        gelesen += p.zeichen;
    ASSERT_EQ(gelesen, "minimumruler");
    // the broken m is one sample over both its pieces
    const Kasten &km = a.proben[0].kasten;
    EXPECT_LE(km.x0, m.von);
    EXPECT_GE(km.x1, m.bis);
    // the joined r and u are cut apart between them, each holding its letter
    const Kasten &kr = a.proben[7].kasten, &ku = a.proben[8].kasten;
    EXPECT_LE(kr.x0, r.von);
    EXPECT_GE(kr.x1, r.bis - 2);
    EXPECT_LE(kr.x1, u.von + 2);
    EXPECT_GE(ku.x0, r.bis - 2);
    EXPECT_LE(ku.x0, u.von + 2);
    EXPECT_GE(ku.x1, u.bis);
    for (const Abschriftprobe &p : a.proben)
        EXPECT_TRUE(lernbox_gueltig(p.kasten.x0, p.kasten.y0, p.kasten.breite(), p.kasten.hoehe()));
}

// An o broken by a cut near its right side, a c beside it as wide as the
// o's left part, the gaps alike: the o's right stroke measures the same
// joined to either neighbour. A network that knows this o and c gives it to
// the o; without one, the measures alone cannot tell.
TEST_F(Abschrift, ANetworkGivesABrokenPieceToTheLetterItBelongsTo)
{
    // the o a ring, the c a ring open to the right, as wide as the o's left part
    auto block = [](Bild &b, int x, int y, int w, int h, int grau) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                b.putpixel(i, j, grau);
    };
    auto o = [&](Bild &b, int x, int y) {
        block(b, x, y, 24, 24, 0);
        block(b, x + 5, y + 5, 14, 14, 255);
    };
    auto c = [&](Bild &b, int x, int y) {
        block(b, x, y, 17, 24, 0);
        block(b, x + 5, y + 5, 12, 14, 255);
    };
    auto weiss = [](Bild &b, int w, int h) {
        b.anlegen(w, h);
        std::memset(b.daten.get(), 255, b.groesse());
    };
    // a light fringe around the ink, as a scan has it
    auto saum = [](Bild &b) {
        std::vector<unsigned char> vorher(b.daten.get(), b.daten.get() + b.groesse());
        auto schwarz = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < b.breite && y < b.hoehe && vorher[static_cast<size_t>(y * b.breite + x)] == 0;
        };
        for (int y = 0; y < b.hoehe; ++y)
            for (int x = 0; x < b.breite; ++x)
                if (vorher[static_cast<size_t>(y * b.breite + x)] == 255 &&
                    (schwarz(x - 1, y) || schwarz(x + 1, y) || schwarz(x, y - 1) || schwarz(x, y + 1)))
                    b.putpixel(x, y, 200);
    };
    Bild lern;
    weiss(lern, 200, 80);
    o(lern, 20, 30);
    c(lern, 80, 30);
    saum(lern);
    std::swap(bild, lern);
    lernliste_jmax = 0;
    lernliste[lernliste_jmax++] = Lerneintrag{18, 28, 28, 28, 'o', 0};
    lernliste[lernliste_jmax++] = Lerneintrag{78, 28, 21, 28, 'c', 0};
    Netz netz;
    testing::internal::CaptureStdout();
    erstes_anlernen(netz);
    testing::internal::GetCapturedStdout();
    std::swap(bild, lern);
    lernliste_jmax = 0;
    ASSERT_TRUE(netz.gelernt[static_cast<int>('o')] && netz.gelernt[static_cast<int>('c')]);

    // o broken at columns 37, 38 (a faint grey between the ink) into a left
    // part 17 wide and a stroke 5 wide; the c 2 columns after it
    Bild seite;
    weiss(seite, 200, 80);
    o(seite, 20, 30);
    block(seite, 37, 30, 2, 24, 130);
    c(seite, 46, 30);
    saum(seite);
    const std::vector<Abschriftzeile> abschrift = {{"oc", 1, ""}};
    struct Fall {
        const char *name;
        const Netz *netz;
        bool strich_beim_o;
    };
    const Fall faelle[] = {{"mit Netz", &netz, true}, {"ohne Netz", nullptr, false}};
    for (const Fall &f : faelle) {
        const Ausrichtung a = abschrift_ausrichten(seite, nullptr, abschrift, f.netz);
        ASSERT_EQ(a.zeilen.size(), 1u) << f.name;
        ASSERT_TRUE(a.zeilen[0].gelernt) << f.name << ": " << a.zeilen[0].grund;
        EXPECT_EQ(a.zeilen[0].verbunden, 1) << f.name;
        ASSERT_EQ(a.proben.size(), 2u) << f.name;
        EXPECT_EQ(a.proben[0].zeichen, 'o');
        EXPECT_EQ(a.proben[1].zeichen, 'c');
        // the stroke (columns 39 to 43) in the o's box or in the c's
        EXPECT_EQ(a.proben[0].kasten.x1 >= 44, f.strich_beim_o) << f.name;
        EXPECT_EQ(a.proben[1].kasten.x0 <= 39, !f.strich_beim_o) << f.name;
    }
}

// Blurred running text lays each letter's fringe into its neighbours'
// margins: of the o's in "cocoa" and the one standing alone, the lone one is
// the first sample (the one first learning takes), the others after it.
TEST_F(Abschrift, ALetterStandingFreeIsTheFirstSample)
{
    ASSERT_TRUE(bereit);
    const std::string name = dir + "/eng.ppm";
    ASSERT_EQ(befehl_ausfuehren({"convert", "-background", "white", "-fill", "black", "-font", "DejaVu-Sans", "-pointsize",
                                 "40", "label:cocoa  o", "-bordercolor", "white", "-border", "20", "-gaussian-blur", "0x2",
                                 "-depth", "8", "ppm:" + name},
                                true),
              0);
    Bild seite;
    ASSERT_EQ(ppm_lesen(name.c_str(), seite), 1);
    const Ausrichtung a = abschrift_ausrichten(seite, nullptr, {{"cocoa o", 1, ""}});
    ASSERT_TRUE(a.zeilen.size() == 1 && a.zeilen[0].gelernt) << (a.zeilen.empty() ? "" : a.zeilen[0].grund);
    const Probenwahl w = proben_waehlen(a.proben, 5, LERNLISTE_MAX);
    std::vector<Kasten> o;
    for (const Abschriftprobe &p : w.proben)
        if (p.zeichen == 'o')
            o.push_back(p.kasten);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_GT(o[0].x0, o[1].x1);
    EXPECT_GT(o[0].x0, o[2].x1);
}

// Word gaps hardly wider than the gaps between letters: the line is paired
// at its widest gaps when every word then fits its ink; with no wider gap
// at all it is skipped for its gaps.
TEST_F(Abschrift, NarrowWordGapsArePairedWhenTheWordsFit)
{
    ASSERT_TRUE(bereit);
    struct Fall {
        const char *abstand; // ImageMagick's interword spacing
        bool gelernt;
    };
    const Fall faelle[] = {{"8", true}, {"2", false}};
    for (const Fall &f : faelle) {
        const std::string name = dir + "/eng" + f.abstand + ".ppm";
        ASSERT_EQ(befehl_ausfuehren({"convert", "-background", "white", "-fill", "black", "-font", "DejaVu-Sans",
                                     "-pointsize", "40", "-interword-spacing", f.abstand, "label:minimum ruler on",
                                     "-bordercolor", "white", "-border", "20", "-depth", "8", "ppm:" + name},
                                    true),
                  0);
        Bild seite;
        ASSERT_EQ(ppm_lesen(name.c_str(), seite), 1);
        const Ausrichtung a = abschrift_ausrichten(seite, nullptr, {{"minimum ruler on", 1, ""}});
        ASSERT_EQ(a.zeilen.size(), 1u);
        EXPECT_EQ(a.zeilen[0].gelernt, f.gelernt) << f.abstand << ": " << a.zeilen[0].grund;
        std::string gelesen;
        for (const Abschriftprobe &p : a.proben)
            gelesen += p.zeichen;
        if (f.gelernt) {
            ASSERT_EQ(gelesen, "minimumruleron") << f.abstand;
            // the o of "on" right of the last r of "ruler"
            EXPECT_GE(a.proben[12].kasten.x0, a.proben[11].kasten.x1) << f.abstand;
        } else {
            EXPECT_EQ(gelesen, "") << f.abstand;
            EXPECT_NE(a.zeilen[0].grund.find("Wortluecken"), std::string::npos) << a.zeilen[0].grund;
        }
    }
}

TEST_F(Abschrift, SamplesPerCharacterAndTheLimitOfTheList)
{
    std::vector<Abschriftprobe> proben;
    for (int i = 0; i < 4; ++i) {
        proben.push_back({'a', Kasten{i, 0, i + 5, 5}, 3.0 - i, 1});
        proben.push_back({'b', Kasten{i, 9, i + 5, 15}, 1.0, 1});
    }
    const Probenwahl w = proben_waehlen(proben, 2, 3);
    ASSERT_EQ(w.proben.size(), 3u);
    // the best a first (first learning takes it), both best before a second
    EXPECT_EQ(w.proben[0].zeichen, 'a');
    EXPECT_EQ(w.proben[0].abweichung, 0.0);
    EXPECT_EQ(w.ueber_grenze, 1);
    EXPECT_EQ(w.weggelassen[static_cast<int>('b')] + w.weggelassen[static_cast<int>('a')], 1);
    EXPECT_NE(abschrift_bericht(Ausrichtung{}, w).find("Lernliste voll"), std::string::npos);
}

TEST_F(Abschrift, LearnFileReadsBack)
{
    ASSERT_TRUE(bereit);
    const std::vector<Abschriftprobe> proben = {{'x', Kasten{10, 20, 30, 44}, 0, 1}, {'\'', Kasten{1, 2, 5, 9}, 0, 1}};
    const std::string name = dir + "/lern.txt";
    std::string fehler;
    ASSERT_TRUE(abschrift_lerndatei_schreiben(name.c_str(), dir + "/seite.ppm", proben, fehler)) << fehler;
    std::snprintf(lerndatei, sizeof lerndatei, "%s", name.c_str());
    lernliste_jmax = 0;
    ASSERT_EQ(lerndatei_einlesen(), 2);
    EXPECT_EQ(lernliste[0].soll, 'x');
    EXPECT_EQ(lernliste[0].nx, 20);
    EXPECT_EQ(lernliste[0].ny, 24);
    EXPECT_EQ(lernliste[1].soll, '\'');
    lernliste_jmax = 0;
    // a folder in the way: refused, nothing left beside it
    ASSERT_EQ(mkdir((dir + "/ordner.txt").c_str(), 0755), 0);
    EXPECT_FALSE(abschrift_lerndatei_schreiben((dir + "/ordner.txt").c_str(), "seite.ppm", proben, fehler));
    EXPECT_EQ(fehler, "keine regulaere Datei");
}

TEST_F(Abschrift, SamplesAreAppendedUnderThePageLine)
{
    const std::vector<Abschriftprobe> proben = {{'x', Kasten{10, 20, 30, 44}, 0, 1}};
    const std::string probe = "; aus einer Abschrift gelernt: 1 Beispiele\n10 20 'x' 20 24\n";
    struct Fall {
        const char *name;
        const char *alt; // nullptr: no file yet
        std::string neu;
    };
    const Fall faelle[] = {
        {"neu.txt", nullptr, "seite.ppm\n" + probe},
        {"gleich.txt", "seite.ppm\n1 2 'a' 5 6", "seite.ppm\n1 2 'a' 5 6\n" + probe},
        {"andere.txt", "seite.ppm\n1 2 'a' 5 6\nandere.png\n3 4 'b' 5 6\n",
         "seite.ppm\n1 2 'a' 5 6\nandere.png\n3 4 'b' 5 6\nseite.ppm\n" + probe},
    };
    for (const Fall &f : faelle) {
        const std::string name = f.alt ? datei(f.name, f.alt) : dir + "/" + f.name;
        std::string fehler;
        ASSERT_TRUE(abschrift_lerndatei_anhaengen(name.c_str(), "seite.ppm", proben,
                                                  "aus einer Abschrift gelernt: 1 Beispiele", fehler))
            << f.name << fehler;
        std::ifstream ein(name, std::ios::binary);
        const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        EXPECT_EQ(inhalt, f.neu) << f.name;
    }
    // a folder in the way: refused with its reason
    ASSERT_EQ(mkdir((dir + "/ordner2.txt").c_str(), 0755), 0);
    std::string fehler;
    EXPECT_FALSE(abschrift_lerndatei_anhaengen((dir + "/ordner2.txt").c_str(), "seite.ppm", proben, "", fehler));
    EXPECT_EQ(fehler, "keine regulaere Datei");
}

TEST_F(Abschrift, BadTranscriptFilesAreRefusedWithTheirReason)
{
    ASSERT_TRUE(bereit);
    struct Fall {
        const char *name;
        std::string inhalt;
        const char *grund;
    };
    const Fall faelle[] = {
        {"leer.txt", "", "keine Zeile mit Text"},
        {"blank.txt", "  \n\t\n\r\n", "keine Zeile mit Text"},
        {"binaer.txt", std::string("ab\0cd\n", 6), "Steuerzeichen"},
        {"gross.txt", std::string(ABSCHRIFT_BYTES_MAX + 1, 'a'), "groesser als"},
    };
    for (const Fall &f : faelle) {
        std::vector<Abschriftzeile> zeilen;
        std::string fehler;
        EXPECT_FALSE(abschrift_lesen(datei(f.name, f.inhalt).c_str(), zeilen, fehler)) << f.name;
        EXPECT_NE(fehler.find(f.grund), std::string::npos) << f.name << ": " << fehler;
        EXPECT_TRUE(zeilen.empty()) << f.name;
    }
    std::vector<Abschriftzeile> zeilen;
    std::string fehler;
    EXPECT_FALSE(abschrift_lesen((dir + "/fehlt.txt").c_str(), zeilen, fehler));
    EXPECT_FALSE(fehler.empty());
    EXPECT_FALSE(abschrift_lesen(dir.c_str(), zeilen, fehler));
    EXPECT_EQ(fehler, "keine regulaere Datei");

    // a line of letters no learn code holds is kept with its reason; empty
    // lines count for nothing; CR line ends and tabs are blanks
    ASSERT_TRUE(abschrift_lesen(datei("gut.txt", "eins\tzwei\r\n\nGr\xc3\xbc\xc3\x9f" "e\n drei ").c_str(), zeilen, fehler));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].text, "eins zwei");
    EXPECT_TRUE(zeilen[0].fehler.empty());
    EXPECT_EQ(zeilen[1].nummer, 3);
    EXPECT_NE(zeilen[1].fehler.find("ausserhalb ASCII"), std::string::npos);
    EXPECT_EQ(zeilen[2].text, "drei");
    EXPECT_EQ(zeilen[2].nummer, 4);
}

} // namespace

// A line typed in the window is made a transcript line as a file's line is;
// a control character, which a file may not hold at all, marks its line.
TEST(Abschriftzeile, GetippteZeilen)
{
    const struct {
        std::string text;
        bool zeile;
        const char *gesehen, *grund;
    } faelle[] = {
        {" \tdie Zeile\t ", true, "die Zeile", ""},
        {"   \t ", false, "", ""},
        {"ab\x01" "c", true, "ab\x01" "c", "Steuerzeichen (Byte 1)"},
        {"Gr\xc3\xbc\xc3\x9f" "e", true, "Gr\xc3\xbc\xc3\x9f" "e", "ausserhalb ASCII"},
        {std::string(ABSCHRIFT_ZEILE_MAX + 1, 'a'), true, nullptr, "laenger als"},
    };
    for (const auto &f : faelle) {
        Abschriftzeile z;
        EXPECT_EQ(abschriftzeile_machen(f.text, 7, z), f.zeile) << f.text;
        if (!f.zeile)
            continue;
        EXPECT_EQ(z.nummer, 7);
        if (f.gesehen) {
            EXPECT_EQ(z.text, f.gesehen);
        }
        if (*f.grund) {
            EXPECT_NE(z.fehler.find(f.grund), std::string::npos) << z.fehler;
        } else {
            EXPECT_TRUE(z.fehler.empty()) << z.fehler;
        }
    }
}
