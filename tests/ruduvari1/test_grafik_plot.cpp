// Plot files written through the library's own drawing calls (no X server
// needed): EPS rendered by Ghostscript, IFF "VECT" checked by a small reader
// of its own, the plot-command file, rundezahl, Getenv/Setenv and ffwrite.
#include "befehl.h"
#include <gtest/gtest.h>  // before Xlib, whose None and Bool macros break it
#include "intern.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string lesen(const std::string &pfad)
{
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Counts occurrences of the pattern, overlapping ones included, since each search restarts one
// byte past the previous hit.
size_t zaehlen(const std::string &text, const std::string &muster)
{
    size_t n = 0;
    for (size_t p = text.find(muster); p != std::string::npos; p = text.find(muster, p + 1))
        ++n;
    return n;
}

// A private directory as working directory, PLOTSAVE naming a file in it,
// and the world window 0..1 x 0..1 on a 1000 x 700 drawing area.
class Plotdatei : public ::testing::Test {
protected:
    std::string dir, datei, altes_cwd;
    void SetUp() override
    {
        char vorlage[] = "/tmp/grafik_plot_XXXXXX";
        ASSERT_NE(mkdtemp(vorlage), nullptr);
        dir = vorlage;
        datei = dir + "/bild.plot";
        char cwd[4096];
        // The old working directory is kept for TearDown; if getcwd fails, "." is kept instead.
        altes_cwd = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("PLOTSAVE", datei.c_str(), 1);
        // With ENV unset, Getenv answers from the process environment.
        unsetenv("ENV");
        breite = 1000;
        hoehe = 700;
        menubalkenhoehe = 0;
        korgraf_breite = 1000;
        korgraf_hoehe = 700;
        korgraf_tiefe = 24;
        // With a black screen background, white is written to the plot file as black, as the EPS
        // test checks.
        hintergrundistschwarz = 1;
        plo_i = 0;
    }
    void TearDown() override
    {
        // Ends plot saving first, then resets the drawing globals the tests changed, and leaves
        // the private directory before removing it.
        plotsave("AUS");
        korgraf_initalflag = 0;
        korgraf_tiefe = 0;
        kor_farbe = -1;
        setpattern(64);
        unsetenv("PLOTSAVE");
        if (chdir(altes_cwd.c_str()) != 0)
            std::perror("chdir");
        ordner_entfernen(dir);
    }
    static void linie(double x1, double y1, double x2, double y2)
    {
        q2plot(x1, y1, 3);
        q2plot(x2, y2, 2);
    }
};

// Renders an EPS file with Ghostscript at 72 dpi on a fixed letter page into
// a grey raster; row 0 is the top of the page.
struct Raster {
    int breite = 0, hoehe = 0;
    std::vector<unsigned char> grau;
    bool ok = false;
    // Row-major: the pixel at x, y is at index y * breite + x; callers have to stay inside the
    // raster.
    int at(int x, int y) const { return grau[static_cast<size_t>(y) * breite + x]; }
};

// Renders the EPS to a raw PGM file and returns it as a grey raster; ok stays false when gs fails,
// the header is not "P5" with a positive size, or the data is short.
Raster rendern(const std::string &eps, const std::string &dir, std::string *meldungen)
{
    Raster r;
    std::string pgm = dir + "/bild.pgm", log = dir + "/gs.log";
    std::vector<std::string> argv = woerter("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -r72 "
                                            "-dDEVICEWIDTHPOINTS=612 -dDEVICEHEIGHTPOINTS=792 -dFIXEDMEDIA");
    argv.push_back("-sOutputFile=" + pgm);
    argv.push_back(eps);
    // Ghostscript's messages land in gs.log and go back to the caller even when the call fails, so
    // a failed test can show them.
    int rc = befehl_protokolliert(argv, log);
    *meldungen = lesen(log);
    if (rc != 0)
        return r;
    std::string p = lesen(pgm);
    // header: magic, width, height, maximum, each after white space or # comments
    size_t pos = 0;
    // Skips white space and # comments, then returns the next run of non-space bytes; at the end
    // of the data it returns "".
    auto wort = [&]() {
        for (;;) {
            while (pos < p.size() && std::isspace(static_cast<unsigned char>(p[pos])))
                ++pos;
            if (pos < p.size() && p[pos] == '#') {
                while (pos < p.size() && p[pos] != '\n')
                    ++pos;
                continue;
            }
            break;
        }
        size_t a = pos;
        while (pos < p.size() && !std::isspace(static_cast<unsigned char>(p[pos])))
            ++pos;
        return p.substr(a, pos - a);
    };
    std::string magic = wort();
    r.breite = std::atoi(wort().c_str());
    r.hoehe = std::atoi(wort().c_str());
    // The maximum grey value is read and not used.
    wort();
    // Exactly one white-space byte separates the header from the binary rows.
    ++pos;
    if (magic != "P5" || r.breite <= 0 || r.hoehe <= 0)
        return r;
    size_t n = static_cast<size_t>(r.breite) * r.hoehe;
    size_t anfang = pos;
    if (p.size() < anfang + n)
        return r;
    r.grau.assign(p.begin() + static_cast<long>(anfang), p.begin() + static_cast<long>(anfang + n));
    r.ok = true;
    return r;
}

TEST_F(Plotdatei, EpsWirdVonGhostscriptGezeichnet)
{
    // POST selects EPS output; after inital_new qsaveflag is 1, and term_refresh completes the
    // file and sets it back to 0.
    plotsave("POST");
    inital_new(0, 0, 1, 1);
    ASSERT_EQ(qsaveflag, 1);
    rgbcolor(255, 255, 255);  // white on the black screen prints black
    linie(0.1, 0.5, 0.9, 0.5);
    linie(0.3, 0.1, 0.3, 0.9);
    // The EPS test expects this pattern to show as "3 setlinewidth [2 5 ] 0 setdash".
    setpattern(0x161);        // thick dotted
    linie(0.1, 0.2, 0.9, 0.2);
    setpattern(64);
    // a colour change in the middle of a polyline keeps the path drawable
    q2plot(0.6, 0.7, 3);
    q2plot(0.7, 0.7, 2);
    rgbcolor(255, 0, 0);
    q2plot(0.8, 0.7, 2);
    itextsize(10, 14, nullptr, 1);
    // Parentheses and backslashes have to be escaped inside PostScript strings, as the searches
    // below check.
    ischrift(100, 100, "Klammern ( ) und \\ und ) allein", 0);
    ischrift(200, 200, "(schraeg", 30);
    term_refresh();
    EXPECT_EQ(qsaveflag, 0);

    std::string eps = lesen(datei);
    // rfind at position 0 works as a prefix check: the header and "save" open the file.
    EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-1.2\n%%Creator: ruduvari1 Version 2.97\n"
                        "%%BoundingBox: -10 -19 564 788\nsave\n", 0), 0u) << eps.substr(0, 200);
    // The page is rotated by -90 degrees after moving up 750 points, so the picture lies across
    // the page.
    EXPECT_NE(eps.find("0 750 translate  -90 rotate\n"), std::string::npos);
    EXPECT_NE(eps.find("0.000000 0.000000 0.000000 setrgbcolor\n"), std::string::npos);
    EXPECT_NE(eps.find("3 setlinewidth [2 5 ] 0 setdash\n"), std::string::npos);
    EXPECT_NE(eps.find("(Klammern \\( \\) und \\\\ und \\) allein) show"), std::string::npos);
    EXPECT_NE(eps.find("rotate (\\(schraeg) show grestore"), std::string::npos);
    EXPECT_NE(eps.find(" showpage\nrestore\n"), std::string::npos);

    std::string meldungen;
    Raster r = rendern(datei, dir, &meldungen);
    ASSERT_TRUE(r.ok) << meldungen;
    EXPECT_EQ(meldungen.find("Error"), std::string::npos) << meldungen;
    // world (x, y) -> PostScript (750x, 558y) -> page column 558y, row 42 + 750x
    auto dunkel = [&](double x, double y) {
        // Example: world 0.5, 0.5 gives page column 279 and row 42 + 375 = 417.
        int spalte = static_cast<int>(std::lround(558 * y)), zeile = static_cast<int>(std::lround(42 + 750 * x));
        int m = 255;
        // The darkest of the 3 x 3 pixels around the spot is taken, so a thin line is found
        // despite rounding.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                m = std::min(m, r.at(spalte + dx, zeile + dy));
        return m < 200;  // ink of any colour on the white page
    };
    EXPECT_TRUE(dunkel(0.5, 0.5));
    EXPECT_TRUE(dunkel(0.12, 0.5));
    EXPECT_TRUE(dunkel(0.88, 0.5));
    EXPECT_TRUE(dunkel(0.3, 0.8));
    EXPECT_TRUE(dunkel(0.75, 0.7)) << "second part of the polyline after the colour change";
    // No line passes near 0.5, 0.6: the lines lie at y = 0.5, 0.2 and 0.7 and at x = 0.3.
    EXPECT_FALSE(dunkel(0.5, 0.6));
    EXPECT_FALSE(dunkel(0.05, 0.5)) << "the line starts at 0.1";
    EXPECT_FALSE(dunkel(0.95, 0.5)) << "the line ends at 0.9";
}

