// One character as the network sees it (see zeichenbild.h). The isolated ink
// goes through eingabe_an_neuronen exactly as a learn sample's box does in
// training, so templates are judged on rasters like the ones they learned.
#include "zeichenbild.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "bild.h"
#include "eingabe.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "propagieren.h"


namespace {

bool buchstabe_oder_ziffer(int c)
{
    return c >= 0 && c < 128 && std::isalnum(c);
}

// Match of output k: the forward pass's weighted sum per raster input,
// recovered from Y[k] (the same network and gain that produced it).
double guete_aus(double y, double ks)
{
    y = std::clamp(y, 1e-300, 1.0 - 1e-16);
    return std::log(y / (1.0 - y)) / (ks * static_cast<double>(NBR * NHO));
}

// Pixel p of the page is the character's: its own ink, or anti-aliased
// fringe (lighter than ink, not white) within three pixels of its ink and
// nearer to it than to any other character's ink: a blurred page's grey edge
// is as wide, and a learn box holds all of it. The labels around the box
// asked about are looked at once, into a patch with a rim of three pixels:
// each cell says whether it holds ink, of one of the character's
// components, of a speck.
// What the ink's labels say about the pixels of a box and a rim around
// it, for one character: per pixel TINTE (labelled), TEIL (a label of one of
// the character's components), FLECK (a speck's label); 0 unlabelled.
// Per pixel also what it is as a neighbour of the fringe: EIGEN (ink of one
// of the character's components within its columns), FREMD (other ink, not
// a speck), 0 (neither), decided once per pixel instead of once for every
// fringe pixel that looks at it.
struct Teilfeld {
    static constexpr signed char EIGEN = 1, FREMD = 2;
    Kasten k;
    std::vector<signed char> zellen;
    std::vector<signed char> nachbar;
    signed char bei(int x, int y) const
    {
        return zellen[static_cast<size_t>(y - k.y0) * k.breite() + (x - k.x0)];
    }
    signed char nachbar_bei(int x, int y) const
    {
        return nachbar[static_cast<size_t>(y - k.y0) * k.breite() + (x - k.x0)];
    }
};

Teilfeld teilfeld_anlegen(const Tinte &t, const Zeichenteile &teile, const Kasten &k)
{
    constexpr signed char TINTE = 1, TEIL = 2, FLECK = 4;
    Teilfeld f;
    f.k = k;
    f.zellen.assign(static_cast<size_t>(k.breite()) * k.hoehe(), 0);
    f.nachbar.assign(f.zellen.size(), 0);
    int letzte = 0;
    signed char letzte_art = 0;
    std::vector<int> marken(static_cast<size_t>(std::max(k.breite(), 0)));
    for (int y = k.y0; y < k.y1; ++y) {
        t.marken_der_zeile(y, k.x0, k.x1, marken.data());
        for (int x = k.x0; x < k.x1; ++x) {
            const int m = marken[static_cast<size_t>(x - k.x0)];
            if (m == 0)
                continue;
            if (m != letzte) {
                letzte = m;
                letzte_art = TINTE;
                if (std::find(teile.komponenten.begin(), teile.komponenten.end(), m - 1) != teile.komponenten.end())
                    letzte_art |= TEIL;
                if (t.komponenten[m - 1].fleck)
                    letzte_art |= FLECK;
            }
            const size_t i = static_cast<size_t>(y - k.y0) * k.breite() + (x - k.x0);
            f.zellen[i] = letzte_art;
            if (!(letzte_art & FLECK))
                f.nachbar[i] = (letzte_art & TEIL) && teile.in_spalten(x, y) ? Teilfeld::EIGEN : Teilfeld::FREMD;
        }
    }
    return f;
}

struct Freisteller {
    static constexpr int RAND = 3;
    static constexpr signed char TINTE = 1, TEIL = 2, FLECK = 4;
    const Bild &seite;
    const Teilfeld &feld;
    const Zeichenteile &teile;

    // 0 own ink, 1 to 3 own fringe at that distance, -1 not the character's
    int art(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= seite.breite || y >= seite.hoehe)
            return -1;
        const signed char m = feld.bei(x, y);
        if (m != 0)
            return (m & TEIL) && teile.in_spalten(x, y) ? 0 : -1;
        if (!teile.in_spalten(x, y))
            return -1;
        if (seite.daten[static_cast<size_t>(y) * seite.breite + x] == 255)
            return -1;
        // the squares of half side d = 1, 2, 3 around the pixel: the first
        // that holds ink decides. Each adds a ring to the one before, and
        // the smaller squares held none, so only the ring is looked at.
        for (int d = 1; d <= RAND; ++d) {
            int gefunden = 0;
            for (int nx = x - d; nx <= x + d; ++nx)
                gefunden |= feld.nachbar_bei(nx, y - d) | feld.nachbar_bei(nx, y + d);
            for (int ny = y - d + 1; ny < y + d; ++ny)
                gefunden |= feld.nachbar_bei(x - d, ny) | feld.nachbar_bei(x + d, ny);
            if (gefunden & Teilfeld::FREMD)
                return -1;
            if (gefunden & Teilfeld::EIGEN)
                return d;
        }
        return -1;
    }
};

