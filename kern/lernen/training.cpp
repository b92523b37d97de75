// Training (see training.h): feeding samples, the score, first learning,
// random search and back-propagation, and the dialog "Lernen ...".
#include "training.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "beobachter.h"
#include "bild.h"
#include "buchstabenmasse.h"
#include "eingabe.h"
#include "lerndatei.h"
#include "meldung.h"
#include "netz.h"
#include "parameter.h"
#include "probenbild.h"
#include "programm.h"
#include "propagieren.h"
#include "lernrand.h"
#include "tinte.h"
#include "zufall.h"

bool eingabespeicher_an = true;
Lernstand lernstand;

namespace {

constexpr int RASTER = NNW_NX - 1; // raster inputs X[0..783]; X[784] is the bias

// Prepared inputs of the samples, kept while a training run lasts. A sample
// is prepared once with the real input preparation; later feeds copy its
// raster back and leave exactly the state that preparation left: when the
// connected-region cut-out ran, the adaptive thresholds of its box. A sample
// that cannot be prepared is prepared anew every time, so its message
// appears as often as before.
struct Eingabespeicher {
    int tiefe = 0; // nesting of running trainings
    std::vector<double> raster;
    std::vector<signed char> zustand; // 0 not yet, 1 kept, -1 cannot be prepared
    std::vector<int> schwarz, weiss;
    std::vector<char> mit_schwellen;

    void beginnen()
    {
        if (tiefe++ > 0)
            return;
        raster.assign(static_cast<size_t>(lernliste_jmax) * RASTER, 0.0);
        zustand.assign(lernliste_jmax, 0);
        schwarz.assign(lernliste_jmax, 0);
        weiss.assign(lernliste_jmax, 0);
        mit_schwellen.assign(lernliste_jmax, 0);
    }
    void beenden()
    {
        if (--tiefe > 0)
            return;
        raster.clear();
        raster.shrink_to_fit();
        zustand.clear();
    }
    bool gilt(int j) const { return tiefe > 0 && j < static_cast<int>(zustand.size()); }
} speicher;

// Keeps the prepared inputs for the scope of one run.
struct Speicherlauf {
    Speicherlauf()
    {
        if (eingabespeicher_an)
            speicher.beginnen();
    }
    ~Speicherlauf()
    {
        if (eingabespeicher_an)
            speicher.beenden();
    }
    Speicherlauf(const Speicherlauf &) = delete;
    Speicherlauf &operator=(const Speicherlauf &) = delete;
};

bool buchstabe_oder_ziffer(int c)
{
    return c >= 0 && c < 128 && std::isalnum(c);
}

// The real preparation of entry j into X; 1 prepared, 0 not.
int eingabe_vorbereiten(Matrix &X, int j)
{
    const Lerneintrag &e = lernliste[j];
    int zusa_vorher = zusaflag;
    if (!buchstabe_oder_ziffer(e.soll))
        zusaflag = 0;
    int ok = 0;
    Bild &seite = probenseite(e);
    if (e.iname == 0 && !seite.daten) {
        // without a page every box is blank: nothing to learn from
        melden(Stufe::fehler, "Fehler: keine Seite geladen, lernliste[%d] nicht vorbereitet\n", j);
    } else if (e.iname == 0) {
        // a sample crowded by its neighbours is prepared with them cleared,
        // as the page reader prepares the characters it judges
        const Kasten box{e.x, e.y, e.x + e.nx, e.y + e.ny};
        Bild teil;
        Kasten im_teil;
        if (probe_freistellen(seite, box, teil, im_teil))
            ok = eingabe_an_neuronen(X, teil, im_teil, 0);
        else
            ok = eingabe_an_neuronen(X, seite, box, 0);
    } else if (e.iname < 0 && -e.iname <= lernbild_anzahl && lernbild[-e.iname].daten) {
        Bild &b = lernbild[-e.iname];
        ok = eingabe_an_neuronen(X, b, Kasten{0, 0, b.breite, b.hoehe}, 0);
    } else {
        melden(Stufe::fehler, "Fehler: lernlistej_eingabe_propagieren(j=%d)\n", j);
    }
    zusaflag = zusa_vorher;
    return ok;
}

// Target vector of a sample with expected code s: 0.99 for s, 0.01 for the
// other learned codes, 0 for codes not learned. Output 127 is no character
// but the whole-character judgement that word and section scanning accept
// by: its target is its own present value, so that its delta is exactly 0
// and training leaves row 127 of w2 as first learning set it (driving it to
// 0.01 would make every character unacceptable to the scanners).
void sollvektor(const Netz &n, const Matrix &Y, Matrix &t, int s)
{
    for (int k = 0; k < NNW_NY; ++k)
        t[k] = n.gelernt[k] ? (k == s ? 0.99 : 0.01) : 0.0;
    t[GANZES_ZEICHEN] = Y[GANZES_ZEICHEN];
}

// Value of the whole-character output for the weakest learn sample after
// first learning.
constexpr double GANZES_ZEICHEN_MINDESTENS = 0.8;

} // namespace

