// Aktuellerpfad: cd cuts back to an existing directory, vollpfad joins and
// hands out one stable string per full name.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "pfad.h"

TEST(Pfad, CdSchneidetBisZumVorhandenenOrdner)
{
    char vorlage[] = "/tmp/glyfant-pfad-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string dir = vorlage;
    ASSERT_EQ(mkdir((dir + "/unter").c_str(), 0700), 0);

    struct Fall { std::string vorher; const char *name; std::string nachher; };
    const Fall faelle[] = {
        {"", dir.c_str(), dir},
        {dir, "unter", dir + "/unter"},
        {dir, "fehlt/auch/nicht", dir},
        {dir, "unter/fehlt", dir + "/unter"},
        {"", "/x-gibt-es-nicht", "/"},
        {"", "/", "/"},
    };
    for (const Fall &f : faelle) {
        Aktuellerpfad p;
        if (!f.vorher.empty())
            p.cd(f.vorher.c_str());
        p.cd(f.name);
        ASSERT_NE(p.pfad(), nullptr);
        EXPECT_EQ(std::string(p.pfad()), f.nachher) << f.vorher << " + " << f.name;
    }

    // a relative name without a current directory starts from $PWD
    std::string alt = std::getenv("PWD") ? std::getenv("PWD") : "";
    setenv("PWD", dir.c_str(), 1);
    Aktuellerpfad p;
    p.cd("unter");
    EXPECT_EQ(std::string(p.pfad()), dir + "/unter");
    setenv("PWD", alt.c_str(), 1);

    rmdir((dir + "/unter").c_str());
    rmdir(dir.c_str());
}

TEST(Pfad, VollpfadGleicherNameGleicherZeiger)
{
    Aktuellerpfad p;
    EXPECT_EQ(p.pfad(), nullptr);
    const char *rel = "seite.png";
    EXPECT_EQ(p.vollpfad(rel), rel); // no directory: the name itself
    EXPECT_EQ(p.vollpfad(nullptr), nullptr);

    p.cd("/tmp");
    const char *a = p.vollpfad("seite.png");
    EXPECT_STREQ(a, "/tmp/seite.png");
    std::string zweiter = "seite.png";
    EXPECT_EQ(p.vollpfad(zweiter.c_str()), a);
    const char *abs = "/etc/x";
    EXPECT_EQ(p.vollpfad(abs), abs);

    // earlier strings stay valid while many more are handed out
    for (int i = 0; i < 1500; ++i)
        p.vollpfad(("n" + std::to_string(i)).c_str());
    EXPECT_STREQ(a, "/tmp/seite.png");
    EXPECT_STREQ(p.vollpfad("n1499"), "/tmp/n1499");

    Aktuellerpfad wurzel;
    wurzel.cd("/");
    EXPECT_STREQ(wurzel.vollpfad("etc"), "/etc");
}
