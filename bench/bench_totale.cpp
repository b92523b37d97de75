// "Totale" of an A4 page scanned at 300 dpi (2480 x 3508) under a private
// Xvfb: pixelfeld_zeichnen (one grey image transfer) beside a single
// XPutImage of the same drawing area, and the plain cell-by-cell drawing
// (one colour change and fillbox per image pixel) it replaces. Each timing
// ends with XSync, so the server has drawn everything.
#include <benchmark/benchmark.h>

#include "../tests/xvfb.h"

#include "ansicht.h"
#include "bild.h"
#include "handler.h"
#include "intern.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void seite_a4()
{
    bild.anlegen(2480, 3508);
    for (int y = 0; y < bild.hoehe; ++y)
        for (int x = 0; x < bild.breite; ++x)
            bild.setpixel(x, y, ((x / 7 + y / 11) % 5 == 0) ? 20 : 235 + (x * y) % 20);
    shiftx = shifty = 0;
    bild.nx = bild.ny = std::max(bild.breite, bild.hoehe);
}

// the pixel rectangle of the unit square (the page view)
void seitenflaeche(int &x, int &y, int &w, int &h)
{
    int x1, y1, x2, y2;
    koorduser2pix(&x1, &y1, 0, 1);
    koorduser2pix(&x2, &y2, 1, 0);
    x = x1;
    y = y1;
    w = x2 - x1 + 1;
    h = y2 - y1 + 1;
}

void BM_totale_pixelfeld(benchmark::State &state)
{
    seite_a4();
    for (auto _ : state) {
        pixelfeld_zeichnen();
        XSync(dpy, False);
    }
    int x, y, w, h;
    seitenflaeche(x, y, w, h);
    state.counters["zellen"] = static_cast<double>(bild.nx) * bild.ny;
    state.counters["pixel"] = static_cast<double>(w) * h;
}

void BM_ein_xputimage(benchmark::State &state)
{
    int x, y, w, h;
    seitenflaeche(x, y, w, h);
    XImage *img = XGetImage(dpy, ziel(), x, y, w, h, AllPlanes, ZPixmap);
    for (auto _ : state) {
        XPutImage(dpy, ziel(), gc, img, 0, 0, x, y, w, h);
        XSync(dpy, False);
    }
    XDestroyImage(img);
    state.counters["pixel"] = static_cast<double>(w) * h;
}

void BM_totale_zellenweise(benchmark::State &state)
{
    seite_a4();
    const int nx = bild.nx, ny = bild.ny;
    for (auto _ : state) {
        inital_new(0, 0, 0, 0);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                int g = (i < bild.breite && j < bild.hoehe) ? bild.daten[i + static_cast<long>(j) * bild.breite] : 255;
                rgbcolor(g, g, g);
                double xa = static_cast<double>(i) / nx, ya = static_cast<double>(ny - j - 1) / ny;
                fillbox(xa, ya, xa + 1.0 / nx, ya + 1.0 / ny);
            }
        term_refresh();
        XSync(dpy, False);
    }
}

} // namespace

BENCHMARK(BM_totale_pixelfeld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ein_xputimage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_totale_zellenweise)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    XvfbServer server;
    if (!server.laeuft()) {
        std::fprintf(stderr, "Xvfb startet nicht\n");
        return 1;
    }
    // the window glyfant opens on a 1920 x 1080 screen: capped at 1280 x 1024
    int b = 0, h = 0, t = 0, k = 0;
    getmaxsize(&b, &h, &t, &k);
    setsize(std::min(b, 1280), std::min(h, 1024), std::min(t, 24));
    qinital(1, g_xmin, g_ymin, g_xmax, g_ymax);
    screenclear(0xffffff);
    term_refresh();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    term_exit();
    return 0;
}
