// Directory listing of the file requester: line format, order, filter,
// path splitting and joining, names taken back from list lines.
#include "befehl.h"
#include "ruduvari1.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Makes a fresh directory under /tmp for one test and removes it, with everything in it, through
// ordner_entfernen when the object goes out of scope, so each listing starts from an empty
// directory.
struct Tempdir {
    std::string pfad;
    Tempdir()
    {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // array and not a string literal.
        char muster[] = "/tmp/dateiliste_XXXXXX";
        pfad = mkdtemp(muster);
    }
    ~Tempdir() { ordner_entfernen(pfad); }
    // Creates or truncates the named file in binary mode, writes the given bytes and returns the
    // full path; the default empty content gives a file of size zero.
    std::string datei(const std::string &name, const std::string &inhalt = "")
    {
        std::string p = pfad + "/" + name;
        FILE *f = std::fopen(p.c_str(), "wb");
        std::fwrite(inhalt.data(), 1, inhalt.size(), f);
        std::fclose(f);
        return p;
    }
};

// Splits text at each '\n' into lines without their line ends, e.g. "a\nb" gives {"a", "b"}; an
// empty text gives no lines at all, and a final line end would give a last empty line.
std::vector<std::string> zeilen_von(const char *text)
{
    std::vector<std::string> z;
    std::string s(text);
    size_t a = 0;
    // The string never changes inside the loop, so this condition only keeps an empty text from
    // producing one empty line; the loop otherwise ends through the break once no further line end
    // is found.
    while (!s.empty()) {
        size_t e = s.find('\n', a);
        z.push_back(s.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos)
            break;
        a = e + 1;
    }
    return z;
}

// Reads each listing line back into its file name with listenname, which has to report 1 for every
// line; a line it rejects adds a failure that shows the line.
std::vector<std::string> namen_von(const char *text)
{
    std::vector<std::string> n;
    for (auto &z : zeilen_von(text)) {
        char name[300];
        EXPECT_EQ(listenname(z.c_str(), name, sizeof name), 1) << z;
        n.push_back(name);
    }
    return n;
}

// Lists a directory through getfileliste with a width argument of 40 and keeps only the names, in
// listing order; the text comes back allocated with new[] and is freed here.
std::vector<std::string> liste(const std::string &pfad, const char *filter = nullptr)
{
    char *t = getfileliste(pfad.c_str(), filter, 40);
    auto n = namen_von(t);
    delete[] t;
    return n;
}

TEST(Dateifilter, MusterTabelle)
{
    struct Fall {
        const char *name, *muster;
        int erwartet;
    } faelle[] = {
        {"bild.png", "*.p?g", 1},
        {"bild.jpg", "*.p?g", 0},
        {"readme", "*.*", 0},
        {"abab", "a*b", 0},
        {"a.b.txt", "*.txt", 1},   // only the reversed pass matches
        {"seite.ppm", "*.ppm", 1},
        {"seite.ppm", "seite.*", 1},
        {"ab", "a??", 0},          // only question marks: exactly that many
        {"abc", "a??", 1},
        {"abcd", "a*??", 1},       // with a star: at least that many
        {"ab", "a*??", 0},
        {".profil.c", "*?.c", 0},  // dot names never match "*?." / "?*."
        {"profil.c", "*?.c", 1},
        {"", "*.txt", 1},          // an empty name matches every pattern
        {"Bild.PNG", "*.png", 0},  // case-sensitive
    };
    for (auto &f : faelle)
        EXPECT_EQ(filtervergleich(f.name, f.muster), f.erwartet) << f.name << " ~ " << f.muster;
    // The single pass alone rejects "a.b.txt" against "*.txt", while filtervergleich in the table
    // above accepts it.
    EXPECT_EQ(filtervergleich1("a.b.txt", "*.txt"), 0);
}

