// Training: the score, first learning and its re-check, one back-propagation
// iteration against the delta rule, the kept inputs against fresh ones, the
// method-4 schedule, the restore to lernstand.w2_bak, and real digits.
#include "befehl.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ansicht.h"
#include "beobachter.h"
#include "bild.h"
#include "eingabe.h"
#include "handler.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "propagieren.h"
#include "training.h"
#include "wort.h"
#include "zufall.h"
#include "testnetz.h"

namespace {

void rechteck(Bild &b, int x, int y, int w, int h, int grau)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            b.putpixel(i, j, grau);
}

// A page with four marks and a blank place: a block (A), a frame (B), a
// cross (C), a dot (.), nothing at x 150 (a sample that cannot be prepared).
void seite_zeichnen()
{
    bild.anlegen(200, 60);
    rechteck(bild, 0, 0, 200, 60, 255);
    rechteck(bild, 10, 10, 12, 20, 0);
    rechteck(bild, 40, 10, 14, 20, 0);
    rechteck(bild, 43, 13, 8, 14, 255);
    rechteck(bild, 75, 10, 3, 20, 20);
    rechteck(bild, 68, 18, 17, 3, 20);
    rechteck(bild, 100, 26, 4, 4, 0);
}

void eintrag(int x, int y, int w, int h, int soll, int iname = 0)
{
    lernliste[lernliste_jmax++] = Lerneintrag{x, y, w, h, soll, iname};
}

// A 28 x 28 learn image with a bar; returns its index.
int lernbild_mit_balken(int x0)
{
    int i = ++lernbild_anzahl;
    lernbild[i].anlegen(28, 28);
    rechteck(lernbild[i], 0, 0, 28, 28, 255);
    rechteck(lernbild[i], x0, 4, 5, 20, 0);
    return i;
}

// The whole program state that training reads and writes, from scratch.
void zustand_neu()
{
    lernliste_jmax = 0;
    lernbild_anzahl = 0;
    std::memset(argflag, 0, sizeof argflag);
    std::memset(gelernt, 0, sizeof gelernt);
    std::memset(gelerntakt, 0, sizeof gelerntakt);
    w2 = Matrix(NNW_NX, NNW_NY);
    lernstand.w2_bak = Matrix(NNW_NX, NNW_NY);
    w1 = Matrix(NNW_NX, NNW_NH);
    X = Matrix(1, NNW_NX);
    X[784] = 1.0;
    Y = Matrix(1, NNW_NY);
    netz.ks = 0.02;
    netz.epsilon = 0.3;
    netz.Epsilon = 0.3;
    zusaflag = 1;
    schwelle_schwarz = schwelle_weiss = 0;
    eingabespeicher_an = true;
    zufall_neustart();
    seite_zeichnen();
    bild.nx = bild.ny = 28;
}

// The standard list: A, B, C, '.', and two learn images '1', '7'.
void liste_standard()
{
    eintrag(8, 8, 16, 24, 'A');
    eintrag(38, 8, 18, 24, 'B');
    eintrag(66, 8, 21, 24, 'C');
    eintrag(97, 8, 10, 24, '.');
    eintrag(0, 0, 28, 28, '1', -lernbild_mit_balken(4));
    eintrag(0, 0, 28, 28, '7', -lernbild_mit_balken(18));
}

template <class F> std::string still(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

bool matrix_gleich(const Matrix &a, const Matrix &b)
{
    return a.nx == b.nx && a.ny == b.ny &&
           std::memcmp(a.daten, b.daten, sizeof(double) * a.nx * a.ny) == 0;
}

// The digit samples of the repository (tests/daten).
std::string daten()
{
    const char *d = std::getenv("GLYFANT_DATEN");
    return d ? d : GLYFANT_DATEN_DIR;
}

size_t zaehlen(const std::string &text, const std::string &muster)
{
    size_t n = 0;
    for (size_t p = 0; (p = text.find(muster, p)) != std::string::npos; p += muster.size())
        ++n;
    return n;
}

class Training : public ::testing::Test {
protected:
    void SetUp() override { zustand_neu(); }
};

} // namespace