int lernlistej_eingabe_propagieren(const Netz &n, Durchlauf &d, int j, bool &vorbereitet);

// The fixed template of output 127 rewards ink spread over the raster, so a
// thin character (l, I, 1, !) scores below the scanners' acceptance even on
// its own learn sample. First learning therefore raises the bias weight of
// row 127 until every learn sample reaches GANZES_ZEICHEN_MINDESTENS: a
// character taught from a sample is accepted when read from a box like it.
// Only the bias changes, so the network file stays as it was.
static void ganzes_zeichen_anpassen(Netz &netz)
{
    if (!(netz.ks > 0.0))
        return;
    Matrix &w2 = netz.w2;
    Durchlauf d;
    const Matrix &X = d.X;
    double kleinste = 0.0;
    int schwaechste = -1;
    for (int j = 0; j < lernliste_jmax; ++j) {
        bool vorbereitet;
        const int s = lernlistej_eingabe_propagieren(netz, d, j, vorbereitet);
        if (!vorbereitet)
            continue;
        // w2 row 127 (785) . X (785) -> the output's activation before the sigmoid
        double a = 0.0;
        for (int k = 0; k < NNW_NX; ++k)
            a += w2(GANZES_ZEICHEN, k) * X[k];
        if (schwaechste < 0 || a < kleinste) {
            kleinste = a;
            schwaechste = s;
        }
    }
    if (schwaechste < 0)
        return;
    const double ziel = std::log(GANZES_ZEICHEN_MINDESTENS / (1.0 - GANZES_ZEICHEN_MINDESTENS)) / netz.ks;
    if (kleinste >= ziel)
        return;
    w2(GANZES_ZEICHEN, NNW_NX - 1) += ziel - kleinste;
    melden(Stufe::hinweis, "Ganzes Zeichen: schwaechste Lernprobe '%c' Y[127] = %f, Bias um %f angehoben\n",
           std::isprint(schwaechste) ? schwaechste : ' ', 1.0 / (1.0 + std::exp(-netz.ks * kleinste)),
           ziel - kleinste);
}

int lernlistej_eingabe_propagieren(const Netz &n, Durchlauf &d, int j, bool &vorbereitet)
{
    Matrix &X = d.X;
    const Lerneintrag &e = lernliste[j];
    vorbereitet = false;
    if (speicher.gilt(j) && speicher.zustand[j] == 1) {
        std::memcpy(X.daten, &speicher.raster[static_cast<size_t>(j) * RASTER], RASTER * sizeof(double));
        if (speicher.mit_schwellen[j]) {
            schwelle_schwarz = speicher.schwarz[j];
            schwelle_weiss = speicher.weiss[j];
        }
        vorbereitet = true;
    } else if (eingabe_vorbereiten(X, j)) {
        vorbereitet = true;
        if (speicher.gilt(j)) {
            std::memcpy(&speicher.raster[static_cast<size_t>(j) * RASTER], X.daten, RASTER * sizeof(double));
            // the connected-region cut-out (zusaflag on) sets the thresholds of the box
            speicher.mit_schwellen[j] = zusaflag && buchstabe_oder_ziffer(e.soll);
            speicher.schwarz[j] = schwelle_schwarz;
            speicher.weiss[j] = schwelle_weiss;
            speicher.zustand[j] = 1;
        }
    }
    if (vorbereitet)
        propagieren(n, X, d.Y);
    return e.soll;
}

