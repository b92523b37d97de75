// The page reader on pages as scans have them: a few degraded pages rendered
// at test time by scripts/zustaende.sh (fixed seeds), each learned from its
// own learn page degraded alike (also a serif face set tight and its
// italic); asserts the number of lines and the
// accuracy of what is read.
#include "befehl.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "netz.h"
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
        // a serif face whose ascenders and descenders touch at 1.0 em, and
        // its italic (an f reaching below the line, slanted colons)
        setenv("SCHRIFTEN", "p052", 1);
        bereit = bereit && befehl_ausfuehren({"bash", quelle + "/scripts/zustaende.sh", dir + "/p052", "abstand1.0", "kursiv",
                                                                 "dpi200", "jpeg30", "unschaerfe1.5"},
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
        const char *ordner;
        const char *seite;
        double mindestens;
    } faelle[] = {
        {"", "eng+2--dejavu-sans", 0.98},        // a block at line pitch 1.0 em turned by 2 degrees
        {"", "flecken2--dejavu-sans", 0.97},     // 2 % of the pixels black or white, specks beside letters
        {"", "ueberschrift--dejavu-sans", 0.99}, // an 18 pt heading over 10 pt text
        {"", "abstand1.0--dejavu-sans", 0.99},   // line pitch 1.0 em
        {"/p052", "abstand1.0--p052", 0.98},     // descenders touching the ascenders below
        {"/p052", "kursiv--p052", 0.99},         // italic
        {"/p052", "dpi200--p052", 0.99},         // 200 dpi: an i touching the n beside it, thin serifs
        {"/p052", "jpeg30--p052", 0.98},         // JPEG artefacts part the hairlines of n and m
        {"/p052", "unschaerfe1.5--p052", 0.985}, // blur parts the top of an e from its bowl: joined, not a c
    };
    for (const Fall &f : faelle) {
        const std::string ordner = dir + f.ordner;
        const std::vector<testsatz::Seite> seiten = testsatz::liste(ordner, "zustaende.liste");
        const auto s = std::find_if(seiten.begin(), seiten.end(), [&](const testsatz::Seite &s) { return s.name == f.seite; });
        ASSERT_NE(s, seiten.end()) << f.seite;
        testsatz::parameter_grundwerte();
        Netz netz;
        ASSERT_TRUE(testsatz::anlernen(netz, ordner, *s, 0)) << s->name;
        const std::string text = testsatz::seitenleser_lesen(netz, s->textseite);
        const std::string wahr = testsatz::datei_inhalt(ordner + "/" + s->wahrheit);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(wahr.begin(), wahr.end(), '\n') - 1)
            << s->name << "\n" << text;
        EXPECT_GE(testsatz::genauigkeit(text, wahr), f.mindestens) << s->name << "\n" << text;
    }
}

} // namespace
