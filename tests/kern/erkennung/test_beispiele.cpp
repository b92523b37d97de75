// The sample files in beispiele/: the network there is what first learning
// makes of the learn file, and with it the text block of the page reads as
// written. With GLYFANT_BEISPIELE_SCHREIBEN=1 the first test writes the
// network into beispiele/ instead of comparing (scripts/beispiele.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ansicht.h"
#include "bild.h"
#include "handler.h"
#include "lerndatei.h"
#include "netz.h"
#include "parameter.h"
#include "programm.h"
#include "seitenleser.h"
#include "training.h"
#include "testnetz.h"

namespace {

const char *const TEXT = "Zwoelf Boxer kaempfen im Wind.\n"
                         "Der Fuchs liest sieben Buecher.\n"
                         "Viktor malt heute gut.";

std::string beispiele()
{
    if (const char *q = std::getenv("GLYFANT_QUELLE"))
        return std::string(q) + "/beispiele";
    std::string quelle = __FILE__;
    return quelle.substr(0, quelle.rfind("/tests/")) + "/beispiele";
}

std::string inhalt(const std::string &datei)
{
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

// Reads the learn file in beispiele/ (and so the page) and learns from it.
void anlernen()
{
    ASSERT_EQ(chdir(beispiele().c_str()), 0);
    lernliste_jmax = 0;
    X[784] = 1.0; // the bias input, as start-up sets it
    std::strcpy(lerndatei, "lerndaten.txt");
    testing::internal::CaptureStdout();
    int n = lerndatei_einlesen();
    erstes_anlernen(netz);
    std::string aus = testing::internal::GetCapturedStdout();
    ASSERT_GT(n, 60) << aus;
    EXPECT_NE(aus.find("Nachpruefung erfolgreich."), std::string::npos) << aus;
}

} // namespace

TEST(Beispiele, NetzIstDasErsteLernenDerLerndatei)
{
    anlernen();
    std::string ziel = beispiele() + "/NeuronalesNetzSpektr.dat";
    if (std::getenv("GLYFANT_BEISPIELE_SCHREIBEN")) {
        ASSERT_EQ(nnw_schreiben(netz, ziel.c_str()), 1);
        return;
    }
    char vorlage[] = "/tmp/beispielnetz_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string neu = std::string(vorlage) + "/netz.dat";
    ASSERT_EQ(nnw_schreiben(netz, neu.c_str()), 1);
    bool gleich = inhalt(neu) == inhalt(ziel);
    std::remove(neu.c_str());
    rmdir(vorlage);
    EXPECT_TRUE(gleich) << "beispiele/NeuronalesNetzSpektr.dat ist nicht das erste Lernen von "
                           "beispiele/lerndaten.txt (scripts/beispiele.sh erneuert es)";
}

// The block read with the network file and the start values; right after
// first learning from the learn file, with the letter metrics measured from
// its samples; and after 20 back-propagation iterations besides, which must
// not read worse.
enum class Netzherkunft { Netzdatei, ErstesLernen, Trainiert };
class Textblock : public ::testing::TestWithParam<Netzherkunft> {};

TEST_P(Textblock, WirdGelesen)
{
    ASSERT_EQ(chdir(beispiele().c_str()), 0);
    std::string aus;
    if (GetParam() != Netzherkunft::Netzdatei) {
        anlernen();
        ASSERT_GT(bu_oberlaenge, 0) << "Buchstabenmasse nicht aus den Lernproben";
        if (GetParam() == Netzherkunft::Trainiert) {
            testing::internal::CaptureStdout();
            trainieren(netz, 20, 3);
            testing::internal::GetCapturedStdout();
        }
    } else {
        bu_hoehe = 29;
        bu_unterlaenge = 7;
        bu_oberlaenge = 0;
        bu_minbreite = 4;
        bu_maxbreite = 32;
        testing::internal::CaptureStdout();
        neuronen_init(netz, "NeuronalesNetzSpektr.dat");
        bild_einlesen("seite.png");
        aus = testing::internal::GetCapturedStdout();
    }
    ASSERT_GT(bild.breite, 0) << aus;

    // the text block's box is noted in the learn file
    std::string lern = inhalt("lerndaten.txt");
    int x, y, b, h;
    size_t p = lern.find("; Textblock: ");
    ASSERT_NE(p, std::string::npos);
    ASSERT_EQ(std::sscanf(lern.c_str() + p, "; Textblock: x=%d y=%d breite=%d hoehe=%d", &x, &y, &b, &h), 4);
    shiftx = x;
    shifty = y;
    bild.nx = b;
    bild.ny = h;
    testing::internal::CaptureStdout();
    m_abschnittscannen(0);
    aus = testing::internal::GetCapturedStdout();
    const std::string marke = "gefundener Text in Abschnitt:\n";
    p = aus.find(marke);
    ASSERT_NE(p, std::string::npos) << aus;
    std::string text = aus.substr(p + marke.size());
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    EXPECT_EQ(text, TEXT);
}

INSTANTIATE_TEST_SUITE_P(Beispiele, Textblock,
                         ::testing::Values(Netzherkunft::Netzdatei, Netzherkunft::ErstesLernen,
                                           Netzherkunft::Trainiert),
                         [](const auto &info) {
                             switch (info.param) {
                             case Netzherkunft::Netzdatei: return "MitNetzdatei";
                             case Netzherkunft::ErstesLernen: return "NachErstemLernen";
                             default: return "NachBackpropagation";
                             }
                         });

// The page reader reads the whole sample page with the network file, and
// after back-propagation has carried the outputs to its targets (a network
// trained long, whose characters match far below first learning's).
class GanzeSeite : public ::testing::TestWithParam<int> {};

TEST_P(GanzeSeite, WirdGelesen)
{
    const std::string alphabet = "a b c d e f g h i j k l m\n"
                                 "n o p q r s t u v w x y z\n"
                                 "A B C D E F G H I J K L M\n"
                                 "N O P Q R S T U V W X Y Z\n"
                                 "0 1 2 3 4 5 6 7 8 9 . , -\n\n";
    const int iterationen = GetParam();
    anlernen();
    if (iterationen > 0) {
        testing::internal::CaptureStdout();
        trainieren(netz, iterationen, 3);
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(seitenleser_seite(netz), alphabet + TEXT) << "nach " << iterationen << " Iterationen";
}

INSTANTIATE_TEST_SUITE_P(Beispiele, GanzeSeite, ::testing::Values(0, 20, 200),
                         [](const auto &info) { return "Iterationen" + std::to_string(info.param); });