TEST_F(Training, PunkteNachDerFormel)
{
    eintrag(8, 8, 16, 24, 'A');
    gelernt['A'] = gelernt['B'] = gelernt['C'] = 1;
    // only bias weights: every sample gives Y['A'] 0.99, Y['B'] and Y['C'] 0.01
    auto bias = [](double y) { return std::log(y / (1 - y)) / netz.ks; };
    w2(65, 784) = bias(0.99);
    w2(66, 784) = bias(0.01);
    w2(67, 784) = bias(0.01);
    double max = 0;
    EXPECT_NEAR(punkte_berechnen(netz, &max), 10000.0 * (1000 + 0.99 * 3) / 1003, 1e-6);
    EXPECT_EQ(max, 10000.0);

    // a sample that cannot be prepared is left out of B and C
    eintrag(150, 8, 20, 24, 'A');
    testing::internal::CaptureStdout();
    EXPECT_NEAR(punkte_berechnen(netz, nullptr), 10000.0 * (1000 + 0.99 * 3) / 1003, 1e-6);
    testing::internal::GetCapturedStdout();

    // a 'B' read as 'A': no 1000, outputs 0.01 (its own) + 0.01 + 0.99
    eintrag(38, 8, 18, 24, 'B');
    testing::internal::CaptureStdout();
    EXPECT_NEAR(punkte_berechnen(netz, nullptr), 10000.0 * (1000 + 2.97 + 1.01) / 2006, 1e-6);
    testing::internal::GetCapturedStdout();
}

TEST_F(Training, ErstesAnlernenKopiertDieRasterUndPrueftNach)
{
    eintrag(8, 8, 16, 24, 'A');
    eintrag(66, 8, 21, 24, 'B');
    eintrag(8, 8, 16, 24, 'A'); // a later sample of A is skipped
    std::string aus = still([] { erstes_anlernen(netz); });

    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(gelernt[c], c == 'A' || c == 'B' || c == 127) << c;
    EXPECT_EQ(std::memcmp(gelernt, gelerntakt, sizeof gelernt), 0);
    for (int j = 0; j < 2; ++j) {
        testing::internal::CaptureStdout();
        int s = lernlistej_eingabe_propagieren(netz, durchlauf, j);
        testing::internal::GetCapturedStdout();
        for (int k = 0; k < 784; ++k)
            ASSERT_EQ(w2(s, k), X[k]) << char(s) << " " << k;
        EXPECT_EQ(w2(s, 784), 0.0);
    }
    EXPECT_NE(aus.find("erstes_anlernen()\n"), std::string::npos);
    EXPECT_NE(aus.find("    'A'  nach Lernschritt: Y[65] = "), std::string::npos);
    EXPECT_NE(aus.find("nach erstem Anlernen: summe_punkte = "), std::string::npos);
    EXPECT_NE(aus.find("(maximal moeglich waere 10000)\n"), std::string::npos);
    EXPECT_NE(aus.find("Gelernte Zeichen nochmals nachpruefen:\nNachpruefung erfolgreich.\n"),
              std::string::npos) << aus;
}

TEST_F(Training, NachpruefungMeldetVerwechslungUndUebergehtUnlesbare)
{
    // the same block twice: B scores exactly as A, the lower code wins
    eintrag(150, 8, 20, 24, 'Z'); // cannot be prepared: Z is not learned
    eintrag(8, 8, 16, 24, 'A');
    eintrag(8, 8, 16, 24, 'B');
    std::string aus = still([] { erstes_anlernen(netz); });
    EXPECT_FALSE(gelernt['Z']);
    EXPECT_TRUE(gelernt['A'] && gelernt['B']);
    EXPECT_NE(aus.find("Fehler bei jlern=2 'B': 65 statt 66 erkannt\n"), std::string::npos) << aus;
    EXPECT_NE(aus.find("1 Fehler\n"), std::string::npos);
    EXPECT_NE(aus.find("von total 2 geprueften Zeichen\n"), std::string::npos);
}

