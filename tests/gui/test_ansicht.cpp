// Page view under Xvfb: the one-transfer drawing of the page and of image
// panels leaves exactly the pixels that drawing cell by cell leaves; the
// Position and Zoom handlers move and size the view; the side panels.
#include <gtest/gtest.h>

#include "xvfb.h"

#include "ansicht.h"
#include "bild.h"
#include "graubild.h"
#include "handler.h"
#include "intern.h"
#include "matrix.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Holds a capture of the whole window in row-major order, each pixel cut to its low 24 bits, so
// at(x, y) reads pix[y * w + x] without any range check.
struct Aufnahme {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pix;
    // Widening y to size_t first keeps the product y * w out of int arithmetic.
    std::uint32_t at(int x, int y) const { return pix[static_cast<std::size_t>(y) * w + x]; }
};

// Reads the full winbreite x winhoehe area of ziel() one pixel at a time.
Aufnahme aufnehmen()
{
    // Flushes and waits for all queued drawing, so the capture sees everything drawn before it.
    XSync(dpy, False);
    Aufnahme a;
    a.w = winbreite;
    a.h = winhoehe;
    XImage *img = XGetImage(dpy, ziel(), 0, 0, a.w, a.h, AllPlanes, ZPixmap);
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            a.pix.push_back(static_cast<std::uint32_t>(XGetPixel(img, x, y) & 0xffffff));
    XDestroyImage(img);
    return a;
}