TEST_F(Plotdatei, EpsLangePolylinieUndMusterOhneAenderung)
{
    plotsave("POST");
    inital_new(0, 0, 1, 1);
    q2plot(0, 0, 3);
    for (int i = 1; i <= 250; ++i)
        q2plot(i / 250.0, (i % 2) * 0.1, 2);
    // Comparing the file position before and after shows that setting the current pattern again
    // writes no bytes.
    long vorher = std::ftell(korgraf_fpbild);
    setpattern(64);  // the current pattern: writes nothing
    EXPECT_EQ(std::ftell(korgraf_fpbild), vorher);
    term_refresh();
    std::string eps = lesen(datei);
    // Counting starts after the rotation line, so nothing in the header is counted.
    std::string koerper = eps.substr(eps.find("rotate\n"));
    EXPECT_EQ(zaehlen(koerper, " d"), 250u);
    EXPECT_EQ(zaehlen(koerper, "dsm"), 2u);
    // the 100th and the 200th draw carry the stroke
    size_t erstes = koerper.find("dsm"), zweites = koerper.find("dsm", erstes + 1);
    // The cut ends just before "dsm", so the 100th draw's own " d" is not counted: 99 draws come
    // before it.
    EXPECT_EQ(zaehlen(koerper.substr(0, erstes), " d"), 99u);
    EXPECT_EQ(zaehlen(koerper.substr(0, zweites), " d"), 199u);

    // the next picture rewrites the file
    inital_new(0, 0, 1, 1);
    linie(0, 0, 1, 1);
    term_refresh();
    eps = lesen(datei);
    // The second picture replaces the first, so the file holds a single header.
    EXPECT_EQ(zaehlen(eps, "%!PS-Adobe"), 1u);
    EXPECT_EQ(zaehlen(eps.substr(eps.find("rotate\n")), "dsm"), 0u);
}

