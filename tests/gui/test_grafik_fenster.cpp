// The graphics library against a real X server (a private Xvfb): window size
// and title, screen probing, colours, lines under the world transform, the
// point batch, exclusive-or drawing, the backing copy, double buffering,
// images, fonts and text. Pixels are read back with XGetImage.
#include <gtest/gtest.h>  // before Xlib, whose None and Bool macros break it
#include "intern.h"
#include "xvfb.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Syncs first so that pending drawing is on the screen; returns ~0UL if the read fails, a value no
// test expects.
unsigned long pixel_von(Drawable d, int x, int y)
{
    XSync(dpy, False);
    XImage *bild = XGetImage(dpy, d, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!bild)
        return ~0UL;
    unsigned long p = XGetPixel(bild, 0, 0);
    XDestroyImage(bild);
    return p;
}

// Reads from win10, the program window.
unsigned long pixel(int x, int y) { return pixel_von(win10, x, y); }

// All pixels of a rectangle, to compare pictures.
std::vector<unsigned long> ausschnitt(Drawable d, int x, int y, int w, int h)
{
    XSync(dpy, False);
    std::vector<unsigned long> v;
    XImage *bild = XGetImage(dpy, d, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!bild)
        return v;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            v.push_back(XGetPixel(bild, i, j));
    XDestroyImage(bild);
    return v;
}

// The RGB colour the server shows for a pixel value (for 8-bit screens).
unsigned long rgb_von(unsigned long p)
{
    // XQueryColor reports 16-bit channels; keeping each high byte turns red 0x8000 into 0x80.
    XColor c{};
    c.pixel = p;
    XQueryColor(dpy, DefaultColormapOfScreen(screen), &c);
    return static_cast<unsigned long>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

// Opens the window as the program does: usable screen size capped at 1280 x
// 1024 and depth 24, world window 0..1.25 x 0..1, white picture.
void fenster_wie_main(int *sbreite = nullptr, int *shoehe = nullptr)
{
    // On the 1920 x 1080 server getmaxsize reports 1916 x 1058, so the caps give a 1280 x 1024
    // area.
    int b = 0, h = 0, t = 0, k = 0;
    getmaxsize(&b, &h, &t, &k);
    if (sbreite) *sbreite = b;
    if (shoehe) *shoehe = h;
    setsize(std::min(b, 1280), std::min(h, 1024), std::min(t, 24));
    qinital(1, 0, 0, 1.25, 1);
    screenclear(0xffffff);
}

// Closes the window, frees the colour table and restores the globals that tests change, so every
// test starts from the same state; scxrand 6 and scyrand 26 are the values VollbildOhneRaender
// expects back after full screen.
void zuruecksetzen()
{
    term_exit();
    farbtabelle_freigeben();
    bpen = -1;
    kor_farbe = -1;
    xsync_modus = 0;
    scxrand = 6;
    scyrand = 26;
    korgraf_aspect = 1.0;
    plo_i = 0;
}

// All three suites share this static server: each suite's SetUpTestSuite creates its own screen
// size and depth, and TearDownTestSuite releases it.
class Bildschirm24 : public ::testing::Test {
protected:
    static std::unique_ptr<XvfbServer> server;
    static void SetUpTestSuite() { server = std::make_unique<XvfbServer>("1920x1080x24"); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(server->laeuft());
        // Points DISPLAY at this suite's server before the test opens a window.
        setenv("DISPLAY", server->name().c_str(), 1);
    }
    void TearDown() override { zuruecksetzen(); }
};
std::unique_ptr<XvfbServer> Bildschirm24::server;

TEST_F(Bildschirm24, FensterGroesseTitelUndSchriften)
{
    int b = 0, h = 0;
    fenster_wie_main(&b, &h);
    EXPECT_EQ(b, 1916);  // Full-HD row: margins 4 and 22
    EXPECT_EQ(h, 1058);
    EXPECT_EQ(korgraf_xborder, 8);
    EXPECT_EQ(korgraf_yborder, 32);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(dpy, win10, &a));
    // The window is one pixel wider and taller than the 1280 x 1024 area and is centred across: x
    // = (1920 - 1281) / 2 = 319.
    EXPECT_EQ(a.width, 1281);
    EXPECT_EQ(a.height, 1025);
    EXPECT_EQ(a.x, (1920 - 1281) / 2);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(korgraf_breite, 1280);
    EXPECT_EQ(korgraf_hoehe, 1024);
    EXPECT_EQ(korgraf_tiefe, 24);
    char *name = nullptr;
    ASSERT_TRUE(XFetchName(dpy, win10, &name));
    EXPECT_STREQ(name, "  RUDUVARI1   Version 2.97");
    XFree(name);

    // The UTF-8 title must arrive in the STRING property as the single Latin-1 byte 0xE4.
    set_kortitel("T\xC3\xA4st");
    Atom typ;
    int format;
    unsigned long n, rest;
    unsigned char *daten = nullptr;
    XGetWindowProperty(dpy, win10, XA_WM_NAME, 0, 100, False, XA_STRING, &typ, &format, &n, &rest, &daten);
    ASSERT_NE(daten, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(daten), n), "T\xE4st");
    XFree(daten);

    // the close request of a window manager is announced
    Atom *protokolle = nullptr;
    int np = 0;
    ASSERT_TRUE(XGetWMProtocols(dpy, win10, &protokolle, &np));
    // Exactly one protocol is registered.
    ASSERT_EQ(np, 1);
    EXPECT_EQ(protokolle[0], XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    XFree(protokolle);

    ASSERT_NE(menu_fontstruct, nullptr);
    EXPECT_GT(pixprobuchst_x, 0);
    EXPECT_GT(pixprobuchst_y, 8);
    // Line spacing is 3/2 of the character height, in integer division.
    EXPECT_EQ(zeilenabstand, pixprobuchst_y * 3 / 2);
    EXPECT_EQ(requester_font_anfordern(), 1);
    ASSERT_NE(requ_fontstruct, nullptr);
    EXPECT_EQ(requester_dpy, dpy);
    EXPECT_GT(reqpixprobuchst_y, 8);
    // A second request also returns 1.
    EXPECT_EQ(requester_font_anfordern(), 1);
}