TEST_F(Training, LeereListeLaesstDasNetzStehen)
{
    zufall_w2(netz);
    Matrix vorher = w2;
    gelernt['x'] = gelerntakt['x'] = 1;
    std::string aus = still([] { erstes_anlernen(netz); }) + still([] { trainieren(netz, 100, 2); });
    EXPECT_TRUE(matrix_gleich(w2, vorher));
    EXPECT_TRUE(gelernt['x'] && gelerntakt['x']);
    EXPECT_FALSE(gelernt[127]);
    EXPECT_EQ(zaehlen(aus, "Fehler: lernliste[] leer\n"), 2u);
}

TEST_F(Training, OhneVorbereitbareProbeBleibtDasNetz)
{
    // a network as loaded: w1, w2 and the learned flags must survive
    char vorlage[] = "/tmp/training_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    const std::string dir = vorlage;
    auto schreiben = [&](const char *name, const std::string &inhalt) {
        std::ofstream(dir + "/" + name) << inhalt;
        return dir + "/" + name;
    };
    std::string ziffer = "3"; // a 3 with a bar of ink in columns 10..14
    for (int k = 0; k < 784; ++k)
        ziffer += (k % 28 >= 10 && k % 28 < 15 && k / 28 > 3 && k / 28 < 24) ? ",255" : ",0";
    schreiben("ziffer.csv", ziffer + "\n");

    struct Fall {
        const char *name, *inhalt;
        bool seite_da;     // false: no page image loaded at all
        bool lernt;        // something can be prepared
    } faelle[] = {
        // the learn file's page is missing; the page drawn before must not serve
        {"ohne_csv.txt", "fehlt.ppm\n8 8 'A' 16 24\n97 8 10 24 '.'\n", true, false},
        {"mit_csv.txt", "fehlt.ppm\n8 8 'A' 16 24\nziffer.csv\n", true, true},
        // no page line and no page: punctuation would be learned from blank boxes
        {"ohne_seite.txt", "97 8 10 24 '.'\n8 8 'A' 16 24\n", false, false},
    };
    for (const Fall &f : faelle) {
        zustand_neu();
        if (!f.seite_da)
            bild.anlegen(0, 0);
        zufall_w2(netz);
        w1(3, 4) = 0.5;
        gelernt['x'] = gelerntakt['x'] = 1;
        const Matrix w1_vorher = w1, w2_vorher = w2;
        std::snprintf(lerndatei, sizeof lerndatei, "%s", schreiben(f.name, f.inhalt).c_str());
        testing::internal::CaptureStdout();
        lerndatei_einlesen();
        erstes_anlernen(netz);
        std::string aus = testing::internal::GetCapturedStdout();
        if (f.lernt) {
            EXPECT_TRUE(gelernt['3']) << f.name;
            EXPECT_FALSE(gelernt['A'] || gelernt['x']) << f.name;
            EXPECT_NE(aus.find("Nachpruefung erfolgreich.\n"), std::string::npos) << aus;
        } else {
            EXPECT_TRUE(matrix_gleich(w1, w1_vorher)) << f.name;
            EXPECT_TRUE(matrix_gleich(w2, w2_vorher)) << f.name;
            for (int c = 0; c < 128; ++c)
                ASSERT_EQ(gelernt[c] + 2 * gelerntakt[c], c == 'x' ? 3 : 0) << f.name << " " << c;
            EXPECT_NE(aus.find("nichts gelernt: "), std::string::npos) << aus;
            EXPECT_EQ(aus.find("Nachpruefung"), std::string::npos) << aus;
        }
    }
    ordner_entfernen(dir);
}