// ---- IFF ----
struct Iffsatz {
    int farbe;
    std::vector<std::pair<int, int>> punkte;
};

// Big-endian reads; each byte goes through unsigned char so bytes from 0x80 up are not
// sign-extended.
unsigned be16(const std::string &d, size_t o)
{
    return static_cast<unsigned>(static_cast<unsigned char>(d[o]) << 8 | static_cast<unsigned char>(d[o + 1]));
}
unsigned long be32(const std::string &d, size_t o) { return static_cast<unsigned long>(be16(d, o)) << 16 | be16(d, o + 2); }

// Checks the chunk structure and returns the polyline records.
std::vector<Iffsatz> iff_lesen(const std::string &d)
{
    std::vector<Iffsatz> saetze;
    EXPECT_GE(d.size(), 112u);
    if (d.size() < 112)
        return saetze;
    EXPECT_EQ(d.substr(0, 4), "FORM");
    // Layout: FORM header of 12 bytes, CMAP at 12 with 52 bytes of data, BMHD at 72 with 20, VBDY
    // at 100 holding the coordinate range 65000 x 49512, then the records from byte 112.
    EXPECT_EQ(be32(d, 4), d.size() - 8);
    EXPECT_EQ(d.substr(8, 4), "VECT");
    EXPECT_EQ(d.substr(12, 4), "CMAP");
    EXPECT_EQ(be32(d, 16), 52u);
    // Colour data starts at 20 with three bytes per colour, so the red of colour 2 sits at 26.
    EXPECT_EQ(static_cast<unsigned char>(d[20 + 3 * 2]), 255);  // red of colour 2
    EXPECT_EQ(d.substr(72, 4), "BMHD");
    EXPECT_EQ(be32(d, 76), 20u);
    EXPECT_EQ(be16(d, 80), 1000u);
    EXPECT_EQ(be16(d, 82), 700u);
    EXPECT_EQ(static_cast<unsigned char>(d[88]), 1);  // planes
    EXPECT_EQ(d.substr(100, 4), "VBDY");
    EXPECT_EQ(be32(d, 104), d.size() - 108);
    EXPECT_EQ(be16(d, 108), 65000u);
    EXPECT_EQ(be16(d, 110), 49512u);
    size_t o = 112;
    while (o + 2 <= d.size()) {
        Iffsatz s;
        // A record is a count byte, a colour byte, then count pairs of 16-bit coordinates.
        size_t n = static_cast<unsigned char>(d[o]);
        s.farbe = static_cast<unsigned char>(d[o + 1]);
        o += 2;
        EXPECT_GE(n, 2u);
        EXPECT_LE(o + 4 * n, d.size()) << "record runs past the end";
        // A record that would run past the end stops the scan; the check after the loop then fails
        // because the records do not fill the chunk.
        if (o + 4 * n > d.size())
            break;
        for (size_t i = 0; i < n; ++i, o += 4)
            s.punkte.push_back({static_cast<int>(be16(d, o)), static_cast<int>(be16(d, o + 2))});
        saetze.push_back(s);
    }
    EXPECT_EQ(o, d.size());
    return saetze;
}

