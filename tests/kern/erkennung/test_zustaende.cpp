// The page reader on pages as scans have them: a few degraded pages rendered
// at test time by scripts/zustaende.sh (fixed seeds), each learned from its
// own learn page degraded alike; asserts the number of lines and the
// accuracy of what is read.
#include "befehl.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testsatz.h"

namespace {

class Zustaende : public ::testing::Test {
protected:
    static std::string dir;
    static bool bereit;

    static void SetUpTestSuite()
    {
        char vorlage[] = "/tmp/zustaende_XXXXXX";
        if (!mkdtemp(vorlage))
            return;
        dir = vorlage;
        const std::string quelle = GLYFANT_QUELLE_DIR;
        setenv("SCHRIFTEN", "dejavu-sans", 1);
        bereit = befehl_ausfuehren({"bash", quelle + "/scripts/zustaende.sh", dir, "eng+2", "flecken2", "ueberschrift",
                                    "abstand1.0"},
                                   true) == 0;
        unsetenv("SCHRIFTEN");
    }
    static void TearDownTestSuite()
    {
        if (!dir.empty())
            ordner_entfernen(dir);
    }
};
std::string Zustaende::dir;
bool Zustaende::bereit = false;

// Each page as many lines as its truth, read at least as well as its minimum.
TEST_F(Zustaende, ZeilenUndGenauigkeit)
{
    ASSERT_TRUE(bereit) << "scripts/zustaende.sh failed";
    struct Fall {
        const char *zustand;
        double mindestens;
    } faelle[] = {
        {"eng+2", 0.98},       // a block at line pitch 1.0 em turned by 2 degrees
        {"flecken2", 0.97},    // 2 % of the pixels black or white, specks beside letters
        {"ueberschrift", 0.99}, // an 18 pt heading over 10 pt text
        {"abstand1.0", 0.99},  // line pitch 1.0 em
    };
    const std::vector<testsatz::Seite> seiten = testsatz::liste(dir, "zustaende.liste");
    ASSERT_EQ(seiten.size(), 4u);
    for (const Fall &f : faelle)
        for (const testsatz::Seite &s : seiten) {
            if (s.name.rfind(std::string(f.zustand) + "--", 0) != 0)
                continue;
            testsatz::parameter_grundwerte();
            ASSERT_TRUE(testsatz::anlernen(dir, s, 0)) << s.name;
            const std::string text = testsatz::seitenleser_lesen(s.textseite);
            const std::string wahr = testsatz::datei_inhalt(dir + "/" + s.wahrheit);
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(wahr.begin(), wahr.end(), '\n') - 1)
                << s.name << "\n" << text;
            EXPECT_GE(testsatz::genauigkeit(text, wahr), f.mindestens) << s.name << "\n" << text;
        }
}

} // namespace