TEST_F(Training, EineIterationNachDerDeltaRegel)
{
    liste_standard();
    still([] { erstes_anlernen(netz); });
    zufall_w2(netz); // away from the templates, so that the step moves something
    Matrix start = w2;
    testing::internal::CaptureStdout();
    double best = punkte_berechnen(netz, nullptr);

    // the rule by hand, every sample in list order
    Matrix w = start;
    for (int j = 0; j < lernliste_jmax; ++j) {
        w2 = w;
        int s = lernlistej_eingabe_propagieren(netz, durchlauf, j);
        double f = 0.3 * 0.02;
        for (int r = 0; r < 128; ++r) {
            double t = gelernt[r] ? (r == s ? 0.99 : 0.01) : 0.0;
            if (r == 127)
                t = Y[r]; // the whole-character output is not trained
            double d = ((1.0 - Y[r]) * Y[r]) * (Y[r] - t) * f;
            for (int k = 0; k < 785; ++k)
                w(r, k) = w(r, k) - (0.0 + d * X[k]);
        }
    }
    w2 = w;
    double summe = punkte_berechnen(netz, nullptr);
    Matrix erwartet = summe < best ? start : w;

    w2 = start;
    netz.Epsilon = 0.3;
    trainieren(netz, 1, 3);
    std::string aus = testing::internal::GetCapturedStdout();
    for (int i = 0; i < 128 * 785; ++i)
        ASSERT_DOUBLE_EQ(w2.daten[i], erwartet.daten[i]) << i;
    EXPECT_NE(aus.find("trainieren()\n best_punkte="), std::string::npos);
    EXPECT_NE(aus.find("Trainieren fertig\n best_punkte = "), std::string::npos);
}

// Output 127 rates whether a box holds one whole character: training of
// any method leaves its row as first learning set it, and the score counts
// only the characters 0..126, so a large Y[127] neither wins nor costs.
TEST_F(Training, AusgabeGanzesZeichenBleibtUndZaehltNicht)
{
    liste_standard();
    still([] { erstes_anlernen(netz); });
    std::vector<double> zeile(&w2(127, 0), &w2(127, 0) + 785);
    for (int methode : {3, 4, 2}) {
        testing::internal::CaptureStdout();
        trainieren(netz, 30, methode);
        testing::internal::GetCapturedStdout();
        for (int k = 0; k < 785; ++k)
            ASSERT_EQ(w2(127, k), zeile[k]) << "Methode " << methode << " Gewicht " << k;
    }

    // score: Y[127] at 0.999 above the sample's own 0.99 neither makes the
    // sample misread nor counts as a wrong output
    zustand_neu();
    eintrag(8, 8, 16, 24, 'A');
    gelernt['A'] = gelernt['B'] = gelernt[127] = 1;
    auto bias = [](double y) { return std::log(y / (1 - y)) / netz.ks; };
    w2(65, 784) = bias(0.99);
    w2(66, 784) = bias(0.01);
    w2(127, 784) = bias(0.999);
    EXPECT_NEAR(punkte_berechnen(netz, nullptr), 10000.0 * (1000 + 0.99 * 2) / 1002, 1e-6);
}

// A thin character scores low on the fixed whole-character template; first
// learning raises only the bias of row 127 until every learn sample reaches
// 0.8, so that the word reader accepts the thin character read from the page.
TEST_F(Training, DuenneZeichenWerdenAngenommen)
{
    rechteck(bild, 125, 10, 3, 20, 0); // a thin '1'
    eintrag(8, 8, 16, 24, 'A');
    eintrag(122, 8, 9, 24, '1');
    zufall_w2(netz);
    w1w2ruecksetzen(netz);
    Matrix vorlage = w2;
    std::string aus = still([] { erstes_anlernen(netz); });
    EXPECT_NE(aus.find("Ganzes Zeichen: schwaechste Lernprobe '1' Y[127] = "), std::string::npos) << aus;
    for (int k = 0; k < 784; ++k)
        ASSERT_EQ(w2(127, k), vorlage(127, k)) << k;
    EXPECT_GT(w2(127, 784), vorlage(127, 784));
    double kleinste = 1.0;
    for (int j = 0; j < lernliste_jmax; ++j) {
        lernlistej_eingabe_propagieren(netz, durchlauf, j);
        kleinste = std::min(kleinste, Y[127]);
    }
    EXPECT_NEAR(kleinste, 0.8, 1e-9);

    // the word reader accepts it (the i/j/l rule kept out by a width limit of 2)
    const int minbreite = bu_minbreite;
    bu_minbreite = 1;
    double bestwert = 0.0;
    int code = 0;
    testing::internal::CaptureStdout();
    Kasten box;
    code = zeichen_suchen(netz, 29, 118, 8, 20, 24, 128, bestwert, box);
    testing::internal::GetCapturedStdout();
    bu_minbreite = minbreite;
    EXPECT_EQ(code, '1');
    EXPECT_GT(bestwert, 0.65);
}