TEST(Dateiliste, ZeilenformatUndOrdnung)
{
    Tempdir d;
    d.datei("b", "12345");
    d.datei(".a");
    d.datei("A");
    mkdir((d.pfad + "/sub").c_str(), 0755);
    ASSERT_EQ(symlink("b", (d.pfad + "/verweis").c_str()), 0);
    // Five entries are expected: the directory, the link and the three plain files, dot name
    // included.
    char *t = getfileliste(d.pfad.c_str(), nullptr, 40);
    auto z = zeilen_von(t);
    ASSERT_EQ(z.size(), 5u) << t;
    // directories and links first, then names byte by byte (upper case before lower), dot names last
    EXPECT_EQ(namen_von(t), (std::vector<std::string>{"sub", "verweis", "A", "b", ".a"}));
    // The fourth line belongs to "b", following the expected order.
    std::string b = z[3];
    // Name padded to 256 columns, a 7-column type field left blank for a plain file, then the size
    // right-aligned in 9 columns: 1 + 255 + 7 + 9 = 272 characters.
    EXPECT_EQ(b, std::string("b") + std::string(255, ' ') + std::string(7, ' ') + "        5");
    EXPECT_EQ(b.size(), 272u);
    // Directories and links put their marker into the same 7-column field that starts at column
    // 256.
    EXPECT_EQ(z[0].substr(256, 7), " (dir) ");
    EXPECT_EQ(z[1].substr(256, 7), " (lnk) ");
    // Lines are joined by '\n', but the text carries no line end after the last line.
    EXPECT_EQ(std::strchr(t, '\n') != nullptr, true);
    EXPECT_NE(t[std::strlen(t) - 1], '\n');
    // After this listing darstellungsbreite is expected to be 24.
    EXPECT_EQ(darstellungsbreite, 24);
    delete[] t;
}

TEST(Dateiliste, FilterLaesstVerzeichnisseUndVerweiseStehen)
{
    Tempdir d;
    d.datei("seite.ppm");
    d.datei("notiz.txt");
    mkdir((d.pfad + "/ordner.x").c_str(), 0755);
    ASSERT_EQ(symlink("nirgends", (d.pfad + "/tot").c_str()), 0);
    // The filter only thins out plain files: notiz.txt goes, while the directory ordner.x and the
    // dangling link tot stay although neither matches "*.ppm".
    EXPECT_EQ(liste(d.pfad, "*.ppm"), (std::vector<std::string>{"ordner.x", "tot", "seite.ppm"}));
}

TEST(Dateiliste, NamenKommenGanzZurueck)
{
    Tempdir d;
    std::string lang(200, 'x');
    // A name of 203 characters still comes back whole from its padded line.
    d.datei(lang + "123");
    d.datei("bild2");
    d.datei("mit blank");
    d.datei("zeilen\nende");  // would split its line: left out
    d.datei("\xe4rger");     // any byte but the line end is shown
    auto n = liste(d.pfad);
    // Expected order: the byte 0xE4 counts as negative and sorts first, then "b" before "m" before
    // "x".
    EXPECT_EQ(n, (std::vector<std::string>{"\xe4rger", "bild2", "mit blank", lang + "123"}));
}

TEST(Dateiliste, GrosseDateiOhneUeberlauf)
{
    Tempdir d;
    std::string p = d.datei("gross");
    // 5 000 000 000 bytes lies beyond the 32-bit range, so the size column must still show all ten
    // digits at the end of the only line.
    ASSERT_EQ(truncate(p.c_str(), 5000000000LL), 0);  // sparse, takes no space
    char *t = getfileliste(d.pfad.c_str(), nullptr, 40);
    std::string z(t);
    delete[] t;
    EXPECT_EQ(z.substr(z.size() - 10), "5000000000");
}

TEST(Dateiliste, UnlesbaresVerzeichnisGibtLeerenText)
{
    // A directory that cannot be opened gives an allocated empty text, not a null pointer, so it
    // is freed like any other result.
    char *t = getfileliste("/gibt/es/nicht", nullptr, 40);
    EXPECT_STREQ(t, "");
    delete[] t;
}