// The seed search of the connected-stroke preparation succeeds: its
// thresholds over the box and its search band, as eingabe_an_neuronen has them.
bool saat_vorhanden(const Bild &teil)
{
    if (!teil.daten)
        return false;
    const unsigned char *d = teil.daten.get();
    const std::size_t n = teil.groesse();
    int mn = 256, mx = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const int v = d[i];
        if (v == 255)
            continue;
        mn = std::min(mn, v);
        mx = std::max(mx, v);
    }
    if (mx < 0)
        return false;
    const int schwarz = mn == mx ? mn + 1 : (mn + mx) / 2;
    const int ny = teil.hoehe;
    const int band = (ny - ny / 2 < bu_hoehe / 2) ? 0 : ny / 2;
    for (std::size_t i = static_cast<std::size_t>(band) * teil.breite; i < n; ++i)
        if (d[i] <= schwarz)
            return true;
    return false;
}

// The outputs read of a preparation: the learned codes of its kind (letters
// and digits for the stroke, the rest for the box) into zeilen; their number.
int gelesene_zeilen(const Netz &netz, int strich, int (&zeilen)[127])
{
    int anzahl = 0;
    for (int k = 0; k < 127; ++k)
        if (netz.gelernt[k] && buchstabe_oder_ziffer(k) == (strich == 1))
            zeilen[anzahl++] = k;
    return anzahl;
}

// The best judged code of u into u.code and u.beste; false when none was judged.
bool beste_waehlen(Urteil &u)
{
    for (int k = 0; k < 127; ++k)
        if (u.guete[k] > u.beste) {
            u.beste = u.guete[k];
            u.code = k;
        }
    return u.beste > -2.0;
}

} // namespace

double raster_verhaeltnis(const double *werte, double schwelle)
{
    // the box of the inputs above schwelle, searched from its four sides
    // inwards: rows from the top and the bottom, then columns between them
    auto an = [&](int i, int j) { return werte[j * NBR + i] > schwelle; };
    auto zeile = [&](int j) {
        for (int i = 0; i < NBR; ++i)
            if (an(i, j))
                return true;
        return false;
    };
    int y0 = 0;
    while (y0 < NHO && !zeile(y0))
        ++y0;
    if (y0 == NHO)
        return 0.0;
    int y1 = NHO - 1;
    while (!zeile(y1))
        --y1;
    auto spalte = [&](int i) {
        for (int j = y0; j <= y1; ++j)
            if (an(i, j))
                return true;
        return false;
    };
    int x0 = 0;
    while (!spalte(x0))
        ++x0;
    int x1 = NBR - 1;
    while (!spalte(x1))
        --x1;
    return static_cast<double>(x1 - x0 + 1) / (y1 - y0 + 1);
}

