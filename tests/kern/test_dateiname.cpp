// File-name helpers: extensions inside the last path component, image names,
// sized edits that refuse instead of cutting, file-system tests, line reader.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "dateiname.h"

// The extension starts at the first dot of the last path component that is not its first
// character. So "netz.alt.dat" gives ".alt.dat", dots in directories are ignored, and the leading
// dot of a hidden name starts no extension.
TEST(Endung, AusDemLetztenPfadteil)
{
    struct Fall { const char *name, *endung; };
    const Fall faelle[] = {
        {"netz.dat", ".dat"},
        {"netz.alt.dat", ".alt.dat"},
        {"archiv.2024.png", ".2024.png"},
        {"./lern.txt", ".txt"},
        {"../netz.dat", ".dat"},
        {"/home/a.b/seite.png", ".png"},
        {"/home/a.b/seite", ""},
        {"ohnepunkt", ""},
        {".versteckt", ""},
        {"dir/.versteckt.txt", ".txt"},
        {"", ""},
    };
    for (const Fall &f : faelle)
        EXPECT_STREQ(getendung(f.name), f.endung) << f.name;
}

TEST(Endung, HatendungUndIstppm)
{
    EXPECT_TRUE(hatendung("netz.dat", ".dat"));
    // hatendung compares the whole extension, case-sensitive: "netz.alt.dat" has ".alt.dat", so
    // ".dat" does not match.
    EXPECT_FALSE(hatendung("netz.alt.dat", ".dat"));
    EXPECT_FALSE(hatendung("netz.DAT", ".dat"));
    EXPECT_TRUE(hatendung("../daten/netz.dat", ".dat"));
    EXPECT_FALSE(hatendung("", ".dat"));
    EXPECT_TRUE(istppm("/a.b/seite.ppm"));
    EXPECT_FALSE(istppm("archiv.alt.ppm"));
}

