// Escape under Xvfb is CANCEL in every kind of requester (yes/no, form, file
// dialog, the three-answer question), wherever the focus is inside it and
// after typing; the three-answer question by its keys, mouse and closing.
#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "gadgets.h"
#include "requester_test.h"
#include "xvfb.h"

#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace requester_test;

int mit_aktionen(const std::string &titel, const std::function<int()> &dialog,
                 const std::function<void(const std::string &)> &aktionen)
{
    std::thread t([&] {
        std::string id = warte_auf_fenster(titel);
        EXPECT_NE(id, "") << "kein Fenster " << titel;
        if (!id.empty()) {
            aktionen(id);
            nicht_haengen_lassen(titel, id);
        }
    });
    int r = dialog();
    t.join();
    return r;
}

void tasten(const std::string &folge)
{
    if (!folge.empty())
        xdo("key --delay 30 " + folge);
}

class Escape : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static XvfbServer server;
        ASSERT_TRUE(server.laeuft());
        ASSERT_EQ(requester_font_anfordern(), 1);
    }
};

TEST_F(Escape, JaNeinIstNein)
{
    struct Fall {
        const char *nein, *vorher;
        int erwartet;
    } faelle[] = {
        {"nein", "", 0},
        {"nein", "Tab", 0},     // the selection on "nein" changes nothing
        {nullptr, "", 1},       // a lone button has only its own answer
    };
    for (auto &f : faelle) {
        int r = mit_aktionen("Requester", [&] { return janeinrequester("Datei schon vorhanden, ueberschrieben?", "ja", f.nein); },
                             [&](const std::string &) { tasten(std::string(f.vorher) + " Escape"); });
        EXPECT_EQ(r, f.erwartet) << f.vorher;
    }
}

TEST_F(Escape, FormularIstCancel)
{
    // no field active, inside a field after typing, on the OK button
    for (const char *vorher : {"", "Tab 9 9", "Tab Tab"}) {
        int zahl = 28;
        char name[120] = "lerndaten.txt";
        int r = mit_aktionen(
            "Input-Requester",
            [&] { return requester_input(2, "Zahl", "%d", "%d", &zahl, "Name", "%s", "%s", name); },
            [&](const std::string &) { tasten(std::string(vorher) + " Escape"); });
        EXPECT_EQ(r, 0) << vorher;
        EXPECT_EQ(zahl, 28) << vorher;
        EXPECT_STREQ(name, "lerndaten.txt") << vorher;
    }
}

TEST_F(Escape, DateiauswahlIstCancel)
{
    // in the list and in the file-name field after typing
    for (const char *vorher : {"", "Tab Tab Tab Tab x"}) {
        char pfad[256] = "netz.dat";
        int r = mit_aktionen(
            "Lade Datei",
            [&] {
                return nachfilenamefragen("Lade Datei", pfad, sizeof pfad, 0, nullptr, nullptr, " CANCEL", " Parent",
                                          "  Disks", 0);
            },
            [&](const std::string &) { tasten(std::string(vorher) + " Escape"); });
        EXPECT_EQ(r, 0) << vorher;
        EXPECT_STREQ(pfad, "netz.dat") << vorher;
    }
}

TEST_F(Escape, FrageMitDreiAntworten)
{
    struct Fall {
        const char *tasten;
        int erwartet;
    } faelle[] = {
        {"Escape", -1}, {"j", 1}, {"n", 0}, {"a", -1}, {"Return", 1},
        {"Tab Return", 0}, {"Tab Tab Return", -1}, {"Tab Tab Tab Return", 1},
        {"Tab Escape", -1}, {"J x n", 0}, // other keys do nothing
    };
    for (auto &f : faelle) {
        int r = mit_aktionen("Requester",
                             [&] { return frage_requester("Netz geaendert, speichern?", "ja", "nein", "abbrechen"); },
                             [&](const std::string &) { tasten(f.tasten); });
        EXPECT_EQ(r, f.erwartet) << f.tasten;
    }
    int r = mit_aktionen("Requester",
                         [&] { return frage_requester("Netz geaendert, speichern?", "ja", "nein", "abbrechen"); },
                         [&](const std::string &id) { schliessen_anfordern(id); });
    EXPECT_EQ(r, -1) << "closing decides nothing";
}

}  // namespace
