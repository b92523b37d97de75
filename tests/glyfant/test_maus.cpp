// The view changes behind the mouse: rectangle zoom, panning, the wheel.
#include <gtest/gtest.h>
#include <cmath>

#include "ansicht.h"
#include "bild.h"
#include "maus.h"

namespace {

void ansicht(int sx, int sy, int nx, int ny)
{
    shiftx = sx;
    shifty = sy;
    bild.nx = nx;
    bild.ny = ny;
}

} // namespace

// The rectangle becomes the view with its corner; the view stays square in
// page pixels (the page's proportions kept) and holds the whole rectangle.
TEST(Maus, RechteckWirdAnsicht)
{
    struct Fall {
        double x1, y1, x2, y2;
        int shiftx, shifty, nx, ny;
    } faelle[] = {
        {0.1, 0.9, 0.4, 0.65, 120, 120, 60, 60},   // 0.3 x 0.25: the longer side, square
        {0.4, 0.65, 0.1, 0.9, 120, 120, 60, 60},   // dragged the other way round
        {0.1, 0.9, 0.5, 0.7, 120, 120, 80, 80},    // 0.4 x 0.2: square, never stretched
        {0.1, 0.9, 0.2, 0.5, 120, 120, 80, 80},    // 0.1 x 0.4: the height decides
        {0.5, 0.5, 0.51, 0.49, 200, 200, 16, 16},  // tiny: at least 16
        {0.5, 0.5, 0.5, 0.3, 200, 200, 40, 40},    // no width: counts as the height
        {0.2, 0.5, 0.6, 0.5, 140, 200, 200, 200},  // no height: extent kept
    };
    for (const Fall &f : faelle) {
        ansicht(100, 100, 200, 200);
        ansicht_auf_rechteck(f.x1, f.y1, f.x2, f.y2);
        EXPECT_EQ(shiftx, f.shiftx) << f.x1 << " " << f.y1;
        EXPECT_EQ(shifty, f.shifty) << f.x1 << " " << f.y1;
        EXPECT_EQ(bild.nx, f.nx) << f.x1 << " " << f.y1;
        EXPECT_EQ(bild.ny, f.ny) << f.x1 << " " << f.y1;
    }
}

TEST(Maus, RadUndVerschiebenBleibenImBild)
{
    bild.anlegen(300, 500);
    ansicht(0, 290, 100, 200);
    ansicht_rollen(1); // bottom reached: hoehe - ny
    EXPECT_EQ(shifty, 300);
    ansicht_rollen(1);
    EXPECT_EQ(shifty, 300);
    ansicht(0, 20, 100, 200);
    ansicht_rollen(-1);
    EXPECT_EQ(shifty, 0);
    ansicht(0, 0, 600, 600); // landscape page shown whole: stays at the top
    ansicht_rollen(1);
    EXPECT_EQ(shifty, 0);
    ansicht(0, 350, 200, 200); // a square view past the bottom: not moved up
    ansicht_rollen(1);
    EXPECT_EQ(shifty, 350);

    ansicht(10, 10, 100, 100);
    ansicht_verschieben(0.2, 0.5, 0.5, 0.5); // pointer right: page left of the image
    EXPECT_EQ(shiftx, 0);
    ansicht_verschieben(0.5, 0.5, 0.2, 0.4); // 30 columns right, 10 rows down
    EXPECT_EQ(shiftx, 30);
    EXPECT_EQ(shifty, 0);
}

// Whatever the pointer reports (a huge or broken world position, a view at
// the far end of the bounds), the view stays within 0..65535 and 1..65535
// and no int arithmetic overflows (checked by the sanitizer build).
TEST(Maus, ExtremePositionenBleibenInDenGrenzen)
{
    const double orte[] = {0.0, 0.5, 1.25, -3.0, 1e9, -1e300, 1e300, INFINITY, NAN};
    const int ecken[][4] = {{0, 0, 1, 1}, {65535, 65535, 65535, 65535}, {0, 65535, 16, 65535}};
    bild.anlegen(100, 100);
    for (const auto &e : ecken)
        for (double a : orte)
            for (double b : orte) {
                ansicht(e[0], e[1], e[2], e[3]);
                ansicht_auf_rechteck(a, b, 0.5, 0.25);
                EXPECT_TRUE(ansicht_gueltig(shiftx, shifty, bild.nx, bild.ny)) << a << " " << b;
                ansicht(e[0], e[1], e[2], e[3]);
                ansicht_verschieben(a, b, b, a);
                EXPECT_TRUE(ansicht_gueltig(shiftx, shifty, bild.nx, bild.ny)) << a << " " << b;
                ansicht(e[0], e[1], e[2], e[3]);
                ansicht_rollen(a > 0 ? 1 : -1);
                EXPECT_TRUE(ansicht_gueltig(shiftx, shifty, bild.nx, bild.ny)) << a << " " << b;
                testing::internal::CaptureStdout();
                test_grauwert_pixel(a, b);
                testing::internal::GetCapturedStdout();
            }
    ansicht(65535, 65535, 65535, 65535);
    ansicht_verschieben(0.0, 0.0, -1.0, -1.0); // right drag beyond the end
    EXPECT_EQ(shiftx, 65535);
    EXPECT_EQ(shifty, 0);
}