TEST_F(Bildschirm24, FenstergroessenAusSetsize)
{
    // Negative h sets the height from the width: -5000 gives 1916 / 2 = 958, while -7500 would
    // give 1437, which exceeds the usable height, so 1058 is used. The window is always one larger
    // than breite and hoehe in these rows.
    const struct {
        int b, h;
        int winb, winh, breite, hoehe;
    } faelle[] = {
        {1280, 1024, 1281, 1025, 1280, 1024},
        {0, 0, 1916, 1058, 1915, 1057},        // the whole usable screen
        {0, -5000, 1916, 958, 1915, 957},      // height half the width
        {0, -7500, 1916, 1058, 1915, 1057},    // would not fit: usable height
        {3000, 500, 1916, 501, 1915, 500},     // cut to the screen
    };
    for (const auto &f : faelle) {
        int b, h, t, k;
        // Each case probes the screen before setsize, as fenster_wie_main does.
        getmaxsize(&b, &h, &t, &k);
        setsize(f.b, f.h, 24);
        qinital(1, 0, 0, 1, 1);
        XWindowAttributes a;
        XGetWindowAttributes(dpy, win10, &a);
        EXPECT_EQ(a.width, f.winb) << f.b << "x" << f.h;
        EXPECT_EQ(a.height, f.winh) << f.b << "x" << f.h;
        EXPECT_EQ(breite, f.breite) << f.b << "x" << f.h;
        EXPECT_EQ(hoehe, f.hoehe) << f.b << "x" << f.h;
        // Closes the window so that the next case opens a new one.
        term_exit();
    }
}