// fills bild with a w x h pattern that gives neighbouring pixels different greys
void seite(int w, int h)
{
    // The formula gives, for example, 11 at (0,0), 48 at (1,0) and 102 at (0,1).
    bild.anlegen(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bild.setpixel(x, y, (x * 37 + y * 91 + 11) % 256);
}

// the page as cell-by-cell drawing puts it: one fillbox per shown image pixel
void zellenweise_seite()
{
    // Loops over the view's ny rows and nx columns starting at the scroll offset; cells past the
    // image edge are white (255). Row j = shifty lands at the top: with ny = 4 and no shift, j = 0
    // gives y from 0.75 to 1.0.
    const int nx = bild.nx, ny = bild.ny;
    for (int j = shifty; j < shifty + ny; ++j)
        for (int i = shiftx; i < shiftx + nx; ++i) {
            int g = (i < bild.breite && j < bild.hoehe) ? bild.getpixel(i, j) : 255;
            rgbcolor(g, g, g);
            double x = static_cast<double>(i - shiftx) / nx;
            double y = static_cast<double>(ny + shifty - j - 1) / ny;
            fillbox(x, y, x + 1.0 / nx, y + 1.0 / ny);
        }
    // The cyan frame around the unit square also leaves kor_farbe at 0x00ffff, which the comparing
    // test checks.
    rgbcolor(0, 255, 255);
    drawbox(0, 0, 1, 1);
}

// One Xvfb server and one 517 x 389 window serve every test in this suite; TearDownTestSuite shuts
// the graphics down before the server is deleted.
class Ansicht : public ::testing::Test {
protected:
    static XvfbServer *server;
    static void SetUpTestSuite()
    {
        server = new XvfbServer();
        ASSERT_TRUE(server->laeuft());
        setsize(517, 389, 24); // odd sizes: cells rarely meet pixel edges
        qinital(1, g_xmin, g_ymin, g_xmax, g_ymax);
        term_refresh();
    }
    static void TearDownTestSuite()
    {
        term_exit();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // Each test starts unscrolled with the side-panel position at the top; the side-panel test
        // expects its first recorded g_ypos to be 1.0.
        shiftx = shifty = 0;
        g_ypos = g_ymax;
    }
    // Maps a world point to window pixels and reads it from a capture; a point outside the window
    // is not checked.
    std::uint32_t pixel_bei(const Aufnahme &a, double x, double y)
    {
        int px, py;
        koorduser2pix(&px, &py, x, y);
        return a.at(px, py);
    }
};
XvfbServer *Ansicht::server = nullptr;

TEST_F(Ansicht, SeiteGleichtZellenweiserZeichnung)
{
    struct Fall {
        int breite, hoehe, nx, ny, sx, sy;
    };
    // The cases cover views smaller and larger than the image, a single-row view, and shifts past
    // the image edge, such as shiftx 45 on a 40-wide page, where every cell is white.
    const Fall faelle[] = {
        {7, 5, 28, 28, 0, 0},     {7, 5, 7, 5, 0, 0},      {13, 17, 17, 17, 0, 0},
        {40, 30, 3, 3, 2, 1},     {40, 30, 101, 37, 5, 5}, {40, 30, 13, 1000, 0, 0},
        {40, 30, 999, 3, 1, 29},  {40, 30, 33, 19, 45, 2}, {300, 200, 517, 389, 3, 0},
        {600, 500, 1103, 1103, 0, 0},
    };
    for (const Fall &f : faelle) {
        seite(f.breite, f.hoehe);
        bild.nx = f.nx;
        bild.ny = f.ny;
        shiftx = f.sx;
        shifty = f.sy;
        screenclear(0x123456); // pixels no cell covers keep this colour in both drawings
        pixelfeld_zeichnen();
        Aufnahme schnell = aufnehmen();
        screenclear(0x123456);
        inital_new(0, 0, 0, 0);
        zellenweise_seite();
        term_refresh();
        Aufnahme langsam = aufnehmen();
        // abweichend++ == 0 is true only at the first mismatch, so erstx and ersty mark the first
        // differing pixel in row-major order.
        int abweichend = 0, erstx = -1, ersty = -1;
        for (int y = 0; y < schnell.h; ++y)
            for (int x = 0; x < schnell.w; ++x)
                if (schnell.at(x, y) != langsam.at(x, y) && abweichend++ == 0) {
                    erstx = x;
                    ersty = y;
                }
        EXPECT_EQ(abweichend, 0) << f.breite << "x" << f.hoehe << " view " << f.nx << "x" << f.ny << "+" << f.sx
                                 << "+" << f.sy << ", first at " << erstx << "," << ersty;
        EXPECT_EQ(kor_farbe, 0x00ffff); // the frame's colour, as after cell-by-cell drawing
    }
}

// A return of 1 means graubild_zeichnen drew with a single image transfer and 0 means it did not.
// Only copy mode with columns rising left to right and rows running top to bottom gets 1.
TEST_F(Ansicht, EinBildtransferNurBeimSchlichtenKopieren)
{
    seite(4, 4);
    // columns left to right, rows top to bottom
    Zellkanten k = [](long i, double &a, double &e) {
        a = i / 4.0;
        e = a + 0.25;
    };
    // Row 0 maps to the top strip: i = 0 gives 0.75 to 1.0, and i = 3 gives 0 to 0.25.
    Zellkanten abwaerts = [](long i, double &a, double &e) {
        a = 1 - (i + 1) / 4.0;
        e = a + 0.25;
    };
    EXPECT_EQ(graubild_zeichnen(4, 4, k, abwaerts, bild.daten.get(), 4, 4, 0, 0), 1);
    drawmode(3); // exclusive-or: every cell must be drawn on its own
    EXPECT_EQ(graubild_zeichnen(4, 4, k, abwaerts, bild.daten.get(), 4, 4, 0, 0), 0);
    // Back to copy mode, so the two remaining calls differ from the first only in their cell
    // order.
    drawmode(1);
    // Columns in downward order run right to left, and rows from k run bottom to top; each should
    // refuse the single transfer.
    EXPECT_EQ(graubild_zeichnen(4, 4, abwaerts, abwaerts, bild.daten.get(), 4, 4, 0, 0), 0);
    EXPECT_EQ(graubild_zeichnen(4, 4, k, k, bild.daten.get(), 4, 4, 0, 0), 0);
}

TEST_F(Ansicht, TeilbildGleichtZellenweiserZeichnung)
{
    seite(31, 23);
    struct Fall {
        double x1, y1, x2, y2;
        int nx, ny, x0, y0;
    };
    // The cases cover a panel reaching past x = 1.0, nx and ny of 0 for the whole image, and a 45
    // x 9 view from (20,20) that runs past both image edges.
    const Fall faelle[] = {
        {1.0, 0.75, 1.25, 1.0, 28, 28, 3, 2},
        {0.1, 0.13, 0.77, 0.61, 0, 0, 0, 0}, // 0: the whole image
        {0.0, 0.0, 1.0, 1.0, 45, 9, 20, 20},
    };
    for (const Fall &f : faelle) {
        screenclear(0x123456);
        teilbild_zeichnen(f.x1, f.y1, f.x2, f.y2, bild, f.nx, f.ny, f.x0, f.y0);
        Aufnahme schnell = aufnehmen();
        screenclear(0x123456);
        // Zero stands for the image's own size, so the second case draws 31 x 23 cells.
        int nx = f.nx ? f.nx : bild.breite, ny = f.ny ? f.ny : bild.hoehe;
        inital_new(0, 0, 0, 0);
        for (int i = 0; i < ny; ++i)
            for (int j = 0; j < nx; ++j) {
                int x = f.x0 + j, y = f.y0 + i;
                int g = (x < bild.breite && y < bild.hoehe) ? bild.getpixel(x, y) : 255;
                rgbcolor(g, g, g);
                // Cell row i = 0 is the top strip, from y2 - (y2 - y1) / ny up to y2.
                fillbox(f.x1 + j * (f.x2 - f.x1) / nx, f.y2 - (i + 1) * (f.y2 - f.y1) / ny,
                        f.x1 + (j + 1) * (f.x2 - f.x1) / nx, f.y2 - i * (f.y2 - f.y1) / ny);
            }
        term_refresh();
        Aufnahme langsam = aufnehmen();
        EXPECT_TRUE(schnell.pix == langsam.pix) << f.x1 << " " << f.nx << "x" << f.ny;
    }
}

TEST_F(Ansicht, RiesigeAnsichtZeichnetNurDasBild)
{
    seite(40, 30);
    // The shift plus the view width exceed INT_MAX here, so a loop over the view's cells would
    // overflow.
    bild.nx = bild.ny = INT_MAX;
    shiftx = INT_MAX - 10;
    screenclear(0x123456);
    pixelfeld_zeichnen(); // must not loop over the cells
    Aufnahme a = aufnehmen();
    // The shift lies far past the 40-pixel page, so every shown cell is white.
    EXPECT_EQ(pixel_bei(a, 0.5, 0.5), 0xffffffu);
    EXPECT_EQ(pixel_bei(a, 0.01, 0.99), 0xffffffu);
    // Drawing leaves the scroll offset as it was.
    EXPECT_EQ(shiftx, INT_MAX - 10);
}

TEST_F(Ansicht, BlaetternUndZoomen)
{
    struct Fall {
        const char *name;
        void (*handler)(long);
        int breite, hoehe, sx, sy, nx, ny;     // before
        int e_sx, e_sy, e_nx, e_ny;            // after
    };
    // Read the rows as examples: Rechts moves 100 to 300, one view width of 200, but 900 stops at
    // 800 = 1000 - 200; Links moves 100 to 72 and stops 10 at 0; zoom in takes 28 to 16 and 40 x
    // 100 to 20 x 50; zoom out doubles 3 to 6 and stops at 1024; Totale on 600 x 800 gives 800 x
    // 800 from (0,0).
    const Fall faelle[] = {
        {"Rechts", m_rechts, 1000, 50, 900, 0, 200, 20, 800, 0, 200, 20},
        {"Rechts, view wider than page", m_rechts, 1000, 50, 0, 0, 1200, 20, 0, 0, 1200, 20},
        {"Rechts, near INT_MAX", m_rechts, 1000, 50, INT_MAX - 5, 0, 100, 20, 900, 0, 100, 20},
        {"Rechts", m_rechts, 1000, 50, 100, 0, 200, 20, 300, 0, 200, 20},
        {"Unten", m_unten, 50, 1000, 0, 900, 20, 200, 0, 800, 20, 200},
        {"Links", m_links, 100, 100, 10, 0, 28, 28, 0, 0, 28, 28},
        {"Links", m_links, 100, 100, 100, 0, 28, 28, 72, 0, 28, 28},
        {"Links, huge", m_links, 100, 100, INT_MAX, 0, INT_MAX - 1, 28, 1, 0, INT_MAX - 1, 28},
        {"Oben", m_oben, 100, 100, 0, 30, 28, 28, 0, 2, 28, 28},
        {"Zoom in", m_zoomin, 100, 100, 3, 4, 28, 28, 3, 4, 16, 16},
        {"Zoom in", m_zoomin, 100, 100, 0, 0, 40, 100, 0, 0, 20, 50},
        {"Zoom in", m_zoomin, 100, 100, 0, 0, 20, 20, 0, 0, 16, 16},
        {"Zoom out", m_zoomout, 100, 100, 0, 0, 600, 700, 0, 0, 1024, 1024},
        {"Zoom out", m_zoomout, 100, 100, 0, 0, INT_MAX, 3, 0, 0, 1024, 6},
        {"Totale", m_zoomtotale, 600, 800, 40, 50, 28, 28, 0, 0, 800, 800},
        {"Totale without image", m_zoomtotale, 0, 0, 40, 50, 28, 28, 0, 0, 28, 28},
        {"Totale without image, no view", m_zoomtotale, 0, 0, 0, 0, 0, 0, 0, 0, 28, 28},
        {"Zoom_28x28", m_zoomNBRxNHO, 100, 100, 7, 9, 300, 200, 7, 9, 28, 28},
    };
    for (const Fall &f : faelle) {
        // A width of 0 stands for an empty page, for the Totale cases without an image.
        if (f.breite > 0)
            seite(f.breite, f.hoehe);
        else
            bild.anlegen(0, 0);
        shiftx = f.sx;
        shifty = f.sy;
        bild.nx = f.nx;
        bild.ny = f.ny;
        // The four scroll handlers print the new offsets and the rest print nothing; the capture
        // checks both.
        testing::internal::CaptureStdout();
        f.handler(0);
        std::string aus = testing::internal::GetCapturedStdout();
        EXPECT_EQ(shiftx, f.e_sx) << f.name;
        EXPECT_EQ(shifty, f.e_sy) << f.name;
        EXPECT_EQ(bild.nx, f.e_nx) << f.name;
        EXPECT_EQ(bild.ny, f.e_ny) << f.name;
        // The handler's function pointer decides which output is expected.
        bool blaettern = f.handler == m_rechts || f.handler == m_links || f.handler == m_oben || f.handler == m_unten;
        if (blaettern)
            EXPECT_EQ(aus, "shiftx=" + std::to_string(f.e_sx) + " shifty=" + std::to_string(f.e_sy) + "\n") << f.name;
        else
            EXPECT_EQ(aus, "") << f.name;
    }
}

TEST_F(Ansicht, TotaleZeigtDieSeiteImQuadrat)
{
    bild.anlegen(60, 80);
    // The first 40 rows are black and the rest grey 100, which reads back as 0x646464.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
            bild.setpixel(x, y, y < 40 ? 0 : 100);
    m_zoomtotale(0);
    Aufnahme a = aufnehmen();
    EXPECT_EQ(pixel_bei(a, 0.1, 0.9), 0x000000u);  // upper half of the page: black
    EXPECT_EQ(pixel_bei(a, 0.1, 0.1), 0x646464u);  // lower half: grey 100
    EXPECT_EQ(pixel_bei(a, 0.9, 0.5), 0xffffffu);  // right of the page: white
}

TEST_F(Ansicht, SeitenfelderUndNetzeingabe)
{
    // 28 x 28 values in bands of ten columns each (+1, 0, -1); the 785th element is left alone.
    Matrix z(1, 785);
    for (int i = 0; i < 784; ++i)
        z[i] = (i % 28) < 10 ? 1.0 : ((i % 28) < 20 ? 0.0 : -1.0);
    std::vector<double> ypos;
    testing::internal::CaptureStdout();
    for (int k = 0; k < 5; ++k) {
        ypos.push_back(g_ypos);
        neuronen_rechts_zeichnen(z, 28, 28);
    }
    std::string aus = testing::internal::GetCapturedStdout();
    // Each panel moves g_ypos down by 0.25, and after four panels the next one starts at the top
    // again.
    EXPECT_EQ(ypos, (std::vector<double>{1.0, 0.75, 0.5, 0.25, 1.0})); // the fifth is on top again
    EXPECT_EQ(aus.substr(0, aus.find('\n') + 1), "neuronen_rechts_zeichnen(z, imax=28, jmax=28)  g_ypos=1.000000\n");
    Aufnahme a = aufnehmen();
    // The panel fills the rightmost 0.25 world units in cells 0.25 / 28 wide, so columns 5, 15 and
    // 25 fall in the middle of the three bands.
    const double links = g_xmax - 0.25, zelle = 0.25 / 28;
    EXPECT_EQ(pixel_bei(a, links + 5 * zelle, 0.9), 0x000000u);  // +1: black
    EXPECT_EQ(pixel_bei(a, links + 15 * zelle, 0.9), 0xb4c8ffu); // 0: light blue
    EXPECT_EQ(pixel_bei(a, links + 25 * zelle, 0.9), 0xffffffu); // -1: white

    seite(20, 10);
    g_ypos = 0.5;
    // From g_ypos 0.5, the 20 x 10 image's panel takes one 0.25 step.
    teilbild_rechts_zeichnen(bild, 20, 10, 0, 0, 0);
    EXPECT_DOUBLE_EQ(g_ypos, 0.25);
    a = aufnehmen();
    // twice as wide as high: the panel spans x from 1.25 - 0.5 to 1.25
    EXPECT_EQ(pixel_bei(a, 0.75, 0.5), 0x00ff00u); // the green frame's top-left corner
}

} // namespace
