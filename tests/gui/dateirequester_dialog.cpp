// The file requester under Xvfb: the listing of a prepared directory in its
// order, opening a subdirectory, Parent, Disks, keyboard use, and the chosen
// name handed back (or refused when the caller's buffer is too small).
#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "gadgets.h"
#include "requester_test.h"
#include "xvfb.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace requester_test;

enum { PARENT = 3, DISKS = 4, OK = 5, CANCEL = 6 };

class Dateirequester : public ::testing::Test {
protected:
    static std::string verzeichnis, viele;
    static void SetUpTestSuite()
    {
        static XvfbServer server;
        ASSERT_TRUE(server.laeuft());
        ASSERT_EQ(requester_font_anfordern(), 1);
        char muster[] = "/tmp/dateirequester_XXXXXX";
        verzeichnis = mkdtemp(muster);
        mkdir((verzeichnis + "/sub").c_str(), 0755);
        std::vector<std::string> namen = {"b", ".a", "A", "sub/innen.ppm", "sub/z.txt"};
        for (auto &n : namen) {
            FILE *f = std::fopen((verzeichnis + "/" + n).c_str(), "w");
            std::fclose(f);
        }
        char muster2[] = "/tmp/dateirequester_viele_XXXXXX";
        viele = mkdtemp(muster2);
        for (int i = 0; i < 25; ++i)
            std::fclose(std::fopen((viele + "/f" + std::to_string(10 + i)).c_str(), "w"));
    }
    static void TearDownTestSuite()
    {
        std::filesystem::remove_all(verzeichnis);
        std::filesystem::remove_all(viele);
    }

    std::string id;
    int rpy = reqpixprobuchst_y;

    // click at the middle of list row r (once or twice)
    void zeile(int r, int klicks = 1)
    {
        const NewGadget &l = newgadgets[0];
        int rh = (rpy * 5) / 4;
        std::string pos = std::to_string(l.x + 30) + " " + std::to_string(l.y + rpy / 3 + r * rh + rh / 2);
        for (int i = 0; i < klicks; ++i)
            xdo("mousemove --window " + id + " " + pos + " click 1");
    }
    // click on gadget k (3 Parent, 4 Disks, 5 OK, 6 CANCEL without a filter)
    void knopf(int k)
    {
        const NewGadget &g = newgadgets[k];
        xdo("mousemove --window " + id + " " + std::to_string(g.x + g.breite / 2) + " " +
            std::to_string(g.y + g.hoehe / 2) + " click 1");
    }
    int fragen(char *pfad, int laenge, const std::function<void()> &aktionen)
    {
        std::thread t([&] {
            id = warte_auf_fenster("Lade Datei");
            EXPECT_NE(id, "");
            if (!id.empty()) {
                aktionen();
                nicht_haengen_lassen("Lade Datei", id);
            }
        });
        int r = nachfilenamefragen("Lade Datei", pfad, laenge, 0, nullptr, nullptr, " CANCEL", " Parent", "  Disks", 0);
        t.join();
        return r;
    }
};
std::string Dateirequester::verzeichnis, Dateirequester::viele;

TEST_F(Dateirequester, ZeilenInIhrerOrdnung)
{
    const char *namen[] = {"sub", "A", "b", ".a"};
    for (int r = 0; r < 4; ++r) {
        char pfad[200];
        std::snprintf(pfad, sizeof pfad, "%s/", verzeichnis.c_str());
        EXPECT_EQ(fragen(pfad, sizeof pfad, [&] {
                      zeile(r);
                      knopf(OK);
                  }),
                  1);
        EXPECT_EQ(std::string(pfad), verzeichnis + "/" + namen[r]);
    }
}

TEST_F(Dateirequester, UnterverzeichnisUndParent)
{
    char pfad[200];
    std::snprintf(pfad, sizeof pfad, "%s/x", verzeichnis.c_str());
    EXPECT_EQ(fragen(pfad, sizeof pfad,
                     [&] {
                         zeile(0, 2);  // double click opens "sub"
                         zeile(1);
                         knopf(OK);
                     }),
              1);
    EXPECT_EQ(std::string(pfad), verzeichnis + "/sub/z.txt");

    EXPECT_EQ(fragen(pfad, sizeof pfad,
                     [&] {
                         knopf(PARENT);  // Parent: back to the prepared directory
                         zeile(1);
                         knopf(OK);
                     }),
              1);
    EXPECT_EQ(std::string(pfad), verzeichnis + "/A");
}

TEST_F(Dateirequester, MitTasten)
{
    char pfad[200];
    std::snprintf(pfad, sizeof pfad, "%s/x", verzeichnis.c_str());
    // Tab: the list (row 0), Down Down: "b"; Tab past path, name, Parent, Disks to OK
    EXPECT_EQ(fragen(pfad, sizeof pfad, [&] { xdo("key --delay 30 Tab Down Down Tab Tab Tab Tab Tab Return"); }), 1);
    EXPECT_EQ(std::string(pfad), verzeichnis + "/b");
    // Return on a directory row opens it; on a plain file it only takes the
    // name and leaves the list open; Tab comes back to the list at row 0
    EXPECT_EQ(fragen(pfad, sizeof pfad,
                     [&] { xdo("key --delay 30 Tab Up Return Down Return Tab Down Tab Tab Tab Tab Tab Return"); }),
              1);
    EXPECT_EQ(std::string(pfad), verzeichnis + "/sub/z.txt");
}

