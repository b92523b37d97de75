// The two generators, random weights, the start pattern of first learning and
// the random variation of w2. Writes the w1 and w2 of the network given.
#include "zufall.h"

#include <cmath>
#include "netz.h"

// --- generator and variation state ---
static double zustand_a = 581.0; // generator A (zufall01)
static double zustand_b = 581.0; // generator B (zufall4, zufall)
static int ntwert = 1;           // share of weights varied per call: 1/ntwert
static int zaehler = 0;          // calls since ntwert last changed

// One step: the fractional part of s / 1.163 shifted by one decimal digit.
static double schritt(double &s)
{
    if (s == 0.0)
        s = 581.0;
    double a = s / 1.163;
    a = a - std::trunc(a);
    double r = 10.0 * a - std::trunc(10.0 * a);
    s = 1000.0 * a;
    return r;
}

double zufall01() { return schritt(zustand_a); }
double zufall4() { return schritt(zustand_b); }
double zufall() { return 2.0 * schritt(zustand_b) - 1.0; }

void zufall_neustart()
{
    zustand_a = zustand_b = 581.0;
    ntwert = 1;
    zaehler = 0;
}

static void zufall_fuellen(Matrix &w)
{
    for (long i = 0, n = w.anzahl(); i < n; ++i) {
        double v = 2.0 * zufall01() - 1.0;
        w.daten[i] = v == 0.0 ? 0.0002 : v;
    }
}

void zufall_w1(Netz &n) { zufall_fuellen(n.w1); }
void zufall_w2(Netz &n) { zufall_fuellen(n.w2); }

void w1w2ruecksetzen(Netz &n)
{
    Matrix &w1 = n.w1, &w2 = n.w2;
    w1.neue_groesse(NNW_NH, NNW_NX);
    for (int i = 0; i < NNW_NX; ++i)
        w1(i, i) = 1.0;
    w2.neue_groesse(NNW_NX, NNW_NY);
    // output 127 (whole character): dark border rejected, dark inside rewarded
    for (int r = 0; r < 28; ++r)
        for (int c = 0; c < 28; ++c) {
            double v;
            if (r == 0 || r == 27 || c == 0 || c == 27)
                v = -1.0;
            else if (r == 1 || r == 26 || c == 1 || c == 26)
                v = 0.125;
            else
                v = 0.25;
            w2(127, 28 * r + c) = v;
        }
    w2(127, 784) = -4.0;
}

void zufallsvarieren_w2(Netz &n)
{
    Matrix &w2 = n.w2;
    const double Epsilon = n.Epsilon;
    const double d = 1.0 / ntwert;
    const int zeilen = w2.ny < 127 ? w2.ny : 127; // output 127 is never varied
    if (Epsilon >= 0.5) {
        const double a = Epsilon - 0.4;
        for (int j = 0; j < zeilen; ++j)
            for (int k = 0; k < w2.nx; ++k)
                if (zufall4() < d)
                    w2(j, k) += a * zufall();
    } else {
        for (int j = 0; j < zeilen; ++j)
            for (int k = 0; k < w2.nx; ++k)
                if (zufall4() < d)
                    w2(j, k) = zufall();
    }
    if (++zaehler > 100) {
        zaehler = 0;
        if (++ntwert > 50)
            ntwert = 1;
    }
}
