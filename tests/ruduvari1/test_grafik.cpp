// Graphics library parts that need no X server: screen-file parsing and its
// search paths, XLFD heights and font choice, UTF-8 conversion, the window
// title, setsize's encoded options, the world/pixel transform and the point
// batch.
#include "befehl.h"
#include <gtest/gtest.h>  // before Xlib, whose None and Bool macros break it
#include "intern.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Puts text into an anonymous temporary file and rewinds it, so screenfile_suchen reads it like a
// screen file on disk; closing it with fclose also removes it.
FILE *aus_text(const std::string &text)
{
    FILE *f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// One screen-file case: the file text and what screenfile_suchen should return and store for a
// 1920 x 1080 x 24 screen.
struct Dateifall {
    const char *name;
    std::string inhalt;
    int treffer;          // expected result for a 1920 x 1080 x 24 screen
    int xrand, yrand;     // margins of the match
    double aspect;
};

TEST(Bildschirmdatei, LiestEintraegeBisZumFehler)
{
    // A 79-character name is refused and a 78-character one accepted, which pins down the name
    // length limit.
    const std::string langername(79, 'x');
    // Each entry reads quoted name, width, height, depth, four margins and aspect; the third and
    // fourth margin become xrand and yrand. ';' starts a comment at a line start or after an
    // entry, and a malformed entry ends the search with 0 even when a valid entry follows it.
    const Dateifall faelle[] = {
        {"treffer", "\"A\" 1920 1080 24 1 2 3 4 1.25\n", 1, 3, 4, 1.25},
        {"erster treffer gewinnt",
         "\"A\" 1920 1080 24 1 2 3 4 0\n\"B\" 1920 1080 24 9 9 9 9 0\n", 1, 3, 4, 0},
        {"kommentare und andere groesse",
         "; Kopf\n  ; noch einer\n\"klein\" 800 600 24 1 1 1 1 1 ; dahinter\n"
         "\"gross\" 1920 1080 24 5 6 7 8 2\n",
         1, 7, 8, 2},
        {"andere tiefe zaehlt nicht", "\"A\" 1920 1080 8 1 2 3 4 1\n", 0, 0, 0, 0},
        {"leer", "", 0, 0, 0, 0},
        {"name ohne ende", "\"unterminated 1920 1080 24 1 2 3 4 1\n", 0, 0, 0, 0},
        {"name 79 zeichen", "\"" + langername + "\" 1920 1080 24 1 2 3 4 1\n", 0, 0, 0, 0},
        {"name 78 zeichen", "\"" + langername.substr(1) + "\" 1920 1080 24 1 2 3 4 1\n", 1, 3, 4, 1},
        {"fehlende zahlen", "\"A\" 1920 1080 24 1 2\n\"B\" 1920 1080 24 1 2 3 4 1\n", 0, 0, 0, 0},
        {"fehlender aspekt", "\"A\" 1920 1080 24 1 2 3 4\n", 0, 0, 0, 0},
        {"zahl zu gross", "\"A\" 99999999999999999999 1080 24 1 2 3 4 1\n", 0, 0, 0, 0},
        {"muell vor eintrag", "#\"A\" 1920 1080 24 1 2 3 4 1\n", 0, 0, 0, 0},
        {"binaermuell", std::string("\"\x01\xff\x00\x80", 5) + std::string(300, '\xfe'), 0, 0, 0, 0},
    };
    for (const auto &f : faelle) {
        FILE *d = aus_text(f.inhalt);
        Bildschirm b{};
        // -1 marks the result as untouched, so a case without a match can show that nothing was
        // written into it.
        b.xrand = -1;
        EXPECT_EQ(screenfile_suchen(d, 1920, 1080, 24, &b), f.treffer) << f.name;
        if (f.treffer) {
            EXPECT_EQ(b.xrand, f.xrand) << f.name;
            EXPECT_EQ(b.yrand, f.yrand) << f.name;
            EXPECT_DOUBLE_EQ(b.aspect, f.aspect) << f.name;
        } else
            EXPECT_EQ(b.xrand, -1) << f.name << ": no match must leave the result alone";
        std::fclose(d);
    }
}

TEST(Bildschirmdatei, MitgelieferteDateiIstLesbar)
{
    // GLYFANT_QUELLE is normally set by the environment helper linked into each test program,
    // unless the caller already set it.
    std::string quelle = std::getenv("GLYFANT_QUELLE") ? std::getenv("GLYFANT_QUELLE") : "";
    if (quelle.empty()) {  // beside this file's own directory
        quelle = __FILE__;
        // Cuts this file's path at its last "/tests/", leaving the source root; without such a
        // part rfind gives npos and the path stays whole.
        quelle = quelle.substr(0, quelle.rfind("/tests/"));
    }
    std::string pfad = quelle + "/ruduvari1/h/xkorgraf.screens";
    FILE *d = std::fopen(pfad.c_str(), "r");
    ASSERT_NE(d, nullptr) << pfad;
    Bildschirm b{};
    // the shipped file describes the common Full-HD screen
    EXPECT_EQ(screenfile_suchen(d, 1920, 1080, 24, &b), 1);
    EXPECT_EQ(b.xrand, 4);
    EXPECT_EQ(b.yrand, 22);
    std::fclose(d);
}

TEST(Bildschirmdatei, PfadeSindBegrenzt)
{
    char puffer[200];
    // pfad_bauen returns 1 and the formatted path when it fits into the buffer.
    EXPECT_EQ(pfad_bauen(puffer, sizeof puffer, "%s/%s", "/tmp", "xkorgraf.screens"), 1);
    EXPECT_STREQ(puffer, "/tmp/xkorgraf.screens");
    // A null argument refuses the path with 0.
    EXPECT_EQ(pfad_bauen(puffer, sizeof puffer, "%s/%s", nullptr, "xkorgraf.screens"), 0);
    std::string lang(190, 'd');
    // 190 + 13 + 16 = 219 characters do not fit into 200 bytes, so the path is refused with 0
    // rather than cut.
    EXPECT_EQ(pfad_bauen(puffer, sizeof puffer, "%s/ruduvari1/h/%s", lang.c_str(), "xkorgraf.screens"), 0);
}

// The first line of the file that screenmode_file_open opens shows which of the three places won:
// $h first, then $HOME/ruduvari1/h, then $HOME/work/ruduvari1/h.
TEST(Bildschirmdatei, SuchreihenfolgeUeberHUndHome)
{
    char vorlage[] = "/tmp/grafik_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string dir = vorlage;
    std::string hdir = dir + "/hdir", home = dir + "/home";
    // create_directories returns true only when it actually created the directory, so a leftover
    // path would fail here.
    for (const std::string &ordner : {hdir, home + "/ruduvari1/h", home + "/work/ruduvari1/h"})
        ASSERT_TRUE(std::filesystem::create_directories(ordner)) << ordner;
    auto schreiben = [](const std::string &pfad, const char *text) {
        FILE *f = std::fopen(pfad.c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
    };
    auto erste_zeile = []() {
        FILE *f = screenmode_file_open();
        if (!f)
            return std::string("keine");
        char z[100] = "";
        std::fgets(z, sizeof z, f);
        std::fclose(f);
        return std::string(z);
    };
    // The old values are copied with strdup because a later setenv may replace the string getenv
    // pointed to; they are put back and freed at the end.
    char *alt_h = std::getenv("h") ? strdup(std::getenv("h")) : nullptr;
    char *alt_home = std::getenv("HOME") ? strdup(std::getenv("HOME")) : nullptr;
    setenv("HOME", home.c_str(), 1);
    unsetenv("h");
    EXPECT_EQ(erste_zeile(), "keine");
    schreiben(home + "/work/ruduvari1/h/xkorgraf.screens", "work\n");
    EXPECT_EQ(erste_zeile(), "work\n");
    schreiben(home + "/ruduvari1/h/xkorgraf.screens", "home\n");
    EXPECT_EQ(erste_zeile(), "home\n");
    setenv("h", hdir.c_str(), 1);
    schreiben(hdir + "/xkorgraf.screens", "h\n");
    EXPECT_EQ(erste_zeile(), "h\n");
    // an h too long for the path buffer skips that place
    setenv("h", (std::string(250, '/') + hdir).c_str(), 1);
    // With $h skipped, the copy under $HOME/ruduvari1/h is the next place searched.
    EXPECT_EQ(erste_zeile(), "home\n");
    unsetenv("HOME");
    unsetenv("h");
    // Without HOME and h no place can be built, although all three files still exist.
    EXPECT_EQ(erste_zeile(), "keine");

    if (alt_h) setenv("h", alt_h, 1);
    if (alt_home) setenv("HOME", alt_home, 1);
    std::free(alt_h);
    std::free(alt_home);
    ordner_entfernen(dir);
}

// The height is the number right after "--" in the name; names without it, with a non-digit after
// it, of three characters or fewer, or null give 0.
TEST(Schrift, HoeheAusXlfdName)
{
    const struct {
        const char *name;
        int hoehe;
    } faelle[] = {
        {"-adobe-courier-medium-r-normal--14-140-75-75-m-90-iso8859-1", 14},
        {"-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1", 13},
        {"-adobe-courier-medium-r-normal-x-14-140", 0},
        {"-adobe-courier--x14", 0},
        {"fixed", 0},
        {"--9", 0},  // three characters or fewer
        {"a--9", 9},
        {nullptr, 0},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(scanfonthoehe(f.name), f.hoehe) << (f.name ? f.name : "null");
}

TEST(Schrift, WahlDerTextschriftNachHoehe)
{
    const struct {
        std::vector<int> hoehen;
        int gesucht, index;
    } faelle[] = {
        {{10, 12, 18}, 14, 1},      // largest smaller before the first larger one
        {{18, 10, 12}, 14, 0},      // nothing smaller seen yet: the larger one
        {{10, 14, 12}, 14, 1},      // exact height
        {{10, 12, 12, 8}, 14, 1},   // none reaches it: the largest, earliest of equals
        {{20}, 8, 0},
    };
    // font_waehlen returns an index into the height array, not a height.
    for (const auto &f : faelle)
        EXPECT_EQ(font_waehlen(f.hoehen.data(), static_cast<int>(f.hoehen.size()), f.gesucht), f.index);
}

TEST(Schrift, Utf8NachIsolatin1)
{
    const struct {
        const char *text;
        int n;
        const char *ergebnis;
    } faelle[] = {
        {"\xC3\xB6", 10, "\xF6"},
        {"Gr\xC3\xBC\xC3\x9F" "e", 10, "Gr\xFC\xDF" "e"},
        {"\xC2\xA0x", 10, "\xA0x"},
        {"\xE2\x82\xAC", 10, "\xE2\x82\xAC"},  // other sequences pass through
        {"\xC3(", 10, "\xC3("},                // no continuation byte
        {"\xC3", 10, "\xC3"},                  // lead byte at the end
        {"abcdef", 4, "abc"},
        {"\xC3\xA4\xC3\xA4", 2, "\xE4"},
        {"abc", 1, ""},
    };
    for (const auto &f : faelle) {
        char ziel[16];
        // The buffer is filled with 'Z' so the check below can catch a write at position n.
        std::memset(ziel, 'Z', sizeof ziel);
        // n counts the whole buffer with its terminator: "abcdef" with n = 4 gives "abc", and two
        // two-byte "ä" with n = 2 leave only one Latin-1 byte.
        utf8_to_isolatin1(ziel, f.text, f.n);
        EXPECT_STREQ(ziel, f.ergebnis) << f.text;
        EXPECT_EQ(ziel[f.n], 'Z') << "wrote past n";
    }
}

TEST(Fenster, TitelWirdUmgewandeltUndGekuerzt)
{
    // set_kortitel converts the title from UTF-8 to Latin-1 into korgraf_fenstername and cuts it
    // to 199 characters.
    set_kortitel("B\xC3\xA4ume");
    EXPECT_STREQ(korgraf_fenstername, "B\xE4ume");
    std::string lang(300, 't');
    set_kortitel(lang.c_str());
    EXPECT_EQ(std::strlen(korgraf_fenstername), 199u);
    set_kortitel("  RUDUVARI1   Version 2.97");
    // The version number is taken from the text after "Version", with the leading blanks of the
    // title ignored.
    EXPECT_DOUBLE_EQ(get_korgraf_version(), 2.97);
}

TEST(Fenster, SetsizeZerlegtTiefe)
{
    const struct {
        int tiefe;
        int mydept, hintergrund, debug;
    } faelle[] = {
        {24, 24, 0, 0},
        {32024, 24, 1, 0},
        {2024, 24, 0, 2},
        {34024, 24, 1, 2},
    };
    // In these cases 32000 added to the depth sets hintergrundflag and 2000 sets debug to 2; 34024
    // = 32000 + 2000 + 24 sets both and still leaves mydept at 24.
    for (const auto &f : faelle) {
        debug = 0;
        menubalkenhoehe = 20;
        setsize(1000, 700, f.tiefe);
        EXPECT_EQ(mydept, f.mydept) << f.tiefe;
        EXPECT_EQ(hintergrundflag, f.hintergrund) << f.tiefe;
        EXPECT_EQ(debug, f.debug) << f.tiefe;
        // Window size traced: 1000 + 1 = 1001 wide, and 700 + 20 for the menu bar + 1 = 721 high.
        EXPECT_EQ(winbreite, 1001);
        EXPECT_EQ(winhoehe, 721);
    }
    // A zero width and a negative height are taken over unchanged, with nothing added for the
    // frame or the menu bar.
    setsize(0, -7500, 24);
    EXPECT_EQ(winbreite, 0);
    EXPECT_EQ(winhoehe, -7500);
    // Puts the globals the loop changed back to zero so they do not leak into later tests.
    debug = 0;
    menubalkenhoehe = 0;
}

// World window 0..1 in both directions on a 1000 x 700 drawing area under a 20-pixel menu bar;
// skalierung_berechnen has to run after the limits are set, and the point batch is emptied for
// every test.
class Welt : public ::testing::Test {
protected:
    void SetUp() override
    {
        breite = 1000;
        hoehe = 700;
        menubalkenhoehe = 20;
        korgraf_xmin = korgraf_ymin = 0;
        korgraf_xmax = korgraf_ymax = 1;
        skalierung_berechnen();
        plo_i = 0;
        x2 = y2 = 0;
    }
    void TearDown() override { menubalkenhoehe = 0; }
};

TEST_F(Welt, WeltNachPixelBegrenzt)
{
    const struct {
        double x, y;
        int px, py;
    } faelle[] = {
        {0, 0, 0, 719},     {1, 1, 999, 20},   {0.5, 0.5, 500, 369}, {2, -1, 999, 719},
        {-5, 7, 0, 20},     {1e300, -1e300, 999, 719},
        {NAN, NAN, 0, 719},  // NaN counts as the lower edge
        {INFINITY, -INFINITY, 999, 719},
    };
    for (const auto &f : faelle) {
        int px = -1, py = -1;
        // x 0..1 maps to columns 0..999 and y 0..1 to rows 719..20, upward; 0.5, 0.5 lands on
        // column 500, row 369. Values outside, infinite ones too, are clamped to the edge.
        koorduser2pix(&px, &py, f.x, f.y);
        EXPECT_EQ(px, f.px) << f.x << "," << f.y;
        EXPECT_EQ(py, f.py) << f.x << "," << f.y;
    }
    int px, py;
    // The q variant does not clamp: x = 2 gives column 1998, twice the window width.
    qkoorduser2pix(&px, &py, 2, -1);
    EXPECT_EQ(px, 1998);
    EXPECT_EQ(py, 719 + 698);  // -698.5 truncates toward zero
    qkoorduser2pix(&px, &py, NAN, 1e300);
    EXPECT_EQ(px, 0);
}

TEST_F(Welt, PixelZurueckInWeltAufHalbenPixelGenau)
{
    // A point mapped to pixels and back has to come within half a pixel step, korgraf_dx or
    // korgraf_dy, of where it started.
    for (double x : {0.0, 0.123, 0.5, 0.777, 1.0})
        for (double y : {0.0, 0.31, 0.5, 0.999}) {
            int px, py;
            koorduser2pix(&px, &py, x, y);
            double wx, wy;
            koordpix2user(px, py, &wx, &wy);
            EXPECT_NEAR(wx, x, 0.5 * korgraf_dx + 1e-12);
            EXPECT_NEAR(wy, y, 0.5 * korgraf_dy + 1e-12);
        }
    double wx, wy;
    koordpix2user(0, 800, &wx, &wy);  // below the drawing area
    EXPECT_LT(wy, 0);
}

TEST_F(Welt, LaengenRundenWegVonNull)
{
    korgraf_xs = korgraf_ys = 10;
    int dx, dy;
    // With a scale of 10, -0.25 becomes -2.5 and rounds away from zero to -3.
    deltakoorduser2pix(&dx, &dy, -0.25, 0.25);
    EXPECT_EQ(dx, -3);
    EXPECT_EQ(dy, 3);
    EXPECT_EQ(idfix(2.5), 3);
    EXPECT_EQ(idfix(-2.5), -3);
    EXPECT_EQ(idfix(-2.4), -2);
    EXPECT_EQ(idfix(NAN), 0);
}

TEST_F(Welt, StapelSchliesstLueckenlosAn)
{
    // 450 draws: batches of 200 and 200 points, 51 waiting for the flush
    for (int i = 0; i < 450; ++i) {
        // Pen 2 draws to the point. After each flush the last point stays as the start of the next
        // batch, so 450 draws leave 1 + 51 = 52 points pending.
        q2plot(i / 450.0, 0.5, 2);
        if (i == 199 || i == 398) {
            EXPECT_EQ(plo_i, 1) << i;
            EXPECT_EQ(feld[0].x, x2) << "the next batch starts at the last point";
        }
    }
    EXPECT_EQ(plo_i, 52);
    // Pen 4 flushes the batch and again keeps one point.
    q2plot(0, 0, 4);
    EXPECT_EQ(plo_i, 1);

    // Pen 3 moves: the batch starts over with just this point, at pixel 500, 369.
    q2plot(0.5, 0.5, 3);
    EXPECT_EQ(plo_i, 1);
    EXPECT_EQ(feld[0].x, 500);
    EXPECT_EQ(feld[0].y, 369);
    q2plot(0.2, 0.2, 1);  // pen values below 2 do nothing
    EXPECT_EQ(plo_i, 1);
    EXPECT_EQ(feld[0].x, 500);
}

}  // namespace