TEST_F(Training, GespeicherteEingabenGebenDasselbeWieFrische)
{
    struct Lauf {
        std::string aus;
        Matrix w2, w2_bak;
        int schwarz, weiss, nx, ny;
    };
    auto laufen = [](bool speicher) {
        zustand_neu();
        liste_standard();
        eintrag(150, 8, 20, 24, 'D'); // cannot be prepared: its message each time
        eintrag(38, 8, 18, 24, 'B');
        eintrag(97, 8, 10, 24, '.'); // the last sample runs without the cut-out
        eingabespeicher_an = speicher;
        Lauf l;
        testing::internal::CaptureStdout();
        erstes_anlernen(netz);
        trainieren(netz, 4, 3);
        trainieren(netz, 2, 2);
        l.aus = testing::internal::GetCapturedStdout();
        l.w2 = w2;
        l.w2_bak = lernstand.w2_bak;
        l.schwarz = schwelle_schwarz;
        l.weiss = schwelle_weiss;
        l.nx = bild.nx;
        l.ny = bild.ny;
        return l;
    };
    Lauf frisch = laufen(false);
    Lauf gespeichert = laufen(true);
    EXPECT_TRUE(matrix_gleich(frisch.w2, gespeichert.w2));
    EXPECT_TRUE(matrix_gleich(frisch.w2_bak, gespeichert.w2_bak));
    EXPECT_EQ(frisch.aus, gespeichert.aus);
    EXPECT_EQ(frisch.schwarz, gespeichert.schwarz);
    EXPECT_EQ(frisch.weiss, gespeichert.weiss);
    // the samples' boxes are handed to the preparation: the page's view
    // extent stays as it was
    EXPECT_EQ(frisch.nx, 28);
    EXPECT_EQ(frisch.ny, 28);
    EXPECT_EQ(gespeichert.nx, 28);
    EXPECT_EQ(gespeichert.ny, 28);
    EXPECT_GT(zaehlen(frisch.aus, "kein dunkler Pixel"), 10u);
}

TEST_F(Training, Methode4WechseltNachPlanUndEpsilonKehrtZurueck)
{
    // a sample that can never be prepared: every score is 0, nothing improves
    eintrag(150, 8, 20, 24, 'A');
    gelernt['A'] = 1;
    auto nach = [](int iterationen) {
        zufall_neustart();
        w2 = Matrix(NNW_NX, NNW_NY);
        netz.Epsilon = 0.7;
        testing::internal::CaptureStdout();
        trainieren(netz, iterationen, 4);
        std::string aus = testing::internal::GetCapturedStdout();
        EXPECT_EQ(netz.Epsilon, 0.3);
        return std::make_pair(Matrix(w2), aus);
    };
    Matrix null(NNW_NX, NNW_NY);
    auto [w2000, aus2000] = nach(2000); // back-propagation only: nothing fed
    EXPECT_TRUE(matrix_gleich(w2000, null));
    EXPECT_EQ(zaehlen(aus2000, "Epsilon = "), 2u);
    auto [w2001, aus2001] = nach(2001); // iteration 2001 varies at random
    EXPECT_FALSE(matrix_gleich(w2001, null));
    auto [w3000, aus3000] = nach(3000);
    auto [w4000, aus4000] = nach(4000); // 3001..4000 back-propagation again
    EXPECT_TRUE(matrix_gleich(w3000, w4000));
    EXPECT_FALSE(matrix_gleich(w3000, w2001));

    // without any improvement the run ends at iteration 10000
    zufall_neustart();
    testing::internal::CaptureStdout();
    trainieren(netz, 0, 3);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("ivar=10000 anz_verbesserungen=0\nTrainieren fertig\n"), std::string::npos);
    EXPECT_EQ(zaehlen(aus, "Epsilon = "), 10u);
}

