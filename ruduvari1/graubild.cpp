// Grey rasters in one XPutImage (see graubild.h). Each screen pixel takes the
// grey of the last cell whose filled rectangle covers it; along each axis the
// cells' pixel ranges grow with the cell index, so that cell is found per
// pixel column and per pixel row by a search over the cell index, and the
// cost depends on the pixels drawn, not on the number of cells.
#include "graubild.h"
#include "intern.h"

#include <X11/Xutil.h>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// pixel range of cell k along one axis: lo(k) .. hi(k), both included
struct Achse {
    long n;
    const Zellkanten &kanten;
    bool waagrecht; // columns (x) or rows (y)

    void bereich(long k, int &lo, int &hi) const
    {
        double a, e;
        kanten(k, a, e);
        int pa, qa, pe, qe;
        if (waagrecht) {
            koorduser2pix(&pa, &qa, a, korgraf_ymin);
            koorduser2pix(&pe, &qe, e, korgraf_ymin);
            lo = std::min(pa, pe);
            hi = std::max(pa, pe);
        } else {
            koorduser2pix(&pa, &qa, korgraf_xmin, a);
            koorduser2pix(&pe, &qe, korgraf_xmin, e);
            lo = std::min(qa, qe);
            hi = std::max(qa, qe);
        }
    }
    int lo(long k) const
    {
        int l, h;
        bereich(k, l, h);
        return l;
    }
    int hi(long k) const
    {
        int l, h;
        bereich(k, l, h);
        return h;
    }

    // For every pixel p0 .. p1 the last cell covering it, or -1.
    std::vector<long> besitzer(int p0, int p1) const
    {
        std::vector<long> b(static_cast<std::size_t>(p1 - p0 + 1), -1);
        long gut = 0; // lo(gut) <= p holds for every p >= p0
        for (int p = p0; p <= p1; ++p) {
            long schritt = 1;
            while (gut + schritt < n && lo(gut + schritt) <= p) {
                gut += schritt;
                schritt *= 2;
            }
            long schlecht = std::min(gut + schritt, n);
            while (schlecht - gut > 1) {
                long mitte = gut + (schlecht - gut) / 2;
                if (lo(mitte) <= p)
                    gut = mitte;
                else
                    schlecht = mitte;
            }
            if (hi(gut) >= p)
                b[static_cast<std::size_t>(p - p0)] = gut;
        }
        return b;
    }
};

bool schlicht_kopierend()
{
    XGCValues w;
    if (!XGetGCValues(dpy, gc, GCFunction | GCPlaneMask | GCFillStyle, &w))
        return false;
    unsigned long alle = (dept >= 32) ? ~0UL : ((1UL << dept) - 1);
    return w.function == GXcopy && w.fill_style == FillSolid && (w.plane_mask & alle) == alle;
}

// runs of pixels whose owner is a cell: [anfang, ende)
std::vector<std::pair<int, int>> laeufe(const std::vector<long> &b)
{
    std::vector<std::pair<int, int>> l;
    int n = static_cast<int>(b.size());
    for (int i = 0; i < n;) {
        if (b[i] < 0) {
            ++i;
            continue;
        }
        int a = i;
        while (i < n && b[i] >= 0)
            ++i;
        l.emplace_back(a, i);
    }
    return l;
}

} // namespace

int graubild_zeichnen(long nx, long ny, const Zellkanten &xkanten, const Zellkanten &ykanten,
                      const unsigned char *daten, long breite_r, long hoehe_r, long x0, long y0)
{
    if (nx <= 0 || ny <= 0)
        return 1;
    if (!dpy || !gc || qsaveflag || !schlicht_kopierend())
        return 0;
    if (!daten && breite_r > 0 && hoehe_r > 0)
        return 0;
    Achse ax{nx, xkanten, true}, ay{ny, ykanten, false};
    if (ax.lo(0) > ax.lo(nx - 1) || ax.hi(0) > ax.hi(nx - 1) || ay.lo(0) > ay.lo(ny - 1) ||
        ay.hi(0) > ay.hi(ny - 1))
        return 0;
    batch_vorher_leeren();

    const int p0 = ax.lo(0), p1 = ax.hi(nx - 1);
    const int q0 = ay.lo(0), q1 = ay.hi(ny - 1);
    const std::vector<long> spalten = ax.besitzer(p0, p1);
    const std::vector<long> zeilen = ay.besitzer(q0, q1);
    const int w = p1 - p0 + 1, h = q1 - q0 + 1;

    unsigned long lut[256];
    for (int g = 0; g < 256; ++g)
        lut[g] = farbe_zu_pixel(g * 0x10101);

    // source column of every screen column; -1 outside the raster (white)
    std::vector<long> quelle(static_cast<std::size_t>(w), -1);
    for (int p = 0; p < w; ++p) {
        long i = spalten[p];
        if (i >= 0 && x0 + i >= 0 && x0 + i < breite_r)
            quelle[p] = x0 + i;
    }

    Visual *vis = DefaultVisual(dpy, DefaultScreen(dpy));
    XImage *img = XCreateImage(dpy, vis, static_cast<unsigned>(dept), ZPixmap, 0, nullptr, static_cast<unsigned>(w),
                               static_cast<unsigned>(h), dept > 16 ? 32 : (dept > 8 ? 16 : 8), 0);
    if (!img)
        return 0;
    img->data = static_cast<char *>(std::malloc(static_cast<std::size_t>(img->bytes_per_line) * h));
    if (!img->data) {
        XDestroyImage(img);
        return 0;
    }
    const bool direkt32 = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
    for (int q = 0; q < h; ++q) {
        long j = zeilen[q];
        if (j < 0)
            continue;
        long sy = y0 + j;
        const unsigned char *zeile = (daten && sy >= 0 && sy < hoehe_r) ? daten + sy * breite_r : nullptr;
        if (direkt32) {
            auto *z = reinterpret_cast<std::uint32_t *>(img->data + static_cast<std::size_t>(q) * img->bytes_per_line);
            for (int p = 0; p < w; ++p) {
                long s = quelle[p];
                z[p] = static_cast<std::uint32_t>(zeile && s >= 0 ? lut[zeile[s]] : lut[255]);
            }
        } else {
            for (int p = 0; p < w; ++p) {
                long s = quelle[p];
                XPutPixel(img, p, q, zeile && s >= 0 ? lut[zeile[s]] : lut[255]);
            }
        }
    }
    const Drawable d = ziel();
    for (auto [qa, qe] : laeufe(zeilen))
        for (auto [pa, pe] : laeufe(spalten))
            XPutImage(dpy, d, gc, img, pa, qa, p0 + pa, q0 + qa, static_cast<unsigned>(pe - pa),
                      static_cast<unsigned>(qe - qa));
    XDestroyImage(img);

    // the colour cell-by-cell drawing leaves: the last cell's grey
    long sx = x0 + nx - 1, sy = y0 + ny - 1;
    int g = (daten && sx >= 0 && sx < breite_r && sy >= 0 && sy < hoehe_r) ? daten[sy * breite_r + sx] : 255;
    rgbcolor(g, g, g);
    return 1;
}
