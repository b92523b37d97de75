// The network reader passing over w1 (nnw_ohne_w1, as the command-line
// reader runs it): the same w2 and learned list as a full read, w1 left as
// it was, and every file the full reader refuses for its structure, its
// numbers or w2 refused as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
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

} // namespace