TEST_F(Plotdatei, IffVektorenUndChunklaengen)
{
    plotsave("IFF");
    inital_new(0, 0, 1, 1);
    color(2);
    q2plot(0, 0, 3);
    // 299 draws after the move make 300 points; a record holds at most 255, so the second one
    // takes the other 45 plus the repeated joint point: 46.
    for (int i = 1; i < 300; ++i)
        q2plot(i / 300.0, 0.5, 2);
    q2plot(0.5, 0.5, 3);  // a move after a move writes nothing
    color(5);
    q2plot(0.2, 0.2, 3);
    // x = 2 and y = -1 clamp to 65000 and 0; y grows upward in the file.
    q2plot(2.0, -1.0, 2);  // beyond the window: clamped into the file's range
    q2plot(1.0, 1.0, 2);
    term_refresh();
    auto saetze = iff_lesen(lesen(datei));
    ASSERT_EQ(saetze.size(), 3u);
    EXPECT_EQ(saetze[0].punkte.size(), 255u);
    EXPECT_EQ(saetze[1].punkte.size(), 46u);
    EXPECT_EQ(saetze[1].punkte.front(), saetze[0].punkte.back()) << "the second part starts where the first ends";
    EXPECT_EQ(saetze[0].farbe, 2);
    EXPECT_EQ(saetze[0].punkte[0], std::make_pair(0, 0));
    // Traced: 0.5 * 49512 + 0.5 = 24756.5, stored as 24756.
    EXPECT_EQ(saetze[1].punkte.back().second, static_cast<int>(0.5 * 49512 + 0.5));
    EXPECT_EQ(saetze[2].farbe, 5);
    ASSERT_EQ(saetze[2].punkte.size(), 3u);
    EXPECT_EQ(saetze[2].punkte[1], std::make_pair(65000, 0));
    EXPECT_EQ(saetze[2].punkte[2], std::make_pair(65000, 49512));
}