TEST(Dateiliste, OrdnungDerNamen)
{
    // padded names: "ab" before "abc"; bytes compare signed, so 0xE4 comes first
    std::vector<std::string> z;
    // Each line is built with listenzeile from name, marker and size; the blank marker of five
    // spaces stands for a plain file.
    for (const char *n : {"abc", "a", "ab", "B", "\xe4", ".z", "_"})
        z.push_back(listenzeile(n, "     ", 0));
    z.push_back(listenzeile("zz", "(dir)", 4096));
    listenzeilen_ordnen(z);
    auto n = namen_von(
        [&] {
            std::string t;
            for (auto &l : z)
                t += (t.empty() ? "" : "\n") + l;
            return t;
        }()
            .c_str());
    // Traced: the directory zz first; then 0xE4, negative as a signed byte; then 'B' (66), '_'
    // (95), 'a' (97); "a", "ab", "abc" in that order because padding compares as spaces; the dot
    // name last.
    EXPECT_EQ(n, (std::vector<std::string>{"zz", "\xe4", "B", "_", "a", "ab", "abc", ".z"}));
}

TEST(Pfade, ZerlegenUndZusammenfuegen)
{
    struct Fall {
        const char *pfad, *verzeichnis, *datei;
    } faelle[] = {
        {"bild.ppm", "", "bild.ppm"},
        {"/bild.ppm", "/", "bild.ppm"},
        {"/home/u/bild.ppm", "/home/u", "bild.ppm"},
        {"rel/x/", "rel/x", ""},
    };
    for (auto &f : faelle) {
        char v[64], n[64], wieder[64];
        splitpfad(f.pfad, v, n, sizeof v, 0);
        EXPECT_STREQ(v, f.verzeichnis) << f.pfad;
        EXPECT_STREQ(n, f.datei) << f.pfad;
        // joinpfad has to rebuild exactly the original path from the parts, also when the
        // directory or the file name is empty.
        ASSERT_NE(joinpfad(v, n, wieder, sizeof wieder), nullptr);
        EXPECT_STREQ(wieder, f.pfad);
    }
    char klein[8];
    // "/home/bild.ppm" needs 15 bytes with its terminator; 8 are too few, so the call returns
    // nullptr instead of a truncated path.
    EXPECT_EQ(joinpfad("/home", "bild.ppm", klein, sizeof klein), nullptr);  // refused, not cut
    // Given no buffer, joinpfad allocates the result itself, freed here with delete[].
    char *neu = joinpfad("a", "b", nullptr, 0);
    EXPECT_STREQ(neu, "a/b");
    delete[] neu;
}

// The file field with a folder part of its own: split into folder and name,
// so a name never lands under a folder twice.
TEST(Pfade, DateifeldMitOrdner)
{
    struct Fall {
        const char *verzeichnis, *datei, *ganz;
    } faelle[] = {
        {"/tmp/x", "seite.png", "/tmp/x/seite.png"},
        {"/tmp/x/", "daten.d/seite.png", "/tmp/x/daten.d/seite.png"},
        {"daten.d", "/tmp/y/seite.png", "/tmp/y/seite.png"}, // absolute: stands for itself
        {"", "daten.d/seite.png", "daten.d/seite.png"},
        {"", "seite.png", "seite.png"},
        {"/", "a/", "/a/"},
        {"", "", ""},
    };
    for (auto &f : faelle)
        EXPECT_EQ(dateifeld_zusammensetzen(f.verzeichnis, f.datei), f.ganz) << f.verzeichnis << " + " << f.datei;
    // the next dialog starts from the split result: no "daten.d/daten.d//tmp/..."
    char v[256], n[256];
    // Joins a relative folder part with an empty directory, then splits it as the dialog would
    // before the next call.
    std::string erst = dateifeld_zusammensetzen("", "daten.d/seite.png");
    splitpfad(erst.c_str(), v, n, sizeof v, sizeof n);
    EXPECT_EQ(dateifeld_zusammensetzen(v, "/tmp/q/seite.png"), "/tmp/q/seite.png");
    EXPECT_EQ(dateifeld_zusammensetzen(v, n), erst);
}

TEST(Pfade, Elternverzeichnis)
{
    struct Fall {
        const char *pfad, *eltern;
    } faelle[] = {{"/home", "/"}, {"/", "/"}, {"datei", ""}, {"/a/b/c", "/a/b"}, {"a/b", "a"}};
    for (auto &f : faelle) {
        char e[64];
        // Parent of a top-level entry is "/", of a bare name the empty string, and "/" stays "/".
        elternpfad(f.pfad, e, sizeof e);
        EXPECT_STREQ(e, f.eltern) << f.pfad;
    }
}

}  // namespace