TEST_F(Dateirequester, DisksFuehrtNachHome)
{
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", (verzeichnis + "/sub").c_str(), 1);
    char pfad[200];
    std::snprintf(pfad, sizeof pfad, "%s/x", verzeichnis.c_str());
    EXPECT_EQ(fragen(pfad, sizeof pfad,
                     [&] {
                         knopf(DISKS);
                         zeile(1, 2);  // "HOME"
                         zeile(0);
                         knopf(OK);
                     }),
              1);
    EXPECT_EQ(std::string(pfad), verzeichnis + "/sub/innen.ppm");
    setenv("HOME", home.c_str(), 1);
}

TEST_F(Dateirequester, LangeListeBlaettern)
{
    // 25 files, 10 rows: a click into the scroll column below the knob pages down
    char pfad[200];
    std::snprintf(pfad, sizeof pfad, "%s/x", viele.c_str());
    EXPECT_EQ(fragen(pfad, sizeof pfad,
                     [&] {
                         const NewGadget &l = newgadgets[0];
                         int spalte = l.x + l.gadget2->breite + 4;
                         xdo("mousemove --window " + id + " " + std::to_string(spalte) + " " +
                             std::to_string(l.y + l.hoehe - 3 * ((rpy * 5) / 4)) + " click 1");
                         zeile(0);
                         knopf(OK);
                     }),
              1);
    EXPECT_EQ(std::string(pfad), viele + "/f20");
    // Down past the last row scrolls the list one line at a time
    EXPECT_EQ(fragen(pfad, sizeof pfad,
                     [&] { xdo("key --delay 30 Tab Down Down Down Down Down Down Down Down Down Down Down Down "
                               "Tab Tab Tab Tab Tab Return"); }),
              1);
    EXPECT_EQ(std::string(pfad), viele + "/f22");
}

TEST_F(Dateirequester, AbbruchUndZuLangerName)
{
    std::string start = verzeichnis + "/b";
    char pfad[200];
    std::snprintf(pfad, sizeof pfad, "%s", start.c_str());
    EXPECT_EQ(fragen(pfad, sizeof pfad, [&] {
                  zeile(0);
                  knopf(CANCEL);
              }),
              0);
    EXPECT_EQ(std::string(pfad), start);
    // "sub" does not fit a buffer made for ".../b": refused, not cut
    EXPECT_EQ(fragen(pfad, (int)start.size() + 1,
                     [&] {
                         zeile(0);
                         knopf(OK);
                     }),
              0);
    EXPECT_EQ(std::string(pfad), start);
}

// A name typed with a folder part is split into folder and name (Return in
// the field moves the folder to the path field); an absolute one stands for
// itself instead of landing under the shown folder.
TEST_F(Dateirequester, GetippterNameMitOrdner)
{
    char pfad[200];
    std::snprintf(pfad, sizeof pfad, "%s/x", verzeichnis.c_str());
    // Tab Tab Tab: the name field (passing the list puts its first row
    // there); Right and BackSpace clear it
    auto tippen = [&](const std::string &name) {
        return [&, name] {
            std::string leeren = "key --delay 10 Tab Tab Tab";
            for (int i = 0; i < 12; ++i)
                leeren += " Right";
            for (int i = 0; i < 12; ++i)
                leeren += " BackSpace";
            xdo(leeren);
            xdo("type --delay 30 " + name);
            xdo("key --delay 30 Return shift+Tab shift+Tab Return"); // OK without passing the list
        };
    };
    EXPECT_EQ(fragen(pfad, sizeof pfad, tippen("sub/innen.ppm")), 1);
    EXPECT_EQ(std::string(pfad), verzeichnis + "/sub/innen.ppm");
    std::snprintf(pfad, sizeof pfad, "%s/sub/x", verzeichnis.c_str());
    EXPECT_EQ(fragen(pfad, sizeof pfad, tippen(verzeichnis + "/b")), 1);
    EXPECT_EQ(std::string(pfad), verzeichnis + "/b");
}

TEST_F(Dateirequester, NameOhneVerzeichnisBleibtSo)
{
    char alt[4096];
    ASSERT_NE(getcwd(alt, sizeof alt), nullptr);
    ASSERT_EQ(chdir(verzeichnis.c_str()), 0);
    char pfad[200] = "b";
    EXPECT_EQ(fragen(pfad, sizeof pfad, [&] { knopf(OK); }), 1);
    EXPECT_STREQ(pfad, "b");
    std::strcpy(pfad, "b");
    // Parent from the working directory lists its parent
    EXPECT_EQ(fragen(pfad, sizeof pfad, [&] {
                  knopf(PARENT);
                  knopf(OK);
              }),
              1);
    EXPECT_EQ(std::string(pfad), verzeichnis.substr(0, verzeichnis.rfind('/')) + "/b");
    ASSERT_EQ(chdir(alt), 0);
}

}  // namespace
