// Ink of a page region for the page reader: the dark threshold from the
// region's own grey statistics (the formula input preparation uses for its
// flood fill), scaled by the brightness of the paper where light is uneven, the 8-connected dark components with their boxes, and the
// label map that says which component a pixel belongs to (stored where
// there is ink only, so that a big page with little ink stays small). Specks of noise
// far smaller than the page's characters are marked as such; components
// that join at a lighter threshold share a group (verbund).
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

class Bild;

// Half-open box of page pixels: columns [x0, x1), rows [y0, y1).
struct Kasten {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int breite() const { return x1 - x0; }
    int hoehe() const { return y1 - y0; }
    bool leer() const { return x1 <= x0 || y1 <= y0; }
    // the smallest box holding this one and k (inline: the cut-out of a
    // character adds every pixel of its ink)
    void dazu(const Kasten &k)
    {
        if (k.leer())
            return;
        if (leer()) {
            *this = k;
            return;
        }
        x0 = k.x0 < x0 ? k.x0 : x0;
        y0 = k.y0 < y0 ? k.y0 : y0;
        x1 = k.x1 > x1 ? k.x1 : x1;
        y1 = k.y1 > y1 ? k.y1 : y1;
    }
    void dazu(int x, int y) { dazu(Kasten{x, y, x + 1, y + 1}); }
};

// Fresh zeroed memory for many tiles at once (see Markenfeld): mapped
// anonymous memory, advised as huge pages from 2 MB on, unmapped when the
// block goes.
struct Kachelfreigabe {
    std::size_t bytes = 0;
    void operator()(int *p) const;
};
using Kachelblock = std::unique_ptr<int[], Kachelfreigabe>;

// Labels of the pixels of a breite x hoehe region, 0 where none is set. The
// values live in tiles of KACHEL x KACHEL pixels, made when a pixel of the
// tile is first set: memory follows the ink, not the page. Tiles are cut
// from blocks that grow with the ink (a page full of ink made one
// allocation and one page fault per tile, a third of its time).
class Markenfeld {
public:
    static constexpr int KACHEL = 32;

    // breite x hoehe pixels, all 0; earlier tiles are released.
    void anlegen(int breite, int hoehe);
    // Region coordinates; the caller keeps 0 <= x < breite, 0 <= y < hoehe.
    int bei(int x, int y) const
    {
        const int *k = kachel_[static_cast<std::size_t>(y / KACHEL) * spalten_ + x / KACHEL];
        return k ? k[(y % KACHEL) * KACHEL + x % KACHEL] : 0;
    }
    void setzen(int x, int y, int wert);
    // setzen for the run x = xa .. xe (both included) of row y, a tile at a
    // time; the caller keeps 0 <= xa, xe < breite.
    void setzen_lauf(int y, int xa, int xe, int wert);
    // The values of row y from column xa to xe (excluded) into aus, a tile
    // at a time; the caller keeps 0 <= xa <= xe <= breite, 0 <= y < hoehe.
    void zeile(int y, int xa, int xe, int *aus) const;
    // The values of tile (i, j) (tile column i, tile row j), row by row;
    // null while none is set. Scans of the ink skip the null tiles.
    const int *kachel(int i, int j) const { return kachel_[static_cast<std::size_t>(j) * spalten_ + i]; }
    int kachelspalten() const { return spalten_; }
    // Tiles made so far (for measuring memory).
    std::size_t kacheln() const { return gemacht_; }

private:
    // a fresh tile, all 0
    int *neue_kachel();

    int spalten_ = 0;
    std::size_t gemacht_ = 0;
    // per tile its KACHEL x KACHEL values (row by row), null while none is
    // set; they lie in the blocks
    std::vector<int *> kachel_;
    std::vector<Kachelblock> bloecke_;
    std::size_t frei_ = 0; // tiles of the last block not handed out yet
};

struct Komponente {
    Kasten kasten;
    int pixel = 0;
    bool fleck = false; // a speck of noise, not part of any character
    // the component of ink at a lighter threshold that holds it: pieces of
    // one letter parted by a faint hairline (a blurred page) share it
    int verbund = -1;
};

// Light over the region: per block of BLOCK x BLOCK pixels the brightest grey
// value near it (the paper), empty where the paper is white enough all over
// for one threshold. A pixel is ink when it is darker than the threshold
// scaled by the paper's brightness at its place (schwelle_bei).
struct Licht {
    static constexpr int BLOCK = 32;
    Kasten bereich;
    int spalten = 0, zeilen = 0;
    std::vector<int> papier; // zeilen x spalten, the paper's grey value
    bool leer() const { return papier.empty(); }
    // The threshold at page pixel (x, y), interpolated between block centres.
    int schwelle_bei(int schwelle, int x, int y) const;
};

struct Tinte {
    Kasten bereich;  // the region of the page that was examined
    int schwelle = 0; // a pixel is ink when its grey value is below it (on white paper)
    Licht licht;      // uneven light: the threshold follows the paper
    // bereich.breite() x bereich.hoehe() labels (region coordinates): 0 no
    // ink, k + 1 component k
    Markenfeld marke;
    std::vector<Komponente> komponenten;

    // The ink threshold at page pixel (x, y), and the lighter one at which
    // components are grouped (a quarter of the way to white).
    int schwelle_bei(int x, int y) const { return licht.schwelle_bei(schwelle, x, y); }
    int hell_schwelle_bei(int x, int y) const
    {
        const int s = schwelle_bei(x, y);
        return s + (255 - s) / 4;
    }

    // The labels of page row y from column x0 to x1 (excluded) into aus; 0
    // outside the region.
    void marken_der_zeile(int y, int x0, int x1, int *aus) const;

    // Label of page pixel (x, y); 0 outside the region.
    int marke_bei(int x, int y) const
    {
        if (x < bereich.x0 || y < bereich.y0 || x >= bereich.x1 || y >= bereich.y1)
            return 0;
        return marke.bei(x - bereich.x0, y - bereich.y0);
    }
};

// The dark threshold of the region: from the smallest and largest grey value
// that is not pure white, as the preparation computes its fill threshold.
int tinten_schwelle(const Bild &seite, const Kasten &bereich);
Licht licht_messen(const Bild &seite, const Kasten &bereich);
// Finds the ink of the region (clipped to the page) into t.
void tinte_finden(const Bild &seite, const Kasten &bereich, Tinte &t);
