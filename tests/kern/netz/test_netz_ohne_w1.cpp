// The network reader passing over w1 (nnw_ohne_w1, as the command-line
// reader runs it): the same w2 and learned list as a full read, w1 left as
// it was, and every file the full reader refuses for its structure, its
// numbers or w2 refused as well.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "netz.h"
#include "zufall.h"
#include "testnetz.h"

namespace {

void schreiben(const std::string &name, const std::string &text)
{
    std::ofstream(name, std::ios::binary) << text;
}

std::string zahlen(long n, double a)
{
    std::string s;
    char puffer[32];
    for (long i = 0; i < n; ++i) {
        std::snprintf(puffer, sizeof puffer, "%g ", a + (i % 997) * 0.001);
        s += puffer;
    }
    return s;
}

const std::string kopf = "3 785 785 128 ;AnzahlEbenen NX NH ... NY\n";
const long anzahl_w1 = 785L * 785, anzahl_w2 = 785L * 128;

struct OhneW1 : ::testing::Test {
    std::string datei = "netz_ohne_w1_" + std::to_string(getpid()) + ".dat";
    void TearDown() override
    {
        nnw_ohne_w1 = false;
        std::remove(datei.c_str());
    }
    // reads datei with the flag as given; 1 read
    int lies(bool ohne)
    {
        nnw_ohne_w1 = ohne;
        testing::internal::CaptureStdout();
        int ok = nnw_einlesen(netz, datei.c_str());
        testing::internal::GetCapturedStdout();
        return ok;
    }
};

TEST_F(OhneW1, GleichesW2UndW1Unberuehrt)
{
    schreiben(datei, kopf + "gelernt: 'a' 'b' 66 \nw1: " + zahlen(anzahl_w1, 0.5) + "\nw2: " +
                         zahlen(anzahl_w2, -0.25) + "\n");
    ASSERT_EQ(lies(false), 1);
    const Matrix w2_voll = w2, w1_voll = w1;
    w1w2ruecksetzen(netz);
    std::memset(gelernt, 0, sizeof gelernt);
    const Matrix w1_vorher = w1;
    ASSERT_EQ(lies(true), 1);
    EXPECT_EQ(std::memcmp(w2.daten, w2_voll.daten, sizeof(double) * anzahl_w2), 0);
    EXPECT_EQ(std::memcmp(w1.daten, w1_vorher.daten, sizeof(double) * anzahl_w1), 0); // not read
    EXPECT_TRUE(gelernt['a'] && gelernt['b'] && gelernt['B']);
}

// The full reader refuses these; passing over w1 must refuse them too.
TEST_F(OhneW1, KaputteDateienAbgelehnt)
{
    const struct {
        const char *name;
        std::string text;
    } faelle[] = {
        {"falsche Struktur", "2 785 785 128\nw1: 1\nw2: 1\n"},
        {"falsche Groesse", "3 785 785 127\nw1: 1\nw2: 1\n"},
        {"kein w2", kopf + "gelernt: 'a'\nw1: " + zahlen(100, 0.1) + "\n"},
        {"w2 zu kurz", kopf + "w1: " + zahlen(anzahl_w1, 0.1) + "\nw2: " + zahlen(anzahl_w2 - 1, 0.1)},
        {"w2 ohne Doppelpunkt und Zahlen", kopf + "w1: 1 2 3\nw2"},
        // w1 passed over is still checked, number by number
        {"nan in w1", kopf + "w1: nan " + zahlen(anzahl_w1 - 1, 0.1) + "\nw2: " + zahlen(anzahl_w2, 0.1)},
        {"Wort in w1", kopf + "w1: " + zahlen(10, 0.1) + "abc " + zahlen(anzahl_w1 - 11, 0.1) + "\nw2: " +
                           zahlen(anzahl_w2, 0.1)},
        {"leer", ""},
    };
    for (const auto &f : faelle) {
        schreiben(datei, f.text);
        EXPECT_EQ(lies(false), 0) << f.name;
        EXPECT_EQ(lies(true), 0) << f.name;
    }
}

// Whole numbers of w2 take a way of their own past from_chars: every form
// must give the value strtod gives, bit for bit (the sign of -0 too), read
// fully and passing over w1.
TEST_F(OhneW1, ZahlformenInW2WieStrtod)
{
    const char *formen[] = {"0", "-0", "1", "-1", "7", "007", "0.125", "-.5", "1.", "1e3", "+3",
                            "123456789012345", "-123456789012345", "1234567890123456", "99999999999999999999",
                            "0x10", "4.9e-324"};
    std::string w2text;
    for (const char *f : formen)
        w2text += std::string(f) + (w2text.size() % 3 ? " " : "\n");
    const long rest = anzahl_w2 - static_cast<long>(std::size(formen));
    schreiben(datei, kopf + "w1: " + zahlen(anzahl_w1, 0.5) + "\nw2: " + w2text + zahlen(rest, 0.0) + "\n");
    for (bool ohne : {false, true}) {
        ASSERT_EQ(lies(ohne), 1) << ohne;
        for (size_t i = 0; i < std::size(formen); ++i) {
            // the i-th number is element (row i mod 128, column i div 128)
            const double gelesen = w2.daten[i / 128 + (i % 128) * 785];
            const double soll = std::strtod(formen[i], nullptr);
            EXPECT_EQ(std::memcmp(&gelesen, &soll, sizeof soll), 0) << formen[i] << " gelesen " << gelesen;
        }
    }
}

// A file is mapped when a NUL can follow its text on its last page; one of
// whole pages is read into a string. Both give the same network.
TEST_F(OhneW1, GanzeSeitenLangWieEinBlankMehr)
{
    std::string text = kopf + "gelernt: 'a' 'b'\nw1: " + zahlen(anzahl_w1, 0.5) + "\nw2: ";
    const char *formen[] = {"0", "-0", "1", "-1", "9", "-9", "0.25", "12"};
    for (long i = 0; i < anzahl_w2; ++i)
        text += std::string(formen[i % std::size(formen)]) + (i % 7 ? " " : "\n");
    const long seite = sysconf(_SC_PAGESIZE);
    text.append(static_cast<size_t>(seite - static_cast<long>(text.size()) % seite), ' ');
    for (bool ohne : {false, true}) {
        schreiben(datei, text);
        ASSERT_EQ(lies(ohne), 1) << ohne;
        const Matrix ganze_seiten(w2);
        schreiben(datei, text + " ");
        ASSERT_EQ(lies(ohne), 1) << ohne;
        ASSERT_EQ(std::memcmp(ganze_seiten.daten, w2.daten, sizeof(double) * anzahl_w2), 0) << ohne;
        EXPECT_EQ(w2.daten[1 * 785], -0.0);
        EXPECT_TRUE(std::signbit(w2.daten[1 * 785]));
    }
}

// w1 is passed over sixteen one-digit numbers at a time: a number that
// breaks the pattern anywhere in or at the edge of such a block is taken
// as the full reader takes it, with the same message naming it.
TEST_F(OhneW1, W1InBloeckenWieVollGelesen)
{
    const struct {
        const char *wort;
        bool gut;
    } woerter[] = {{"x", false},   {"0.5.5", false}, {"1e", false}, {"00", true}, {"5\t", true},
                   {"-1", true},   {"/", false},     {":", false},  {"9\v", true}};
    for (const long stelle : {0L, 15L, 16L, 17L, anzahl_w1 - 1})
        for (const auto &w : woerter) {
            std::string w1text;
            w1text.reserve(2 * anzahl_w1 + 8);
            for (long i = 0; i < anzahl_w1; ++i) {
                if (i == stelle)
                    w1text += w.wort;
                else
                    w1text += static_cast<char>('0' + i % 10);
                w1text += ' ';
            }
            schreiben(datei, kopf + "w1: " + w1text + "\nw2: " + zahlen(anzahl_w2, 0.1) + "\n");
            nnw_ohne_w1 = false;
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const int voll = nnw_einlesen(netz, datei.c_str());
            const std::string voll_text = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            nnw_ohne_w1 = true;
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const int ohne = nnw_einlesen(netz, datei.c_str());
            const std::string ohne_text = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            EXPECT_EQ(voll, w.gut ? 1 : 0) << w.wort << " an " << stelle << ": " << voll_text;
            EXPECT_EQ(ohne, voll) << w.wort << " an " << stelle;
            EXPECT_EQ(ohne_text, voll_text) << w.wort << " an " << stelle;
            if (!w.gut) {
                EXPECT_NE(ohne_text.find("Zahl " + std::to_string(stelle + 1) + " von"), std::string::npos)
                    << w.wort << " an " << stelle << ": " << ohne_text;
            }
        }
    // one number too few and one too many, the count not a multiple of 16
    for (const long n : {anzahl_w1 - 1, anzahl_w1 + 1}) {
        std::string w1text;
        for (long i = 0; i < n; ++i)
            w1text += "0 ";
        schreiben(datei, kopf + "w1: " + w1text + "\nw2: " + zahlen(anzahl_w2, 0.1) + "\n");
        EXPECT_EQ(lies(false), 0) << n;
        EXPECT_EQ(lies(true), 0) << n;
    }
}

} // namespace