TEST_F(Bildschirm24, BildschirmdateiGewinntVorTabelle)
{
    char vorlage[] = "/tmp/grafik_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string datei = std::string(vorlage) + "/xkorgraf.screens";
    FILE *f = std::fopen(datei.c_str(), "w");
    // The fields are read here as name, width, height, depth, the two borders, the two margins and
    // the aspect: 1920 - 5 = 1915 and 1080 - 6 = 1074 are the expected sizes.
    std::fputs("; eigener Eintrag\n\"Test\" 1920 1080 24 3 4 5 6 1.5\n", f);
    std::fclose(f);
    const char *alt = std::getenv("h");
    std::string altwert = alt ? alt : "";
    setenv("h", vorlage, 1);
    int b, h, t, k;
    getmaxsize(&b, &h, &t, &k);
    // The environment and the temporary files are restored before the checks run.
    if (alt)
        setenv("h", altwert.c_str(), 1);
    else
        unsetenv("h");
    std::remove(datei.c_str());
    rmdir(vorlage);
    EXPECT_EQ(b, 1915);
    EXPECT_EQ(h, 1074);
    EXPECT_EQ(t, 24);
    EXPECT_EQ(k, TrueColor);
    EXPECT_EQ(korgraf_xborder, 3);
    EXPECT_EQ(korgraf_yborder, 4);
    EXPECT_DOUBLE_EQ(getaspect(), 1.5);
}