TEST_F(Training, VerschlechterungStelltW2BakWiederHer)
{
    liste_standard();
    still([] { erstes_anlernen(netz); });
    Matrix gelernt_w2 = w2;
    // the first random variation replaces every weight of outputs 0..126
    testing::internal::CaptureStdout();
    trainieren(netz, 1, 2);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_NE(aus.find("neuronen_zurueck()\n"), std::string::npos) << aus;
    EXPECT_TRUE(matrix_gleich(w2, gelernt_w2));
    EXPECT_TRUE(matrix_gleich(lernstand.w2_bak, gelernt_w2));
}

TEST_F(Training, NichtEndlicherSchrittZaehltAlsSchlechter)
{
    // an unbounded learning rate turns every weight into inf/nan in one step;
    // the nan score is neither worse nor better by comparison, but must count
    // as worse: w2 goes back to the learned network, and that stays finite
    liste_standard();
    still([] { erstes_anlernen(netz); });
    Matrix gelernt_w2 = w2;
    for (double eps : {static_cast<double>(INFINITY), 1e308}) {
        w2 = gelernt_w2;
        netz.Epsilon = eps;
        testing::internal::CaptureStdout();
        trainieren(netz, 2, 3);
        std::string aus = testing::internal::GetCapturedStdout();
        EXPECT_NE(aus.find("neuronen_zurueck()\n"), std::string::npos) << aus;
        EXPECT_TRUE(matrix_gleich(w2, gelernt_w2)) << eps;
        EXPECT_TRUE(gewichte_endlich(w2)) << eps;
        EXPECT_TRUE(gewichte_endlich(lernstand.w2_bak)) << eps;
        EXPECT_EQ(aus.find("nan\n", aus.find("Trainieren fertig")), std::string::npos) << aus;
    }
}

TEST(Lernwerte, NurEndlicheWerteImBereich)
{
    struct Fall {
        double eps;
        int iterationen, methode, ok;
    } faelle[] = {
        {0.3, 50000, 1, 1},      {1.5, 0, 4, 1},      {1e-9, 10000000, 2, 1}, // the label's 0.3..0.9 is a hint
        {0.0, 5, 3, 0},          {-0.1, 5, 3, 0},     {INFINITY, 5, 3, 0},    {NAN, 5, 3, 0},
        {0.3, -1, 3, 0},         {0.3, 10000001, 3, 0}, {0.3, 5, 0, 0},      {0.3, 5, 5, 0},
    };
    for (const Fall &f : faelle) {
        testing::internal::CaptureStdout();
        int ok = lernwerte_pruefen(f.eps, f.iterationen, f.methode);
        std::string aus = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, f.ok) << f.eps << " " << f.iterationen << " " << f.methode;
        EXPECT_EQ(aus.find("Eingabefehler") != std::string::npos, !f.ok) << aus;
    }
}

TEST_F(Training, EchteZiffern)
{
    std::string mnist = daten() + "/";
    testing::internal::CaptureStdout();
    csv_einlesen((mnist + "mnist_train_100.csv").c_str());
    erstes_anlernen(netz);
    m_scannen2(0);
    std::string aus = testing::internal::GetCapturedStdout();
    ASSERT_EQ(lernliste_jmax, 60);
    for (char z = '0'; z <= '9'; ++z) {
        char zeile[40];
        std::snprintf(zeile, sizeof zeile, "Sollwert: 0x%02X '%c'\n", z, z);
        EXPECT_NE(aus.find(zeile), std::string::npos) << zeile;
        EXPECT_TRUE(gelernt[static_cast<int>(z)]);
    }
    EXPECT_NE(aus.find("nach erstem Anlernen: summe_punkte = "), std::string::npos);

    // a figure for the record: first learning on 50 training images, then
    // the 10 test images through the recognition
    zustand_neu();
    char vorlage[] = "/tmp/ziffern_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string fuenfzig = std::string(vorlage) + "/train50.csv";
    {
        std::ifstream ein(mnist + "mnist_train_100.csv");
        std::ofstream aus50(fuenfzig);
        std::string zeile;
        for (int i = 0; i < 50 && std::getline(ein, zeile); ++i)
            aus50 << zeile << "\n";
    }
    testing::internal::CaptureStdout();
    csv_einlesen(fuenfzig.c_str());
    erstes_anlernen(netz);
    int ab = lernliste_jmax;
    csv_einlesen((mnist + "mnist_test_10.csv").c_str());
    int richtig = 0;
    for (int j = ab; j < lernliste_jmax; ++j) {
        int s = lernlistej_eingabe_propagieren(netz, durchlauf, j);
        int bester = 0;
        double wert = -1;
        for (int k = 0; k < 127; ++k)
            if (gelerntakt[k] && Y[k] > wert) {
                wert = Y[k];
                bester = k;
            }
        richtig += bester == s;
    }
    testing::internal::GetCapturedStdout();
    std::remove(fuenfzig.c_str());
    rmdir(vorlage);
    EXPECT_EQ(lernliste_jmax - ab, 10);
    RecordProperty("mnist_test_10_richtig", richtig);
    std::fprintf(stderr, "mnist_test_10: %d von 10 richtig erkannt\n", richtig);
}