bool zeichen_ausschneiden(const Bild &seite, const Tinte &t, const Zeichenteile &teile, Urteil &u, Bild &teil)
{
    u.guete.fill(-2.0);
    u.code = 0;
    u.beste = -2.0;
    Kasten ink;
    for (int k : teile.komponenten) {
        const Kasten &c = t.komponenten[k].kasten;
        // the columns' edges at the component's top and bottom row
        const int links = std::min(teile.spalte0 - teile.spalte_von(0, c.y0), teile.spalte0 - teile.spalte_von(0, c.y1 - 1));
        const int rechts = std::max(teile.spalte1 - teile.spalte_von(0, c.y0), teile.spalte1 - teile.spalte_von(0, c.y1 - 1));
        ink.dazu(Kasten{std::max(c.x0, links), c.y0, std::min(c.x1, rechts), c.y1});
    }
    if (ink.leer())
        return false;

    // the character's ink and fringe, on white, in a box like a learn box
    const Kasten such{ink.x0 - 2, ink.y0 - 2, ink.x1 + 2, ink.y1 + 2};
    const int r = Freisteller::RAND;
    const Teilfeld feld = teilfeld_anlegen(t, teile, Kasten{such.x0 - r, such.y0 - r, such.x1 + r, such.y1 + r});
    const Freisteller f{seite, feld, teile};
    std::vector<signed char> art(static_cast<size_t>(such.breite()) * such.hoehe());
    Kasten mit_saum;
    for (int y = such.y0; y < such.y1; ++y) {
        signed char *zeile = art.data() + static_cast<size_t>(y - such.y0) * such.breite();
        int erste = such.x1, letzte = such.x0 - 1;
        for (int x = such.x0; x < such.x1; ++x) {
            const int a = f.art(x, y);
            zeile[x - such.x0] = static_cast<signed char>(a);
            if (a >= 0) {
                erste = std::min(erste, x);
                letzte = x;
            }
        }
        if (letzte >= erste)
            mit_saum.dazu(Kasten{erste, y, letzte + 1, y + 1});
    }
    // a piece cut along the slant may hold none of the ink its box touches
    if (mit_saum.leer())
        return false;
    u.tinte = mit_saum;
    // the core: columns of the dark ink above the base line, so that a
    // descender reaching under a neighbour (j, g) does not close a word gap;
    // along the letters' slant (the hook of an italic f leans over the gap
    // after it)
    {
        // (a row's columns are its pixels shifted alike: its first and last
        // own pixel give its extent)
        Kasten kern;
        for (int y = std::max(such.y0, teile.zone0); y < std::min(such.y1, teile.zone1); ++y) {
            const signed char *zeile = art.data() + static_cast<size_t>(y - such.y0) * such.breite();
            int erste = such.x0;
            while (erste < such.x1 && zeile[erste - such.x0] != 0)
                ++erste;
            if (erste == such.x1)
                continue;
            int letzte = such.x1 - 1;
            while (zeile[letzte - such.x0] != 0)
                --letzte;
            kern.dazu(Kasten{teile.spalte_von(erste, y), y, teile.spalte_von(letzte, y) + 1, y + 1});
        }
        if (kern.leer())
            kern = mit_saum;
        u.kern0 = kern.x0;
        u.kern1 = kern.x1;
    }
    // subpixel edges: a faint top or bottom row counts by its darkness
    {
        int dunkelste = 1;
        std::vector<int> zeile_max(such.hoehe(), 0);
        for (int y = such.y0; y < such.y1; ++y)
            for (int x = such.x0; x < such.x1; ++x)
                if (art[static_cast<size_t>(y - such.y0) * such.breite() + (x - such.x0)] >= 0) {
                    const int d = 255 - seite.daten[static_cast<size_t>(y) * seite.breite + x];
                    zeile_max[y - such.y0] = std::max(zeile_max[y - such.y0], d);
                    dunkelste = std::max(dunkelste, d);
                }
        const int a = mit_saum.y0 - such.y0, e = mit_saum.y1 - 1 - such.y0;
        u.oben = mit_saum.y0 + 1.0 - std::min(1.0, static_cast<double>(zeile_max[a]) / dunkelste);
        u.unten = mit_saum.y1 - 1.0 + std::min(1.0, static_cast<double>(zeile_max[e]) / dunkelste);
    }
    Kasten box{mit_saum.x0 - lernrand.links, mit_saum.y0 - lernrand.oben, mit_saum.x1 + lernrand.rechts,
               mit_saum.y1 + lernrand.unten};
    teil.anlegen(box.breite(), box.hoehe());
    // white, and the character's pixels where box and search box meet
    const int xa = std::max(box.x0, such.x0), xe = std::min(box.x1, such.x1);
    for (int y = box.y0; y < box.y1; ++y) {
        unsigned char *zeile = teil.daten.get() + static_cast<size_t>(y - box.y0) * box.breite();
        std::fill(zeile, zeile + box.breite(), 255);
        if (y < such.y0 || y >= such.y1)
            continue;
        const signed char *arten = art.data() + static_cast<size_t>(y - such.y0) * such.breite();
        const unsigned char *seitenzeile = seite.daten.get() + static_cast<size_t>(y) * seite.breite;
        for (int x = xa; x < xe; ++x) {
            const signed char a = arten[x - such.x0];
            if (a < 0)
                continue;
            int v = seitenzeile[x];
            // a faint hairline between joined pieces is stroke
            if (teile.haarlinien && a > 0 && v < t.hell_schwelle_bei(x, y))
                v = std::min(v, t.schwelle_bei(x, y) / 2);
            zeile[x - box.x0] = static_cast<unsigned char>(v);
        }
    }
    return true;
}