int lernlistej_eingabe_propagieren(const Netz &n, Durchlauf &d, int j)
{
    bool vorbereitet;
    return lernlistej_eingabe_propagieren(n, d, j, vorbereitet);
}

int lernliste_eingabe_propagieren(const Netz &n, Durchlauf &d, int soll, Kasten *box)
{
    int j = von_lernliste_einlesen(soll, box) < 0 ? -1 : lernliste_durchsuchen(0, soll);
    if (j < 0) {
        melden(Stufe::fehler, "Fehler: lernliste_eingabe_propagieren(soll=%d)\n", soll);
        return 0;
    }
    bool vorbereitet;
    lernlistej_eingabe_propagieren(n, d, j, vorbereitet);
    return vorbereitet ? 1 : 0;
}

double punkte_berechnen(const Netz &n, double *max)
{
    if (max)
        *max = 10000.0;
    if (lernliste_jmax == 0) {
        melden(Stufe::fehler, "Fehler: lernliste[] leer\n");
        return 0.0;
    }
    Speicherlauf lauf;
    Durchlauf d;
    const Matrix &Y = d.Y;
    double B = 0.0, C = 0.0;
    for (int j = 0; j < lernliste_jmax; ++j) {
        bool vorbereitet;
        int s = lernlistej_eingabe_propagieren(n, d, j, vorbereitet);
        if (!vorbereitet)
            continue;
        // the learned characters 0..126 compete; output 127 is no character
        int bester = 0;
        double bestwert = Y[0];
        for (int k = 0; k < GANZES_ZEICHEN; ++k) {
            if (!n.gelernt[k])
                continue;
            B += 1.0;
            C += k == s ? Y[k] : 1.0 - Y[k];
            if (Y[k] > bestwert) {
                bestwert = Y[k];
                bester = k;
            }
        }
        if (bester == s)
            C += 1000.0;
        B += 1000.0;
    }
    return B > 0.0 ? 10000.0 / B * C : 0.0;
}