// Unlike hatendung, istbilddatei looks only at the part after the last dot and ignores case. It
// still refuses hidden names such as ".png", an image extension in a directory, and one followed
// by another extension.
TEST(Bildname, JedeSeiteDieDasProgrammLaedt)
{
    struct Fall { const char *name; int ist; };
    const Fall faelle[] = {
        {"a.png", 1}, {"a.PNG", 1}, {"b.jpg", 1}, {"c.GIF", 1},
        {"x.jpeg", 1}, {"x.JPEG", 1}, {"c.Png", 1},
        {"b.ppm", 1}, {"SEITE.PPM", 1}, {"s.pgm", 1}, {"s.tif", 1}, {"s.TIFF", 1}, {"s.bmp", 1},
        {"archiv.2024.png", 1}, {"x.alt.ppm", 1},                 // the last part decides
        {"daten.d/seite.ppm", 1}, {"/a.png/seite.ppm", 1},       // the last path component
        {".jpeg", 0}, {".png", 0}, {"dir/.png", 0},              // hidden files
        {"png", 0}, {"apng", 0}, {"", 0}, {"daten.png/seite", 0},
        {"seite.png.txt", 0}, {"lern.txt", 0}, {"netz.dat", 0}, {"d.csv", 0}, {"notiz.odt", 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(istbilddatei(f.name), f.ist) << f.name;
}

TEST(Endung, ErsetzenNurImBasisnamen)
{
    struct Fall { const char *name, *ergebnis; };
    // endungersetzen replaces only the part after the last dot of the last component, so
    // "archiv.2024.png" keeps ".2024". A name with no such dot, or only a leading one, gets ".ppm"
    // appended, and ohneletztenpunkt must cut at the same place.
    const Fall faelle[] = {
        {"seite.png", "seite.ppm"},
        {"archiv.2024.png", "archiv.2024.ppm"},
        {"ohnepunkt", "ohnepunkt.ppm"},
        {"./seite", "./seite.ppm"},
        {"../seite", "../seite.ppm"},
        {"/home/a.b/seite", "/home/a.b/seite.ppm"},
        {".versteckt", ".versteckt.ppm"},
    };
    for (const Fall &f : faelle) {
        char ziel[64];
        EXPECT_EQ(endungersetzen(ziel, sizeof ziel, f.name, ".ppm"), ziel);
        EXPECT_STREQ(ziel, f.ergebnis) << f.name;
        std::string kopie = f.name;
        ohneletztenpunkt(kopie.data());
        EXPECT_EQ(kopie.c_str() + std::string(".ppm"), std::string(f.ergebnis)) << f.name;
    }
}

TEST(Endung, ZuLangeErgebnisseWerdenAbgelehntNichtGekuerzt)
{
    char ziel[10];
    EXPECT_EQ(endungersetzen(ziel, sizeof ziel, "seite.png", ".ppm"), ziel); // 9 + NUL fits
    // "seiten.ppm" needs 10 characters plus NUL, one more than ziel holds, so the call returns
    // nullptr and leaves ziel empty instead of cut.
    EXPECT_EQ(endungersetzen(ziel, sizeof ziel, "seiten.png", ".ppm"), nullptr);
    EXPECT_STREQ(ziel, "");

    char text[8] = "abc";
    EXPECT_EQ(anhaengen(text, sizeof text, "defg"), text);
    EXPECT_STREQ(text, "abcdefg");
    // "abcdefg" already fills all 8 bytes with its NUL, so appending "h" is refused and text stays
    // as it was.
    EXPECT_EQ(anhaengen(text, sizeof text, "h"), nullptr);
    EXPECT_STREQ(text, "abcdefg");
}

TEST(Blanks, ZaehlenMaskierenErsetzen)
{
    const char *name = "Scan (2) neu.png";
    // The spaces on both sides of "(2)" and both parentheses make 4. escapeblanks puts a backslash
    // before each, and entferneblanks turns each into '_'.
    EXPECT_EQ(anzahlblanks(name), 4);
    EXPECT_EQ(escapeblanks(name), "Scan\\ \\(2\\)\\ neu.png");
    EXPECT_EQ(entferneblanks(name), "Scan__2__neu.png");
    EXPECT_EQ(anzahlblanks(""), 0);
    EXPECT_EQ(escapeblanks(""), "");
}

TEST(Dateisystem, ArtDesEintragsOhneLinksZuFolgen)
{
    char vorlage[] = "/tmp/glyfant-test-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    std::string dir = vorlage;
    std::string datei = dir + "/f", link = dir + "/l", toter = dir + "/tot";
    std::fclose(std::fopen(datei.c_str(), "w"));
    ASSERT_EQ(symlink(dir.c_str(), link.c_str()), 0);
    ASSERT_EQ(symlink("/nirgends/da", toter.c_str()), 0);

    struct Fall { std::string name; int vorh, ordner, regulaer, soft; };
    const Fall faelle[] = {
        {dir, 1, 1, 0, 0},
        {datei, 1, 0, 1, 0},
        {link, 1, 0, 0, 1},  // a link to a directory is a link
        {toter, 1, 0, 0, 1}, // a dangling link exists as an entry
        {dir + "/fehlt", 0, 0, 0, 0},
    };
    for (const Fall &f : faelle) {
        const char *n = f.name.c_str();
        EXPECT_EQ(vorhanden(n), f.vorh) << n;
        EXPECT_EQ(istordner(n), f.ordner) << n;
        EXPECT_EQ(istregulaer(n), f.regulaer) << n;
        EXPECT_EQ(istsoftlink(n), f.soft) << n;
    }
    // The entries are removed first because rmdir removes only an empty directory.
    unlink(toter.c_str());
    unlink(link.c_str());
    unlink(datei.c_str());
    rmdir(dir.c_str());
}

TEST(Zeilen, GetlineTeiltLangeZeilenUndMeldetDasEnde)
{
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("abcdef\n\nxy", f);
    std::rewind(f);
    char buf[4];
    // buf holds 3 characters plus NUL, so "abcdef" comes in two pieces and its newline as a third,
    // empty piece. Each call returns 1 until the end of file, where 0 comes with the last text
    // still in buf.
    EXPECT_EQ(getline(f, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(getline(f, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "def");
    EXPECT_EQ(getline(f, buf, sizeof buf), 1); // the newline after "def"
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(getline(f, buf, sizeof buf), 1); // the empty line
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(getline(f, buf, sizeof buf), 0); // last line without newline
    EXPECT_STREQ(buf, "xy");
    std::fclose(f);
}