TEST_F(Plotdatei, PlotbefehleMitAchsenUndAnhaengen)
{
    // a file of the name the old system's helper used must survive
    {
        // A user file named tella.fdl lies in the working directory and has to come through both
        // pictures unchanged.
        std::ofstream f("tella.fdl");
        f << "nutzerdaten\n";
    }
    plotsave("TELLA");
    // inital_new reports the axis length on stdout, captured here.
    testing::internal::CaptureStdout();
    inital_new(0, -2, 10, 3);
    std::string aus = testing::internal::GetCapturedStdout();
    q2plot(1, 1, 3);
    for (int i = 0; i < 7; ++i)
        q2plot(1 + i, 2, 2);
    term_refresh();
    inital_new(0, -2, 10, 3);
    linie(0, 0, 5, 1);
    term_refresh();
    std::string t = lesen(datei);
    EXPECT_EQ(lesen("tella.fdl"), "nutzerdaten\n");
    // Two "PAGE LAYOUT" lines show the second picture was appended to the first.
    EXPECT_EQ(zaehlen(t, "PAGE LAYOUT IS HRH.\n"), 2u) << "appended, not rewritten";
    EXPECT_NE(t.find("MESSAGE X 5, MESSAGE Y 2.7.\n"), std::string::npos) << t;
    // y window crosses 0: the axis starts at 0
    EXPECT_NE(t.find("Y MINIMUM 0 MAXIMUM 3.\n"), std::string::npos) << t;
    EXPECT_NE(t.find("X MINIMUM 0.1 MAXIMUM 10.\n"), std::string::npos) << t;
    EXPECT_NE(t.find("X AXIS LENGTH "), std::string::npos);
    EXPECT_NE(aus.find("laenge="), std::string::npos) << aus;
    // The move to 1, 1 and the seven draws make eight points, written as x y pairs five to a line.
    EXPECT_NE(t.find("INPUT DATA.\n\n\"1\"\n\n1 1 1 2 2 2 3 2 4 2 \n5 2 6 2 7 2 \nEOD.\nGO.\n"), std::string::npos) << t;
}

TEST_F(Plotdatei, FehlerBeimOeffnenUndSchreiben)
{
    // The directory fehlt does not exist, so opening fails; the message is printed and qsaveflag
    // stays 0 while the drawing calls go on without a file.
    setenv("PLOTSAVE", (dir + "/fehlt/bild.eps").c_str(), 1);
    testing::internal::CaptureStdout();
    plotsave("POST");
    inital_new(0, 0, 1, 1);
    linie(0, 0, 1, 1);
    term_refresh();
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("Fehler beim Oeffnen von '" + dir + "/fehlt/bild.eps'"), std::string::npos) << aus;
    EXPECT_EQ(qsaveflag, 0);

    // /dev/full can be opened but every write fails with ENOSPC; 3000 lines give enough output for
    // the failing write to reach the device and be reported.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    setenv("PLOTSAVE", "/dev/full", 1);
    testing::internal::CaptureStdout();
    plotsave("POST");
    inital_new(0, 0, 1, 1);
    for (int i = 0; i < 3000; ++i)
        linie(0, 0, i / 3000.0, 1);
    term_refresh();
    aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("Fehler beim Schreiben von '/dev/full'"), std::string::npos) << aus;
}

