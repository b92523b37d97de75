// String helpers of the requesters and the gadget text buffer.
#include "ruduvari1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(RequesterTexte, ZeilenZaehlen)
{
    struct Fall {
        const char *text;
        int laengste, zeilen, anzahl;
    } faelle[] = {
        {"", 0, 1, 0},
        {"ja", 2, 1, 1},
        {"eins\nzwei drei\n", 9, 3, 2},  // a final line end: one more empty line, one fewer counted
        {"a\n\nbcd", 3, 3, 3},
    };
    for (auto &f : faelle) {
        int z = -1;
        EXPECT_EQ(strlen_zeile(f.text, &z), f.laengste) << f.text;
        EXPECT_EQ(z, f.zeilen) << f.text;
        EXPECT_EQ(anzahlzeilen(f.text), f.anzahl) << f.text;
    }
    EXPECT_EQ(anzahlzeilen(nullptr), 0);
}

TEST(RequesterTexte, Verbinden)
{
    struct Fall {
        const char *a, *b;
        int max;
        const char *erwartet;
    } faelle[] = {
        {"/home", "bild", 64, "/home/bild"},
        {"/home/", "bild", 64, "/home/bild"},
        {"", "bild", 64, "/bild"},
        {"/home", "bild", 9, "/home/b"},     // whole result at most max - 2
        {"/home", "bild", 7, "/home"},       // fewer than two places left: no separator
        {"/homeverz", "bild", 5, "/hom"},    // a cut short
    };
    for (auto &f : faelle) {
        char ziel[64];
        std::memset(ziel, 'X', sizeof ziel);
        strjoin(f.a, '/', f.b, ziel, f.max);
        EXPECT_STREQ(ziel, f.erwartet) << f.a << " + " << f.b << " in " << f.max;
    }
}

TEST(RequesterTexte, VergleichenUndSuchen)
{
    EXPECT_EQ(strncmpgross("  lade Datei", "LADE", 4), 0);
    EXPECT_EQ(strncmpgross("sp", "SPEI", 4), 0);      // text ends inside the pattern
    EXPECT_EQ(strncmpgross("", "LOAD", 4), 0);
    EXPECT_GT(strncmpgross("speichern", "LADE", 4), 0);
    EXPECT_EQ(index2("abc (dir) x", "(dir)"), 4);
    EXPECT_EQ(index2("abc\n(dir)", "(dir)"), -1);      // only the first line counts
    EXPECT_EQ(index2("abc", ""), 0);
    EXPECT_STREQ(strcheck("$DISKS/x", "$DISKS"), "/x");
    EXPECT_EQ(strcheck("HOME", "$DISKS"), nullptr);
}

TEST(RequesterTexte, NameAusListenzeile)
{
    struct Fall {
        const char *zeile;
        int n;
        const char *name;
    } faelle[] = {
        {"sub          (dir)      4096", 80, "sub"},
        {"bild.ppm                 1234", 80, "bild.ppm"},
        {"(lnk) 7", 80, "(lnk)"},           // five characters or fewer keep the marker
        {"verz (lnk)   12", 80, "verz"},
        {"bild.ppm                 1234", 5, "bild"},
    };
    for (auto &f : faelle) {
        char ziel[80];
        strcpybisx(ziel, f.zeile, f.n);
        EXPECT_STREQ(ziel, f.name) << f.zeile;
    }
}

TEST(RequesterTexte, ZeichenEinfuegenUndLoeschen)
{
    int dell = DELL, delr = DELR;
    DELL = 127;
    DELR = 8;
    struct Fall {
        const char *vorher;
        int zeichen, pos, len;
        const char *nachher;
    } faelle[] = {
        {"abc", 'X', 1, 80, "aXbc"},
        {"abc", 'X', 3, 80, "abcX"},
        {"abc", 'X', 3, 3, "abc"},     // full at the end: nothing to push out but the new one
        {"abc", 'X', 0, 3, "Xab"},     // the last character falls off
        {"abc", 127, 1, 80, "bc"},     // DELL deletes left of the cursor
        {"abc", 127, 0, 80, "abc"},
        {"abc", 8, 1, 80, "ac"},       // DELR deletes at the cursor
        {"abc", 8, 3, 80, "abc"},      // nothing at the end of the text
        {"abc", 8, -1, 80, "abc"},
        {"abc", 0, 1, 80, "a"},        // NUL cuts
    };
    for (auto &f : faelle) {
        char p[100];
        std::strcpy(p, f.vorher);
        zeicheninsert(f.zeichen, f.pos, p, f.len);
        EXPECT_STREQ(p, f.nachher) << f.vorher << " " << f.zeichen << "@" << f.pos;
    }
    DELL = dell;
    DELR = delr;
}

TEST(RequesterTexte, TextKuerzen)
{
    std::string zeile = std::string("seite.ppm") + std::string(247, ' ') + "         1234";
    char ziel[200];
    textkuerzen(zeile.c_str(), ziel, 24, 120);
    EXPECT_EQ(std::string(ziel), std::string("seite.ppm") + std::string(15, ' ') + std::string(zeile.end() - 15, zeile.end()));
    textkuerzen("kurz", ziel, 24, 120);
    EXPECT_EQ(std::string(ziel), "kurz" + std::string(20, ' '));
    textkuerzen(zeile.c_str(), ziel, 200, 120);  // n lowered to max - 16
    EXPECT_EQ(std::strlen(ziel), 104u + 15u);
}

TEST(RequesterTexte, Gadgetstring)
{
    gadgetstring g;
    g.sichtbreite = 5;
    g.set("abcdefg");
    EXPECT_STREQ(g.puffer, "abcd");
    g.inc(3);
    EXPECT_EQ(g.verschiebung, 3);
    EXPECT_EQ(g.sichtanfang, g.puffer + 3);
    g.inc(-10);
    EXPECT_EQ(g.verschiebung, 0);
    g.sichtbreite = 1;
    g.set("x");
    EXPECT_STREQ(g.puffer, "");
    g.sichtbreite = 1024;
    std::string lang(2000, 'a');
    g.set(lang.c_str());
    EXPECT_EQ(std::strlen(g.puffer), 1023u);
}

TEST(RequesterTexte, Utf8UndTastatur)
{
    char z[16];
    requ_utf8_latin1(z, "Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac", sizeof z);
    EXPECT_STREQ(z, "Gr\xf6\xdf" "e \xe2\x82\xac");
    requ_utf8_latin1(z, "abcdef", 4);
    EXPECT_STREQ(z, "abc");
    EXPECT_EQ(minmax(-3, 0, 10), 0);
    EXPECT_EQ(minmax(30, 0, 10), 10);
    EXPECT_EQ(get_ngtyp(16), 2);
    EXPECT_EQ(get_ngtyp(17), 17);
    EXPECT_EQ(get_ngtyp(4), 1);
    char *s = strf("%05ld", 42);
    EXPECT_STREQ(s, "00042");
    delete[] s;
}

}  // namespace