TEST_F(Bildschirm24, StartbildMitRahmen)
{
    fenster_wie_main();
    rgbcolor(0, 0, 0);
    drawbox(0, 0, 1, 1);
    term_refresh();
    // (0,0) is column 0, row 1023; (1,1) column 1023, row 0
    for (auto [x, y] : {std::pair{0, 1023}, {1023, 0}, {0, 0}, {1023, 1023}, {512, 0}, {0, 512}})
        EXPECT_EQ(pixel(x, y), 0x000000u) << x << "," << y;
    // Inside the frame and beyond x = 1.0 (column 1100) the picture stays white.
    for (auto [x, y] : {std::pair{512, 512}, {1, 1022}, {1100, 500}, {1279, 1023}})
        EXPECT_EQ(pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(Bildschirm24, FarbenDirektUndAusTabelle)
{
    fenster_wie_main();
    const struct {
        bool tabelle;  // after a setcolor call
        int farbe;
        unsigned long pixel;
    } faelle[] = {
        {false, 0xFF0000, 0xFF0000}, {false, 0x00FF80, 0x00FF80},
        {false, 1, 1},  // no table yet: a pixel value, almost black
        {true, 1, 0xFFFFFF}, {true, 5, 0x0A141E}, {true, 0xFF0000, 0xFF0000},
    };
    // Each case fills its own 10 x 10 square 20 pixels to the right of the previous one and reads
    // it at the centre.
    int x = 10;
    for (const auto &f : faelle) {
        // The first table case builds the table; after that, small numbers are indices and 5 gives
        // (10, 20, 30) = 0x0A141E, while 0xFF0000 is still taken as RGB.
        if (f.tabelle && !colortabelle)
            setcolor(5, 10, 20, 30);
        color(f.farbe);
        ifillbox(x, 100, x + 9, 109);
        EXPECT_EQ(pixel(x + 5, 105), f.pixel) << std::hex << f.farbe;
        x += 20;
    }
    int r, g, b;
    EXPECT_EQ(getcolor(5, &r, &g, &b), 1);
    EXPECT_EQ(r * 65536 + g * 256 + b, 0x0A141E);
    // indices beyond the table are refused, never read
    EXPECT_EQ(getcolor(farbtabelle_groesse, &r, &g, &b), 0);
    // These out-of-range writes only have to return.
    setcolor(farbtabelle_groesse + 7, 1, 2, 3);
    setcolor(-1, 1, 2, 3);
}

TEST_F(Bildschirm24, LinienEndpunkteUnterWelttransformation)
{
    fenster_wie_main();
    rgbcolor(0, 0, 0);
    const struct {
        double x1, y1, x2, y2;
    } faelle[] = {{0.1, 0.2, 0.9, 0.6}, {1.2, 0.9, 0.3, 0.1}, {0.5, 0.05, 0.5, 0.95}};
    for (const auto &f : faelle) {
        // Pen 3 moves and pen 2 draws; kor_flush sends the batched segment to the window.
        q2plot(f.x1, f.y1, 3);
        q2plot(f.x2, f.y2, 2);
        kor_flush();
        int ax, ay, ex, ey;
        koorduser2pix(&ax, &ay, f.x1, f.y1);
        koorduser2pix(&ex, &ey, f.x2, f.y2);
        EXPECT_EQ(pixel(ax, ay), 0u) << f.x1 << "," << f.y1;
        EXPECT_EQ(pixel(ex, ey), 0u) << f.x2 << "," << f.y2;
        // The 3 x 3 box around the midpoint allows for rounding along a slanted line.
        auto mitte = ausschnitt(win10, (ax + ex) / 2 - 1, (ay + ey) / 2 - 1, 3, 3);
        EXPECT_GT(std::count(mitte.begin(), mitte.end(), 0UL), 0) << "line passes the middle";
    }
    // a point far outside is moved onto the border of the drawing area
    q2plot(1.0, 0.3, 3);
    q2plot(50.0, 0.3, 2);
    kor_flush();
    int px, py;
    koorduser2pix(&px, &py, 1.0, 0.3);
    // The far end is clipped to the last column, breite - 1, in the start point's row.
    EXPECT_EQ(pixel(breite - 1, py), 0u);
}

TEST_F(Bildschirm24, PolylinienOhneLuecken)
{
    fenster_wie_main();
    rgbcolor(0, 0, 0);
    // 450 batched draws and a 2500-point direct polyline, each along one row
    q2plot(0.0, 0.25, 3);
    for (int i = 1; i <= 450; ++i)
        q2plot(1.25 * i / 450, 0.25, 2);
    kor_flush();
    std::vector<double> xs(2500), ys(2500, 0.75);
    for (int i = 0; i < 2500; ++i)
        xs[i] = 1.25 * i / 2499;
    kor_line(2500, xs.data(), ys.data());
    int px, py1, py2;
    koorduser2pix(&px, &py1, 0, 0.25);
    koorduser2pix(&px, &py2, 0, 0.75);
    auto zeile1 = ausschnitt(win10, 0, py1, breite, 1);
    auto zeile2 = ausschnitt(win10, 0, py2, breite, 1);
    // Every column of both rows must be black: no gaps between batched segments or polyline
    // pieces.
    EXPECT_EQ(std::count(zeile1.begin(), zeile1.end(), 0UL), breite);
    EXPECT_EQ(std::count(zeile2.begin(), zeile2.end(), 0UL), breite);

    // two moves in a row draw nothing
    q2plot(0.2, 0.5, 3);
    q2plot(0.8, 0.5, 3);
    kor_flush();
    koorduser2pix(&px, &py1, 0.5, 0.5);
    EXPECT_EQ(pixel(px, py1), 0xFFFFFFu);
}

TEST_F(Bildschirm24, ExklusivOderZweimalStelltBildWiederHer)
{
    for (bool tabelle : {false, true}) {
        fenster_wie_main();
        if (tabelle)
            setcolor(3, 0, 200, 0);
        rgbcolor(255, 0, 0);
        fillbox(0.1, 0.1, 0.5, 0.5);
        color(0x3030C0);
        fillcircle(0.6, 0.6, 0.2, 0.2);
        // The 900 x 1000 region covers the box, the circle and the line.
        auto vorher = ausschnitt(win10, 0, 0, 900, 1000);
        drawmode(3);
        for (int mal = 0; mal < 2; ++mal) {
            fillbox(0.3, 0.3, 0.7, 0.7);
            q2plot(0.0, 0.0, 3);
            q2plot(0.7, 0.9, 2);
            kor_flush();
            auto jetzt = ausschnitt(win10, 0, 0, 900, 1000);
            if (mal == 0)
                EXPECT_NE(jetzt, vorher) << "exclusive-or drew nothing";
            else
                EXPECT_EQ(jetzt, vorher) << (tabelle ? "with" : "without") << " colour table";
        }
        // Copy mode and a fresh colour must draw plainly again.
        drawmode(1);
        color(0x00FF00);
        ifillbox(5, 5, 8, 8);
        EXPECT_EQ(pixel(6, 6), 0x00FF00u) << "copy mode and colour restored";
        // Tears down between the two passes, so the second pass starts with a new window and
        // table.
        zuruecksetzen();
    }
}

TEST_F(Bildschirm24, RueckkopieHaeltDasBild)
{
    fenster_wie_main();
    rgbcolor(0, 0, 255);
    fillbox(0.2, 0.2, 0.4, 0.4);
    term_refresh();
    // After term_refresh the backing pixmap exists and matches the window pixel for pixel.
    ASSERT_NE(korgraf_rambild, 0u);
    EXPECT_EQ(korgraf_rambildflag, 1);
    EXPECT_EQ(korgraf_refreshflag, 1);
    EXPECT_EQ(korgraf_initalflag, 0);
    auto fenster = ausschnitt(win10, 0, 0, winbreite, winhoehe);
    EXPECT_EQ(ausschnitt(korgraf_rambild, 0, 0, winbreite, winhoehe), fenster);
    // what an exposure repaints: the window wiped, then the copy put back
    XClearWindow(dpy, win10);
    EXPECT_NE(ausschnitt(win10, 0, 0, winbreite, winhoehe), fenster);
    XCopyArea(dpy, korgraf_rambild, win10, gc, 0, 0, static_cast<unsigned>(winbreite),
              static_cast<unsigned>(winhoehe), 0, 0);
    EXPECT_EQ(ausschnitt(win10, 0, 0, winbreite, winhoehe), fenster);

    // A fresh clear drops both flags.
    screenclear(0xFFFFFF);
    EXPECT_EQ(korgraf_rambildflag, 0);
    EXPECT_EQ(korgraf_refreshflag, 0);
}

TEST_F(Bildschirm24, ZeichnenAusserhalbEinesBildesGehtTrotzdem)
{
    fenster_wie_main();
    term_refresh();
    ASSERT_EQ(korgraf_initalflag, 0);
    rgbcolor(0, 0, 0);
    int x[3] = {100, 200, 200}, y[3] = {100, 100, 200};
    // Drawing after term_refresh, without a new inital, still reaches the window at once.
    iline(3, x, y);  // must not wait for a picture
    EXPECT_EQ(pixel(150, 100), 0u);
    EXPECT_EQ(pixel(200, 150), 0u);
    testing::internal::CaptureStdout();
    // The second refresh without inital prints a warning.
    term_refresh();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING: term_refresh() without inital()"),
              std::string::npos);
}

TEST_F(Bildschirm24, DoppelpufferUndBilder)
{
    fenster_wie_main();
    // The first call creates the buffer and redirects drawing to it; the window stays white until
    // the next call.
    changebuffer(1, 0);
    ASSERT_NE(dpuffer, 0u);
    EXPECT_EQ(korgraf_win, dpuffer);
    rgbcolor(255, 0, 0);
    ifillbox(10, 10, 50, 50);
    EXPECT_EQ(pixel(30, 30), 0xFFFFFFu) << "drawn into the buffer only";
    // This call shows the buffer's red square in the window.
    changebuffer(1, 0);
    EXPECT_EQ(pixel(30, 30), 0xFF0000u);
    screenclear(0x00FF00);  // first clear with a buffer: fills it, remembers it
    changebuffer(1, 0);
    EXPECT_EQ(pixel(30, 30), 0x00FF00u);
    // Switching buffering off drops the buffer, and drawing goes to win10 again.
    changebuffer(0, 0);
    EXPECT_EQ(dpuffer, 0u);
    EXPECT_EQ(korgraf_win, win10);

    // The 8 x 6 image put at (300,400) covers columns 300 to 307 and rows 400 to 405; column 308
    // keeps the green from the clear.
    XImage *bild = kor_xcreateimage(8, 6);
    ASSERT_NE(bild, nullptr);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 8; ++i)
            XPutPixel(bild, i, j, 0x123456);
    kor_xputimage(bild, 0, 0, 300, 400, 8, 6);
    XDestroyImage(bild);
    EXPECT_EQ(pixel(300, 400), 0x123456u);
    EXPECT_EQ(pixel(307, 405), 0x123456u);
    EXPECT_EQ(pixel(308, 405), 0x00FF00u);
}

