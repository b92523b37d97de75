// Shared fixtures of the recognition tests: a white page with drawn shapes
// (the page image or a page of its own), the recognition parameters at their
// start values, and a network whose outputs are fixed by their bias weights
// alone.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "bild.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "testnetz.h"
#include "tinte.h"
#include "training.h"

// Boxes compare and print as their four edges.
inline bool operator==(const Kasten &a, const Kasten &b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}
inline void PrintTo(const Kasten &k, std::ostream *os)
{
    *os << "[" << k.x0 << ", " << k.x1 << ") x [" << k.y0 << ", " << k.y1 << ")";
}

namespace hilfe {

// A white page of b x h.
inline void seite(int b, int h, int grau = 255)
{
    bild.anlegen(b, h);
    if (bild.daten)
        std::memset(bild.daten.get(), grau, bild.groesse());
}

// The box of b x h pixels with top-left pixel (x, y).
inline Kasten kasten(int x, int y, int b, int h) { return Kasten{x, y, x + b, y + h}; }

// Fills columns [x0, x1) and rows [y0, y1) of b with grey v.
inline void rechteck(Bild &b, int x0, int y0, int x1, int y1, int v = 0)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            b.setpixel(x, y, v);
}
inline void rechteck(int x0, int y0, int x1, int y1, int v = 0) { rechteck(bild, x0, y0, x1, y1, v); }

// A white page of its own with rectangles of grey (black unless told).
struct Zeichnung {
    Bild b;
    Zeichnung(int w, int h)
    {
        b.anlegen(w, h);
        std::memset(b.daten.get(), 255, b.groesse());
    }
    void block(int x, int y, int w, int h, int grau = 0)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                b.putpixel(i, j, grau);
    }
};

// First learning of netz from the samples eintraege on the page seite,
// which is the page only meanwhile (the page in use before is the page
// again after).
inline void erstes_anlernen_aus(Bild &seite, std::initializer_list<Lerneintrag> eintraege)
{
    std::swap(bild, seite);
    lernliste_jmax = 0;
    for (const Lerneintrag &e : eintraege)
        lernliste[lernliste_jmax++] = e;
    testing::internal::CaptureStdout();
    erstes_anlernen(netz);
    testing::internal::GetCapturedStdout();
    std::swap(bild, seite);
}

inline void parameter_zuruecksetzen()
{
    g_modus = 1;
    lernmodus = 0;
    bu_hoehe = 29;
    bu_unterlaenge = 7;
    bu_oberlaenge = 0;
    bu_minbreite = 4;
    bu_maxbreite = 32;
    bu_maxabstand = 4;
    g_schwelle_schwarz = 130;
    g_schwelle_weiss = 240;
    schwelldiff = 20;
    zusaflag = 1;
    schwelle_schwarz = 0;
    schwelle_weiss = 0;
    htestflag = 0;
    buchstabenmasse_bestaetigt = 0;
    std::memset(argflag, 0, sizeof argflag);
}

// Bias weight that makes an output exactly y when all other weights are 0
// (Y = 1 / (1 + exp(-ks * bias))).
inline double bias_fuer(double y) { return std::log(y / (1.0 - y)) / netz.ks; }

// w2 all 0; each listed code is learned and its output fixed to the given
// value; every other output is 0.5.
inline void netz_fest(std::initializer_list<std::pair<int, double>> ausgaben)
{
    for (long i = 0; i < w2.anzahl(); ++i)
        w2[i] = 0.0;
    std::memset(gelernt, 0, sizeof gelernt);
    for (auto [code, y] : ausgaben) {
        w2(code, 784) = bias_fuer(y);
        gelernt[code] = 1;
    }
    std::memcpy(gelerntakt, gelernt, sizeof gelernt);
    X[784] = 1.0;
}

// Output of a call, captured from standard output.
template <class F> std::string ausgabe(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

inline bool enthaelt(const std::string &text, const std::string &teil)
{
    return text.find(teil) != std::string::npos;
}

} // namespace hilfe
