// Reading the rendered test set (tests/daten/testsatz): for a monospace and a
// serif font, "Abschnitt scannen" after first learning reads the text page
// far better than the code before this work on learning and reading did
// (figures measured with the same tool on that code), and back-propagation
// afterwards does not read worse. Also the accuracy measure itself.
#include <gtest/gtest.h>

#include <string>

#include "netz.h"
#include "testsatz.h"

namespace {

TEST(Testsatz, Genauigkeitsmass)
{
    struct Fall {
        const char *gelesen, *wahr;
        double genauigkeit;
    } faelle[] = {
        {"Der Hund.", "Der Hund.", 1.0},
        {"Der  Hund.\n", "Der\nHund.", 1.0},  // white-space runs count as one blank
        {"Der Hunt.", "Der Hund.", 1.0 - 1.0 / 9},
        {"DerHund.", "Der Hund.", 1.0 - 1.0 / 9},
        {"", "Der Hund.", 0.0},
        {"xxxxxxxxxxxxxxxxxxxx", "ab", 0.0}, // never below 0
    };
    for (auto &f : faelle)
        EXPECT_NEAR(testsatz::genauigkeit(f.gelesen, f.wahr), f.genauigkeit, 1e-12) << f.gelesen;
    EXPECT_EQ(testsatz::editierabstand("kitten", "sitting"), 3);
    EXPECT_EQ(testsatz::leerraum_zusammenfassen("  a \n\n b\t"), "a b");
}

struct Schrift {
    const char *name;
    double vorher; // accuracy after first learning with the earlier code
};

class TestsatzLesen : public ::testing::TestWithParam<Schrift> {};

TEST_P(TestsatzLesen, BesserAlsVorherUndTrainingNichtSchlechter)
{
    const std::string verz = testsatz::verzeichnis();
    testsatz::Seite seite;
    for (const auto &s : testsatz::liste(verz))
        if (s.name == GetParam().name)
            seite = s;
    ASSERT_EQ(seite.name, GetParam().name) << verz << "/testsatz.liste";
    const std::string wahr = testsatz::datei_inhalt(verz + "/" + seite.wahrheit);

    testsatz::parameter_grundwerte();
    Netz netz;
    ASSERT_TRUE(testsatz::anlernen(netz, verz, seite, 0));
    const std::string erstes = testsatz::abschnitt_lesen(netz, seite.textseite);
    const double a1 = testsatz::genauigkeit(erstes, wahr);
    EXPECT_GE(a1, 0.95) << erstes;
    EXPECT_GE(a1, GetParam().vorher + 0.25) << erstes;

    testsatz::parameter_grundwerte();
    ASSERT_TRUE(testsatz::anlernen(netz, verz, seite, 20));
    const std::string trainiert = testsatz::abschnitt_lesen(netz, seite.textseite);
    EXPECT_GE(testsatz::genauigkeit(trainiert, wahr), a1) << trainiert;
}

INSTANTIATE_TEST_SUITE_P(Testsatz, TestsatzLesen,
                         ::testing::Values(Schrift{"dejavu-mono-12", 0.188}, Schrift{"liberation-serif-12", 0.703}),
                         [](const auto &info) {
                             std::string n = info.param.name;
                             for (char &c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