TEST_F(Bildschirm24, FensterGroesseNachScreenclear)
{
    fenster_wie_main();
    double xs = korgraf_xs;
    // 801 x 601 gives an 800 x 600 area, one less each way, as with the 1281 x 1025 window.
    XResizeWindow(dpy, win10, 801, 601);
    XSync(dpy, False);
    screenclear(0xFFFFFF);
    EXPECT_EQ(korgraf_breite, 800);
    EXPECT_EQ(korgraf_hoehe, 600);
    EXPECT_DOUBLE_EQ(korgraf_xs, xs) << "the scale changes only with the next qinital";
}

// ischrift puts the baseline at the given row: the text's ink lies in rows 288 to 300, and rows
// 250 to 279 above it stay empty.
TEST_F(Bildschirm24, TextErscheintWoIschriftIhnHinsetzt)
{
    fenster_wie_main();
    int h = itextsize(8, 12, "-adobe-courier-medium-r-normal--12-*-iso8859-1", 0);
    EXPECT_GT(h, 5);
    EXPECT_LE(h, 12);
    rgbcolor(0, 0, 0);
    ischrift(200, 300, "MMMM", 0);
    auto box = ausschnitt(win10, 200, 300 - 12, 40, 13);
    EXPECT_GT(std::count(box.begin(), box.end(), 0UL), 20) << "ink of the text above its baseline";
    auto darueber = ausschnitt(win10, 190, 250, 60, 30);
    EXPECT_EQ(std::count(darueber.begin(), darueber.end(), 0UL), 0);

    // text background: rows py - 8 .. py and columns px .. px + 2 x 8
    bpencolor(0x00FF00);
    ischrift(400, 500, "  ", 0);
    EXPECT_EQ(pixel(400, 492), 0x00FF00u);
    EXPECT_EQ(pixel(416, 500), 0x00FF00u);
    EXPECT_EQ(pixel(400, 491), 0xFFFFFFu);
    EXPECT_EQ(pixel(417, 496), 0xFFFFFFu);
    EXPECT_EQ(pixel(400, 501), 0xFFFFFFu);
    EXPECT_EQ(kor_farbe, 0) << "the pen colour comes back";
    // -1 is also the value zuruecksetzen restores for bpen.
    bpencolor(-1);

    // world form lands on the transformed point
    schrift_utf8("M\xC3\xA4", 0.5, 0.5, 0);
    int px, py;
    koorduser2pix(&px, &py, 0.5, 0.5);
    auto welt = ausschnitt(win10, px, py - 12, 20, 13);
    EXPECT_GT(std::count(welt.begin(), welt.end(), 0UL), 5);
}