namespace {
// An observer that asks a learning loop to stop once it reported step `bei`.
class Halt : public Beobachter {
public:
    explicit Halt(long bei_) : bei(bei_) { beobachter_setzen(this); }
    ~Halt() override { beobachter_setzen(nullptr); }
    Halt(const Halt &) = delete;
    Halt &operator=(const Halt &) = delete;
    void fortschritt(Lauf, long schritt, long) override { gemeldet.push_back(schritt); }
    bool anhalten() override { return !gemeldet.empty() && gemeldet.back() >= bei; }
    long bei;
    std::vector<long> gemeldet; // steps reported
};
} // namespace

TEST_F(Training, AnhaltenBehaeltDasBesteNetzUndDruecktDieEndzeilen)
{
    liste_standard();
    still([] { erstes_anlernen(netz); });
    // random search: most variations are worse and w2 differs from lernstand.w2_bak
    // inside the iteration; stopped after iteration 3 of 1000
    Halt halt(3);
    testing::internal::CaptureStdout();
    trainieren(netz, 1000, 2);
    std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_EQ(halt.gemeldet, (std::vector<long>{1, 2, 3}));
    EXPECT_NE(aus.find("Trainieren angehalten nach ivar=3\nTrainieren fertig\n best_punkte = "), std::string::npos)
        << aus;
    EXPECT_TRUE(matrix_gleich(w2, lernstand.w2_bak));
    EXPECT_EQ(lernstand.gesamt, 1000);
    EXPECT_FALSE(lernstand.laeuft) << "the run is over";
    EXPECT_DOUBLE_EQ(netz.Epsilon, 0.3);
    // the score reported at the stop is the score of the network kept
    char best[64];
    std::snprintf(best, sizeof best, " best_punkte = %f\n", lernstand.best);
    EXPECT_NE(aus.find(best), std::string::npos) << aus;
    testing::internal::CaptureStdout();
    EXPECT_DOUBLE_EQ(punkte_berechnen(netz, nullptr), lernstand.best);
    testing::internal::GetCapturedStdout();
}

TEST_F(Training, AnhaltenImErstenLernenBehaeltDieGelerntenZeichen)
{
    liste_standard();
    Halt halt(2); // after the second sample (B)
    std::string aus = still([] { erstes_anlernen(netz); });
    EXPECT_EQ(gelernt['A'] + gelernt['B'], 2);
    EXPECT_EQ(gelernt['C'] + gelernt['1'] + gelernt['7'], 0);
    EXPECT_NE(aus.find("nach erstem Anlernen"), std::string::npos) << "the score and re-check still follow";
}

TEST_F(Training, LernenMarktDasNetzAlsGeaendert)
{
    liste_standard();
    netz.geaendert = false;
    still([] { erstes_anlernen(netz); });
    EXPECT_TRUE(netz.geaendert);
    netz.geaendert = false;
    testing::internal::CaptureStdout();
    trainieren(netz, 1, 3);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(netz.geaendert);
    // an empty list changes nothing
    lernliste_jmax = 0;
    netz.geaendert = false;
    still([] { erstes_anlernen(netz); });
    testing::internal::CaptureStdout();
    trainieren(netz, 1, 3);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(netz.geaendert);
}