TEST_F(Plotdatei, GetenvUndSetenv)
{
    setenv("GRAFIK_TESTWERT", "aus der Umgebung", 1);
    EXPECT_STREQ(Getenv("GRAFIK_TESTWERT"), "aus der Umgebung");
    testing::internal::CaptureStdout();
    // Without ENV, Setenv prints this hint and stores nothing.
    Setenv("GRAFIK_TESTWERT", "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "kann $ENV nicht finden (in .profile setzen!)\n");

    setenv("ENV", dir.c_str(), 1);
    EXPECT_STREQ(Getenv("GRAFIK_TESTWERT"), "aus der Umgebung") << "no file: the variable";
    // With ENV naming a directory, Setenv writes the value and a line end into a file named after
    // the variable, and Getenv then prefers that file over the environment.
    Setenv("GRAFIK_TESTWERT", "aus der Datei");
    EXPECT_EQ(lesen(dir + "/GRAFIK_TESTWERT"), "aus der Datei\n");
    EXPECT_STREQ(Getenv("GRAFIK_TESTWERT"), "aus der Datei");
    Setenv("GRAFIK_TESTWERT", "");
    EXPECT_STREQ(Getenv("GRAFIK_TESTWERT"), "");
    {
        std::ofstream f(dir + "/GRAFIK_TESTWERT");
        f << std::string(500, 'w');
    }
    // A value read from the file is cut to 199 characters.
    EXPECT_EQ(std::strlen(Getenv("GRAFIK_TESTWERT")), 199u);
    // A null name is passed; the test only needs the call to return.
    Setenv(nullptr, "x");

    // the plot file's name comes from there too
    Setenv("PLOTSAVE", (dir + "/ueber_env.eps").c_str());
    plotsave("POST");
    inital_new(0, 0, 1, 1);
    linie(0, 0, 1, 1);
    term_refresh();
    EXPECT_NE(lesen(dir + "/ueber_env.eps").find("%!PS-Adobe"), std::string::npos);
    unsetenv("ENV");
    unsetenv("GRAFIK_TESTWERT");
}

TEST(Plotzahlen, FfwriteSchreibtGrossEndian)
{
    FILE *f = std::tmpfile();
    unsigned int w = 0x01020304;
    unsigned short h[2] = {0xA0B0, 0x0C0D};
    // ffwrite writes each item of the given size in big-endian order, whatever the host order, and
    // returns the number of items.
    EXPECT_EQ(ffwrite(reinterpret_cast<const char *>(&w), 4, 1, f), 1);
    EXPECT_EQ(ffwrite(reinterpret_cast<const char *>(h), 2, 2, f), 2);
    EXPECT_EQ(w, 0x01020304u) << "the data stays as it was";
    std::rewind(f);
    unsigned char b[8] = {};
    ASSERT_EQ(std::fread(b, 1, 8, f), 8u);
    const unsigned char erwartet[8] = {1, 2, 3, 4, 0xA0, 0xB0, 0x0C, 0x0D};
    EXPECT_EQ(std::memcmp(b, erwartet, 8), 0);
    std::fclose(f);
}

TEST(Plotzahlen, RundezahlWaehltDieRundesteZahl)
{
    const struct {
        double a, b, r;
    } faelle[] = {
        {0.37, 0.42, 0.4}, {7, 30, 10},     {-5, -3, -5},       {1234, 1240, 1240},
        {3, 5, 5},         {12, 17, 15},    {0.037, 0.042, 0.04}, {0.61, 0.67, 0.65},
        {0.5, 0.9, 0.5},   {0.15, 0.35, 0.2}, {0.41, 0.46, 0.45}, {-1, 2, 0},
        {250, 260, 250},   {0.001, 0.5, 0.1}, {47, 43, 45},
    };
    // rundezahl picks the roundest number inside the interval, e.g. 10 in 7..30, 15 in 12..17, 0
    // in -1..2; 0.5..0.9 gives 0.5 because 1 lies outside, and the order of the bounds does not
    // matter, as 47..43 giving 45 shows.
    for (const auto &f : faelle)
        EXPECT_NEAR(rundezahl(f.a, f.b), f.r, 1e-9 * std::max(1.0, std::fabs(f.r))) << f.a << " .. " << f.b;
    // whatever the interval, the answer lies in it
    for (int i = 1; i < 400; ++i) {
        // lo runs from about 1e-3 to 1e3 times a factor up to 1.78, and hi lies 0.01 % to 3 %
        // above it, so narrow intervals over many magnitudes are covered.
        double lo = std::pow(10.0, (i % 37) / 6.0 - 3) * (1 + (i % 7) * 0.13);
        double hi = lo * (1 + (i % 11) * 0.003 + 0.0001);
        double r = rundezahl(lo, hi);
        EXPECT_GE(r, lo * (1 - 1e-12)) << lo << " .. " << hi;
        EXPECT_LE(r, hi * (1 + 1e-12)) << lo << " .. " << hi;
    }
}

}  // namespace