TEST_F(Bildschirm24, SchriftsucheUndMetriken)
{
    fenster_wie_main();
    // The search returns the size found, or 0 when no font matches the pattern.
    EXPECT_EQ(nach_font_suchen(14, nullptr), 14);
    EXPECT_EQ(nach_font_suchen(13, "-misc-fixed-medium-r-normal--*-iso8859-1"), 13);
    EXPECT_EQ(nach_font_suchen(10, "-kein-solcher-font-*"), 0);

    char altname[80];
    std::strcpy(altname, best_menu_font);
    pixprobuchst_x = 6;
    pixprobuchst_y = 8;
    // At size 20 the metrics become 15 x 20 with spacing 30 = 20 * 3 / 2; the font name and height
    // are restored afterwards.
    EXPECT_EQ(set_menu_font(20, "-adobe-helvetica-medium-r-normal--*-iso8859-1"), 20);
    EXPECT_EQ(pixprobuchst_x, 15);
    EXPECT_EQ(pixprobuchst_y, 20);
    EXPECT_EQ(zeilenabstand, 30);
    EXPECT_NE(std::strstr(best_menu_font, "--20-"), nullptr);
    std::strcpy(best_menu_font, altname);
    menu_fonthoehe = 0;
}

// Same tests on an 8-bit screen, where colours go through a colour table.
class Bildschirm8 : public Bildschirm24 {
protected:
    static void SetUpTestSuite() { server = std::make_unique<XvfbServer>("1920x1080x8"); }
};