bool ausschnitt_vorbereiten(Bild &teil, Vorbereitet &v)
{
    Urteil &u = v.urteil;
    v.vorbereitet[0] = v.vorbereitet[1] = false;
    // prepared both ways learning prepares samples; each judged for its kind
    const int zusa_vorher = zusaflag, schwarz_vorher = schwelle_schwarz, weiss_vorher = schwelle_weiss;
    bool strich_versucht = false, wie_kasten = false;
    for (int strich = 1; strich >= 0; --strich) {
        // the stroke preparation needs a seed in the lower part of the box
        // (else it would print its complaint and leave X as it was)
        if (strich == 1 && !saat_vorhanden(teil))
            continue;
        // the second preparation starts from what the first left in the
        // input vector, as it always has
        if (strich == 1)
            strich_versucht = true;
        else if (strich_versucht)
            v.X[0] = v.X[1];
        // a stroke cut-out that is the whole box is what the box preparation
        // would cut out: its input is already in X[0]
        if (strich == 0 && wie_kasten) {
            v.vorbereitet[0] = true;
            u.verhaeltnis[0] = u.verhaeltnis[1];
            continue;
        }
        zusaflag = strich;
        v.vorbereitet[strich] = eingabe_an_neuronen(v.X[strich], teil, Kasten{0, 0, teil.breite, teil.hoehe}, 0,
                                                    -1, -1, strich == 1 ? &wie_kasten : nullptr);
        if (v.vorbereitet[strich])
            u.verhaeltnis[strich] = raster_verhaeltnis(v.X[strich].daten, 0.5);
    }
    zusaflag = zusa_vorher;
    schwelle_schwarz = schwarz_vorher;
    schwelle_weiss = weiss_vorher;
    return v.vorbereitet[0] || v.vorbereitet[1];
}

bool zeichen_vorbereiten(const Bild &seite, const Tinte &t, const Zeichenteile &teile, Vorbereitet &v)
{
    v.vorbereitet[0] = v.vorbereitet[1] = false;
    Bild teil;
    return zeichen_ausschneiden(seite, t, teile, v.urteil, teil) && ausschnitt_vorbereiten(teil, v);
}

bool zeichen_urteilen(const Netz &netz, const Vorbereitet &v, Urteil &u, bool nur_buchstaben)
{
    u = v.urteil;
    Matrix Y = ausgabevektor();
    int zeilen[127];
    for (int strich = 1; strich >= (nur_buchstaben ? 1 : 0); --strich) {
        if (!v.vorbereitet[strich])
            continue;
        const int anzahl = gelesene_zeilen(netz, strich, zeilen);
        propagieren_zeilen(netz, v.X[strich], Y, zeilen, anzahl);
        for (int i = 0; i < anzahl; ++i)
            u.guete[zeilen[i]] = guete_aus(Y[zeilen[i]], netz.ks);
    }
    return beste_waehlen(u);
}

void zeichen_urteilen_mehrfach(const Netz &netz, const Vorbereitet *const *v, int anzahl, Urteil *u, bool *ok)
{
    std::vector<Matrix> Y(static_cast<size_t>(std::max(anzahl, 0)), ausgabevektor());
    std::vector<const Matrix *> X;
    std::vector<Matrix *> ziel;
    std::vector<int> wer;
    for (int i = 0; i < anzahl; ++i)
        u[i] = v[i]->urteil;
    int zeilen[127];
    for (int strich = 1; strich >= 0; --strich) {
        const int n = gelesene_zeilen(netz, strich, zeilen);
        X.clear();
        ziel.clear();
        wer.clear();
        for (int i = 0; i < anzahl; ++i)
            if (v[i]->vorbereitet[strich]) {
                X.push_back(&v[i]->X[strich]);
                ziel.push_back(&Y[static_cast<size_t>(i)]);
                wer.push_back(i);
            }
        if (X.empty())
            continue;
        propagieren_zeilen_mehrfach(netz, X.data(), ziel.data(), static_cast<int>(X.size()), zeilen, n);
        for (const int i : wer)
            for (int r = 0; r < n; ++r)
                u[i].guete[zeilen[r]] = guete_aus(Y[static_cast<size_t>(i)][zeilen[r]], netz.ks);
    }
    for (int i = 0; i < anzahl; ++i)
        ok[i] = beste_waehlen(u[i]);
}

bool zeichen_beurteilen(const Netz &netz, const Bild &seite, const Tinte &t, const Zeichenteile &teile, Urteil &u)
{
    Vorbereitet v;
    if (!zeichen_vorbereiten(seite, t, teile, v)) {
        u = v.urteil;
        return false;
    }
    return zeichen_urteilen(netz, v, u);
}