void erstes_anlernen(Netz &netz)
{
    Matrix &w2 = netz.w2;
    unsigned char *gelernt = netz.gelernt, *gelerntakt = netz.gelerntakt;
    Durchlauf d;
    const Matrix &X = d.X, &Y = d.Y;
    melden(Stufe::hinweis, "erstes_anlernen()\n");
    if (lernliste_jmax == 0) {
        // a loaded network stays as it is
        melden(Stufe::fehler, "Fehler: lernliste[] leer\n");
        melden(Stufe::fehler, "nichts gelernt: keine Beispiele in der Lernliste, das Netz bleibt wie es war\n");
        return;
    }
    Speicherlauf lauf;
    // the start pattern wipes the network: only when something will be learned
    int erstes = -1;
    for (int j = 0; j < lernliste_jmax && erstes < 0; ++j) {
        bool vorbereitet;
        lernlistej_eingabe_propagieren(netz, d, j, vorbereitet);
        if (vorbereitet)
            erstes = j;
    }
    if (erstes < 0) {
        melden(Stufe::fehler, "nichts gelernt: keines der %d Beispiele laesst sich vorbereiten, "
               "das Netz bleibt wie es war\n", lernliste_jmax);
        return;
    }
    netz.geaendert = true;
    w1w2ruecksetzen(netz);
    std::memset(netz.gelernt, 0, sizeof netz.gelernt);
    std::memset(netz.gelerntakt, 0, sizeof netz.gelerntakt);
    gelernt[GANZES_ZEICHEN] = gelerntakt[GANZES_ZEICHEN] = 1;

    for (int j = erstes; j < lernliste_jmax; ++j) {
        int s = lernliste[j].soll;
        if (gelernt[s])
            continue;
        bool vorbereitet;
        lernlistej_eingabe_propagieren(netz, d, j, vorbereitet);
        if (!vorbereitet)
            continue; // a later sample of s may still teach it
        gelernt[s] = gelerntakt[s] = 1;
        if (argflag['V'])
            melden(Stufe::spur, "Ausgabe an Sollposition: Y[%d] = %f\n", s, Y[s]);
        for (int k = 0; k < RASTER; ++k)
            w2(s, k) = X[k];
        propagieren(netz, d.X, d.Y);
        melden(Stufe::hinweis, "    '%c'  nach Lernschritt: Y[%d] = %f\n", std::isprint(s) ? s : ' ', s, Y[s]);
        lernstand.schritt = j + 1;
        lernstand.gesamt = lernliste_jmax;
        beobachter().fortschritt(Lauf::erstes_lernen, j + 1, lernliste_jmax);
        if (beobachter().anhalten())
            break; // the characters learned so far stay learned
    }

    ganzes_zeichen_anpassen(netz);
    buchstabenmasse_aus_lernproben();

    melden(Stufe::hinweis, "jetzt noch punkte_berechnen()\n");
    double max;
    double summe = punkte_berechnen(netz, &max);
    melden(Stufe::hinweis, "nach erstem Anlernen: summe_punkte = %f (maximal moeglich waere %g)\n", summe, max);

    melden(Stufe::hinweis, "Gelernte Zeichen nochmals nachpruefen:\n");
    if (argflag['V'])
        htestflag = 1;
    int fehler = 0, schwach = 0, geprueft = 0;
    for (int j = 0; j < lernliste_jmax; ++j) {
        bool vorbereitet;
        int s = lernlistej_eingabe_propagieren(netz, d, j, vorbereitet);
        if (!vorbereitet)
            continue;
        ++geprueft;
        int bester = 0;
        double bestwert = 0.0;
        for (int k = 0; k < 127; ++k)
            if (gelernt[k] && Y[k] > bestwert) {
                bestwert = Y[k];
                bester = k;
            }
        if (bester != s && ++fehler <= 20)
            melden(Stufe::fehler, "Fehler bei jlern=%d '%c': %d statt %d erkannt\n", j, s, bester, s);
        if (Y[s] < 0.9 && ++schwach <= 20)
            melden(Stufe::hinweis, "schwacher Wert: Y[%d] = %f\n", s, Y[s]);
    }
    if (fehler == 0 && schwach == 0) {
        melden(Stufe::hinweis, "Nachpruefung erfolgreich.\n");
    } else {
        if (fehler)
            melden(Stufe::hinweis, "%d Fehler\n", fehler);
        if (schwach)
            melden(Stufe::hinweis, "%d schwache Werte\n", schwach);
        melden(Stufe::hinweis, "von total %d geprueften Zeichen\n", geprueft);
    }
    htestflag = 0;
    // the page reader makes its boxes like the learn boxes of this page
    lernrand_messen();
}