TEST_F(Bildschirm8, UnbekannterSchirmUndFarbtabelle)
{
    int b = 0, h = 0;
    testing::internal::CaptureStdout();
    fenster_wie_main(&b, &h);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("unbekannter Screen: Breite=1920 Hoehe=1080 Tiefe=8"), std::string::npos) << aus;
    // An unknown screen gets margins 6 and 26: 1920 - 6 = 1914 and 1080 - 26 = 1054.
    EXPECT_EQ(b, 1914);
    EXPECT_EQ(h, 1054);
    EXPECT_EQ(korgraf_xborder, 8);
    EXPECT_EQ(korgraf_yborder, 32);
    EXPECT_EQ(korgraf_tiefe, 8);
    ASSERT_NE(colortabelle, nullptr) << "the first colour builds the table";
    EXPECT_EQ(farbtabelle_groesse, 256);
    EXPECT_EQ(colortabelle[40].red, 0x8000);

    const struct {
        int farbe;
        unsigned long rgb;
    } faelle[] = {
        {2, 0xFF0000}, {4, 0x0000FF}, {1, 0xFFFFFF},
        {0xFFFFFF, 0xFFFFFF},  // white as 0xRRGGBB, not index 16777215
        {0x808080, 0x808080},
    };
    int x = 10;
    for (const auto &f : faelle) {
        color(f.farbe);
        ifillbox(x, 100, x + 9, 109);
        EXPECT_EQ(rgb_von(pixel(x + 5, 105)), f.rgb) << std::hex << f.farbe;
        x += 20;
    }
    unsigned long vorher = pixel(15, 105);
    // After five cases x is 110, so x - 15 = 95 is the centre of the last, grey square; the
    // refused colour leaves that grey in use.
    color(-5);  // refused
    ifillbox(10, 120, 19, 129);
    EXPECT_EQ(pixel(15, 125), pixel(x - 15, 105)) << "the previous colour stays";
    EXPECT_EQ(pixel(15, 105), vorher);
    // Index 300 lies beyond the 256 entries, so it is not stored and getcolor returns 0.
    setcolor(300, 1, 2, 3);
    int r, g, bb;
    EXPECT_EQ(getcolor(300, &r, &g, &bb), 0);

    auto bild = ausschnitt(win10, 0, 0, 300, 300);
    drawmode(3);
    ifillbox(5, 5, 200, 200);
    ifillbox(5, 5, 200, 200);
    drawmode(1);
    EXPECT_EQ(ausschnitt(win10, 0, 0, 300, 300), bild);
}

