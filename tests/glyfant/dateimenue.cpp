// File menu and parameter dialogs without a window: loading by extension,
// "Schrift laden ..." without a collection, the letter metrics check, the
// paged weight listing, and the form layout and value formats of the
// text-input requester.
#include "dateimenue.h"
#include "netz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "befehl.h"
#include "gadgets.h"
#include "handler.h"
#include "netzname.h"
#include "programmnetz.h"

namespace {

std::string mitschreiben(void (*f)(const char *), const char *arg)
{
    char muster[] = "/tmp/dateimenue_XXXXXX";
    int fd = mkstemp(muster);
    std::fflush(stdout);
    int alt = dup(1);
    dup2(fd, 1);
    f(arg);
    std::fflush(stdout);
    dup2(alt, 1);
    close(alt);
    std::string text;
    FILE *e = std::fopen(muster, "r");
    char p[512];
    while (std::fgets(p, sizeof p, e))
        text += p;
    std::fclose(e);
    close(fd);
    unlink(muster);
    return text;
}

TEST(Dateimenue, LadenNachEndung)
{
    // every page the command line loads, in any case and in a dotted folder
    char vorlage[] = "/tmp/dateimenue_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string dir = vorlage;
    ASSERT_EQ(mkdir((dir + "/daten.d").c_str(), 0700), 0);
    {
        std::string ppm = "P6\n2 2\n255\n" + std::string(12, '\x40');
        FILE *f = std::fopen((dir + "/daten.d/seite.ppm").c_str(), "wb");
        std::fwrite(ppm.data(), 1, ppm.size(), f);
        std::fclose(f);
    }
    for (const char *format : {"SEITE.PNG", "seite.jpg"})
        ASSERT_EQ(befehl_ausfuehren({"convert", dir + "/daten.d/seite.ppm", dir + "/daten.d/" + format}), 0);

    const std::string schrift = std::string(std::getenv("GLYFANT_QUELLE")) + "/beispiele/schriften/c059.dat.gz";
    struct Fall {
        std::string name, meldung; // meldung: the beginning of the output
    } faelle[] = {
        {dir + "/daten.d/seite.ppm", "mingrau=64 maxgrau=64 mittelgrau=64\n"},
        {dir + "/daten.d/SEITE.PNG", "mingrau=64 maxgrau=64 mittelgrau=64\n"},
        {dir + "/daten.d/seite.jpg", "mingrau="},
        {"notiz.odt", "kann keine Datei mit Endung \".odt\" laden\n"},
        {"netz.alt.dat", "kann keine Datei mit Endung \".alt.dat\" laden\n"},
        {dir + "/daten.d/README", "kann keine Datei mit Endung \"\" laden\n"},
        {"/gibt/es/nicht.dat", "Fehler beim Einlesen von NNW-Datei /gibt/es/nicht.dat\n"},
        // a network of the typeface collection, gzip-compressed as it lies there
        {schrift, schrift + " eingelesen\n" + schrift + " erfolgreich eingelesen.\n"},
        {"/gibt/es/nicht.dat.gz", "Fehler beim Einlesen von NNW-Datei /gibt/es/nicht.dat.gz\n"},
        {"netz.alt.dat.gz", "kann keine Datei mit Endung \".alt.dat.gz\" laden\n"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(mitschreiben(datei_laden, f.name.c_str()).rfind(f.meldung, 0), 0u) << f.name;
    std::filesystem::remove_all(dir);
}

// Without a collection "Schrift laden ..." opens no dialog and names the
// places it looked in.
TEST(Dateimenue, SchriftLadenOhneSammlungSagtWoGesucht)
{
    Schriftsammlung keine;
    keine.orte = {"/a/schriften", "/b/schriften"};
    programmsammlung_setzen(keine);
    testing::internal::CaptureStdout();
    m_schriftladen(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "keine Schriftsammlung gefunden (gesucht: /a/schriften, /b/schriften; $GLYFANT_SCHRIFTEN)\n");
}

TEST(Dateimenue, BuchstabenwerteNurWennSieTaugen)
{
    const Buchstabenwerte alt{20, 4, 40, 6, 8, 10};
    struct Fall {
        Buchstabenwerte neu, erwartet;
        int meldungen;
    } faelle[] = {
        {{30, 5, 50, 7, 9, 12}, {30, 5, 50, 7, 9, 12}, 0},
        {{0, 4, 40, 6, 8, 10}, {20, 4, 40, 6, 8, 10}, 1},     // height below 1
        {{20, 4, 40, -1, 8, -3}, {20, 4, 40, 6, 8, 10}, 2},   // negative metrics
        {{20, 50, 40, 6, 8, 10}, {20, 4, 40, 6, 8, 10}, 1},   // maximal below minimal width
        {{20, 0, 0, 0, 0, 0}, {20, 0, 0, 0, 0, 0}, 0},        // zeros are usable
        {{1000, 0, 1000, 1000, 1000, 1000}, {1000, 0, 1000, 1000, 1000, 1000}, 0}, // the upper end
        {{1001, 4, 1001, 1001, 8, 2147483647}, {20, 4, 40, 6, 8, 10}, 4},         // beyond 1000
    };
    for (auto &f : faelle) {
        Buchstabenwerte w = alt;
        static Buchstabenwerte neu;
        static Buchstabenwerte *ziel;
        neu = f.neu;
        ziel = &w;
        std::string text = mitschreiben([](const char *) { buchstabenwerte_uebernehmen(*ziel, neu); }, "");
        EXPECT_EQ(std::memcmp(&w, &f.erwartet, sizeof w), 0) << text;
        int n = 0;
        for (size_t p = 0; (p = text.find("Eingabefehler", p)) != std::string::npos; ++p)
            ++n;
        EXPECT_EQ(n, f.meldungen) << text;
    }
}

TEST(Dateimenue, SchwellwerteNurImBereich)
{
    const Schwellwerte alt{130, 240, 20, 0.02};
    struct Fall {
        Schwellwerte neu, erwartet;
        int meldungen;
    } faelle[] = {
        {{0, 255, -255, 1e-9}, {0, 255, -255, 1e-9}, 0},
        {{255, 0, 255, 5.0}, {255, 0, 255, 5.0}, 0},
        {{-1, 256, 20, 0.02}, {130, 240, 20, 0.02}, 2},
        {{130, 240, -2147483647, 0.02}, {130, 240, 20, 0.02}, 1}, // made "Wort scannen" overflow
        {{130, 240, 256, 0.0}, {130, 240, 20, 0.02}, 2},
        {{130, 240, 20, -0.5}, {130, 240, 20, 0.02}, 1},
        {{130, 240, 20, INFINITY}, {130, 240, 20, 0.02}, 1},
        {{130, 240, 20, NAN}, {130, 240, 20, 0.02}, 1},
    };
    for (auto &f : faelle) {
        Schwellwerte w = alt;
        testing::internal::CaptureStdout();
        schwellwerte_uebernehmen(w, f.neu);
        std::string text = testing::internal::GetCapturedStdout();
        EXPECT_EQ(w.schwarz, f.erwartet.schwarz) << text;
        EXPECT_EQ(w.weiss, f.erwartet.weiss) << text;
        EXPECT_EQ(w.diff, f.erwartet.diff) << text;
        EXPECT_EQ(w.ks, f.erwartet.ks) << text;
        int n = 0;
        for (size_t p = 0; (p = text.find("Eingabefehler", p)) != std::string::npos; ++p)
            ++n;
        EXPECT_EQ(n, f.meldungen) << text;
    }
}

// listing with the answers in eingabe; returns the number of value lines
int auflisten(const char *eingabe, std::string *text = nullptr)
{
    FILE *ein = fmemopen((void *)eingabe, std::strlen(eingabe), "r");
    char *puffer = nullptr;
    size_t groesse = 0;
    FILE *aus = open_memstream(&puffer, &groesse);
    gewichte_auflisten(ein, aus);
    std::fclose(aus);
    std::fclose(ein);
    std::string t(puffer, groesse);
    free(puffer);
    int zeilen = 0;
    for (char c : t)
        zeilen += c == '\n';
    if (text)
        *text = t;
    return zeilen;
}

TEST(Dateimenue, GewichteSeitenweise)
{
    Matrix &w1 = programmnetz().w1, &w2 = programmnetz().w2;
    w1 = Matrix(NNW_NH, NNW_NX, 0.0);
    w2 = Matrix(NNW_NX, NNW_NY, 0.0);
    w1(3, 0) = 0.5;  // row 3 of column 0: fourth number of the first line
    std::string t;
    EXPECT_EQ(auflisten("0\n0\n", &t), 2);  // 0 at the first question: one line of each matrix
    EXPECT_EQ(t.rfind("w1[]= 0.0000  0.0000  0.0000  0.5000 ", 0), 0u) << t.substr(0, 60);
    EXPECT_NE(t.find("Weiter? (1=ja, 0=Abbruch, 2=weiter):w2[]="), std::string::npos);
    EXPECT_EQ(auflisten("1\n0\n0\n"), 3);
    EXPECT_EQ(auflisten(""), 2);            // end of input counts as 0
    EXPECT_EQ(auflisten("weiter\n"), 2);    // so does a non-number
    EXPECT_EQ(auflisten("2\n0\n"), 785 + 1);  // 2: the rest of w1 without asking, then w2 asks again
}

TEST(Formular, AufbauUndZeilenumbruch)
{
    int a = 1, b = 22, c = 333;
    double d = 0.5;
    Formularfeld felder[4] = {{"Position X", "%d", "%d", &a},
                              {"Position Y", "%d", "%d\n", &b},
                              {"Zoomfaktor NX", "%d", "%d", &c},
                              {"g_ks", "%lf", "%lf", &d}};
    int rpx = 9, rpy = 14, breite, hoehe;
    EXPECT_EQ(formular_aufbauen(felder, 4, rpx, rpy, &breite, &hoehe), 6);
    const int hh = 22, schritt = hh + 2 * rpy;  // (14 * 3) / 2 = 21, and 21 - 14 is odd: 22
    EXPECT_EQ(newgadgets[0].x, 12);
    EXPECT_EQ(newgadgets[0].y, 2 * rpy);
    EXPECT_EQ(newgadgets[0].hoehe, hh);
    EXPECT_EQ(newgadgets[0].breite, 11 * rpx);  // "Position X" is 10 characters
    EXPECT_EQ(newgadgets[1].x, 12 + 11 * rpx + 12);
    EXPECT_EQ(newgadgets[2].x, 12);            // "%d\n" ended the row
    EXPECT_EQ(newgadgets[2].y, 2 * rpy + schritt);
    EXPECT_STREQ(gadgetstr[3].puffer, "0.500000");
    EXPECT_EQ(newgadgets[4].typ, 16);
    EXPECT_STREQ(newgadgets[4].text, "   OK");
    EXPECT_STREQ(newgadgets[5].text, " CANCEL");
    EXPECT_EQ(newgadgets[4].y, 2 * rpy + 2 * schritt);
    EXPECT_EQ(hoehe, 2 * rpy + 3 * schritt);

    EXPECT_EQ(formular_aufbauen(felder, 0, rpx, rpy, &breite, &hoehe), 2);
    EXPECT_EQ(breite, 200);
    EXPECT_EQ(hoehe, 2 * rpy + 2 * schritt);
}

TEST(Formular, WerteAnzeigenUndLesen)
{
    char text[100];
    char s[100] = "abc";
    int i = 7;
    double d = 0.25;
    wert_anzeigen("%s", s, text, sizeof text);
    EXPECT_STREQ(text, "abc");
    wert_anzeigen("Wert %5d", &i, text, sizeof text);  // 's' nowhere, 'd': an int
    EXPECT_STREQ(text, "Wert     7");
    wert_anzeigen("%f", &d, text, sizeof text);
    EXPECT_STREQ(text, "0.250000");
    wert_lesen("%d\n", "  42", &i);
    EXPECT_EQ(i, 42);
    wert_lesen("%d", "x", &i);  // no match: value unchanged
    EXPECT_EQ(i, 42);
    wert_lesen("%lf", "0.75", &d);
    EXPECT_DOUBLE_EQ(d, 0.75);
    wert_lesen("%s", "zwei Woerter", s);  // "%s" copies the whole text
    EXPECT_STREQ(s, "zwei Woerter");
}

// A number field takes its text only when the whole text is one number that
// fits the value; otherwise the value stays and the caller is told (0).
TEST(Formular, ZahlfelderNurGanzUndImBereich)
{
    struct Fall {
        const char *format, *text;
        int genommen;
        double wert; // the value afterwards (start 7)
    } faelle[] = {
        {"%d", "12", 1, 12},           {"%d\n", "  -5 ", 1, -5},     {"%d", "+3", 1, 3},
        {"%d", "2147483647", 1, 2147483647.0}, {"%d", "-2147483648", 1, -2147483648.0},
        {"%d", "abc", 0, 7},           {"%d", "12abc", 0, 7},       {"%d", "", 0, 7},
        {"%d", "   ", 0, 7},           {"%d", "4294967308", 0, 7},  {"%d", "2147483648", 0, 7},
        {"%d", "99999999999999999999999", 0, 7}, {"%d", "1.5", 0, 7}, {"%d", "0x10", 0, 7},
        {"%lf", "0.25", 1, 0.25},      {"%lf\n", " 1e-3 ", 1, 1e-3}, {"%lf", "1e309", 0, 7},
        {"%lf", "0.3abc", 0, 7},       {"%lf", "", 0, 7},           {"%lf", "x", 0, 7},
    };
    for (const Fall &f : faelle) {
        if (std::strstr(f.format, "lf")) {
            double d = 7;
            EXPECT_EQ(wert_lesen(f.format, f.text, &d), f.genommen) << f.format << " \"" << f.text << "\"";
            EXPECT_EQ(d, f.wert) << f.text;
        } else {
            int i = 7;
            EXPECT_EQ(wert_lesen(f.format, f.text, &i), f.genommen) << f.format << " \"" << f.text << "\"";
            EXPECT_EQ(i, static_cast<int>(f.wert)) << f.text;
        }
    }
    // "inf" and "nan" are numbers to the form; the dialogs refuse them by range
    double d = 7;
    EXPECT_EQ(wert_lesen("%lf", "inf", &d), 1);
    EXPECT_TRUE(std::isinf(d));
}

TEST(Formular, OkTextAusDemTitel)
{
    EXPECT_STREQ(requ_oktext("Lade Datei"), "  LOAD");
    EXPECT_STREQ(requ_oktext("Speichere NeuronalesNetzWerk (NNW)"), "  SAVE");
    EXPECT_STREQ(requ_oktext("  load it"), "  LOAD");
    EXPECT_STREQ(requ_oktext(""), "  LOAD");
    EXPECT_STREQ(requ_oktext("sp"), "  SAVE");
    EXPECT_STREQ(requ_oktext("Oeffnen"), "   OK");
}

}  // namespace