void trainieren(Netz &netz, int ivarmaxx, int methode_arg)
{
    double &Epsilon = netz.Epsilon;
    if (lernliste_jmax == 0) {
        // nothing to judge a change by: the network stays as it is
        melden(Stufe::fehler, "Fehler: lernliste[] leer\n");
        Epsilon = 0.3;
        return;
    }
    Speicherlauf lauf;
    Matrix &w2 = netz.w2, &w2_bak = lernstand.w2_bak;
    Durchlauf d;
    netz.geaendert = true;
    double best = punkte_berechnen(netz, nullptr);
    w2_bak = w2;
    struct Laufmarke {
        Laufmarke() { lernstand.laeuft = true; }
        ~Laufmarke() { lernstand.laeuft = false; }
    } marke;
    melden(Stufe::hinweis, "trainieren()\n best_punkte=%f\n", best);
    netz.epsilon = Epsilon;
    if (ivarmaxx == 0)
        ivarmaxx = 200000;
    lernstand.schritt = 0;
    lernstand.gesamt = ivarmaxx;
    lernstand.summe = lernstand.best = best;

    int gleich_meldungen = 10, zurueck_meldungen = 10;
    int verbesserungen = 0, verbesserungen1000 = 0;
    int c = methode_arg;
    Matrix t(1, NNW_NY);
    for (int ivar = 1; ivar <= ivarmaxx; ++ivar) {
        if (c == 2) {
            zufallsvarieren_w2(netz);
        } else {
            for (int j = 0; j < lernliste_jmax; ++j) {
                bool vorbereitet;
                int s = lernlistej_eingabe_propagieren(netz, d, j, vorbereitet);
                if (!vorbereitet)
                    continue;
                sollvektor(netz, d.Y, t, s);
                // w2(j,k) -= epsilon*ks * (1-Y[j])*Y[j] * (Y[j]-t[j]) * X[k]
                backprop1(d.X, d.Y, w2, t, netz.epsilon, netz.ks);
            }
        }
        double summe = punkte_berechnen(netz, nullptr);
        if (gleich_meldungen > 0 && std::fabs(best - summe) < 0.1) {
            --gleich_meldungen;
            if (best != summe)
                melden(Stufe::hinweis, "fast");
            melden(Stufe::hinweis, "gleich: summe=%f best=%f\n", summe, best);
        }
        // a step that left a weight or the score not finite (an overflow
        // in back-propagation) counts as worse: back to the best network
        if (!std::isfinite(summe) || !gewichte_endlich(w2) || best > summe) {
            if (zurueck_meldungen > 0) {
                melden(Stufe::hinweis, "summe=%f best=%f neuronen_zurueck()\n", summe, best);
                --zurueck_meldungen;
            }
            w2 = w2_bak;
        } else if (summe > best + 0.0001) {
            if (summe > best + 1.0)
                melden(Stufe::hinweis, "ivar=%d summe_punkte = %f\n", ivar, summe);
            w2_bak = w2;
            ++verbesserungen;
            ++verbesserungen1000;
            best = summe;
        }
        if (ivar % 1000 == 0) {
            if (verbesserungen1000 == 0) {
                Epsilon = 0.4 * zufall4() + 0.1;
                melden(Stufe::hinweis, "Epsilon = %f\n", Epsilon);
                netz.epsilon = Epsilon;
                if (methode_arg == 4)
                    c = c == 3 ? 2 : 3;
            }
            verbesserungen1000 = 0;
            if (ivar % 10000 == 0) {
                melden(Stufe::hinweis, "ivar=%d anz_verbesserungen=%d\n", ivar, verbesserungen);
                if (verbesserungen == 0)
                    break;
                verbesserungen = 0;
            }
        }
        // w2 holds the best network or an accepted step here: a safe point
        lernstand.schritt = ivar;
        lernstand.summe = summe;
        lernstand.best = best;
        beobachter().fortschritt(Lauf::training, ivar, ivarmaxx);
        if (beobachter().anhalten()) {
            w2 = w2_bak; // the best network so far
            melden(Stufe::hinweis, "Trainieren angehalten nach ivar=%d\n", ivar);
            break;
        }
    }
    Epsilon = 0.3;
    melden(Stufe::hinweis, "Trainieren fertig\n best_punkte = %f\n", best);
}

int lernwerte_pruefen(double eps, int iterationen, int meth)
{
    int ok = 1;
    // "0.3 bis 0.9" in the label is a hint; only a finite positive rate can learn
    if (!(std::isfinite(eps) && eps > 0.0)) {
        melden(Stufe::fehler, "Eingabefehler: Epsilon muss eine endliche Zahl groesser 0 sein\n");
        ok = 0;
    }
    if (iterationen < 0 || iterationen > ITERATIONEN_MAX) {
        melden(Stufe::fehler, "Eingabefehler: Anzahl Iterationen zwischen 0 und %d\n", ITERATIONEN_MAX);
        ok = 0;
    }
    if (meth < 1 || meth > 4) {
        melden(Stufe::fehler, "Eingabefehler: Lernmethode 1 bis 4\n");
        ok = 0;
    }
    return ok;
}