TEST_F(Bildschirm8, RandfragenAufStufe2LesenBisZumEingabeende)
{
    // At debug level 2 getmaxsize reads xborder, yborder, xrand and yrand from stdin in that
    // order: in "7 x 9" the word x keeps yborder at 32, 9 goes to xrand, and the end of input
    // keeps yrand at 26.
    const struct {
        const char *eingabe;
        int xborder, yborder, xrand, yrand;
    } faelle[] = {
        {"", 8, 32, 6, 26},
        {"3 4 5 6\n", 3, 4, 5, 6},
        {"7 x 9\n", 7, 32, 9, 26},  // a word that is no number keeps the value
    };
    for (const auto &f : faelle) {
        char vorlage[] = "/tmp/grafik_ein_XXXXXX";
        int fd = mkstemp(vorlage);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, f.eingabe, std::strlen(f.eingabe)), static_cast<ssize_t>(std::strlen(f.eingabe)));
        close(fd);
        ASSERT_NE(std::freopen(vorlage, "r", stdin), nullptr);
        // The margins are reset before each case, because the previous case's input may have
        // changed them.
        scxrand = 6;
        scyrand = 26;
        debug = 2;
        int b, h, t, k;
        testing::internal::CaptureStdout();
        getmaxsize(&b, &h, &t, &k);
        std::string aus = testing::internal::GetCapturedStdout();
        debug = 0;
        std::remove(vorlage);
        EXPECT_NE(aus.find("korgraf_xborder:"), std::string::npos);
        EXPECT_EQ(korgraf_xborder, f.xborder) << f.eingabe;
        EXPECT_EQ(korgraf_yborder, f.yborder) << f.eingabe;
        EXPECT_EQ(b, 1920 - f.xrand) << f.eingabe;
        EXPECT_EQ(h, 1080 - f.yrand) << f.eingabe;
    }
    // Later reads of stdin find the end of input at once.
    std::freopen("/dev/null", "r", stdin);
}

TEST_F(Bildschirm24, VollbildOhneRaender)
{
    fullscreen_modus(1);
    int b, h, t, k;
    getmaxsize(&b, &h, &t, &k);
    // Full screen drops every margin and border, so the window fills the whole 1920 x 1080.
    EXPECT_EQ(b, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(korgraf_xborder, 0);
    setsize(0, 0, 24);
    qinital(1, 0, 0, 1, 1);
    XWindowAttributes a;
    XGetWindowAttributes(dpy, win10, &a);
    EXPECT_EQ(a.width, 1920);
    EXPECT_EQ(a.height, 1080);
    // Leaving full screen restores the margins 6 and 26.
    fullscreen_modus(0);
    EXPECT_EQ(scxrand, 6);
    EXPECT_EQ(scyrand, 26);
}

// A 3840 x 2160 screen for the font sizes picked from the width.
class GrosserBildschirm : public Bildschirm24 {
protected:
    static void SetUpTestSuite() { server = std::make_unique<XvfbServer>("3840x2160x24"); }
};

TEST_F(GrosserBildschirm, SchriftenWachsenMitDerBreite)
{
    char altmenu[80], altrequ[80];
    std::strcpy(altmenu, best_menu_font);
    std::strcpy(altrequ, best_requ_font);
    int b, h, t, k;
    getmaxsize(&b, &h, &t, &k);
    // At this width both fonts are 38 pixels high and the spacing is 57 = 38 * 3 / 2; names and
    // heights are restored afterwards.
    EXPECT_EQ(menu_fonthoehe, 38);
    EXPECT_EQ(requ_fonthoehe, 38);
    EXPECT_NE(std::strstr(best_menu_font, "courier-bold"), nullptr) << best_menu_font;
    EXPECT_EQ(pixprobuchst_y, 38);
    EXPECT_EQ(zeilenabstand, 57);
    std::strcpy(best_menu_font, altmenu);
    std::strcpy(best_requ_font, altrequ);
    menu_fonthoehe = requ_fonthoehe = 0;
}

}  // namespace
