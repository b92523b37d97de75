// The requesters under Xvfb, driven by xdotool from a second thread while the
// dialog runs its loop: yes/no, form and file requester, by mouse and keys.
#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "gadgets.h"
#include "requester_test.h"
#include "xvfb.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace requester_test;

// Runs the dialog on this thread and the actions on another, once the
// window titled titel is up; a dialog that does not appear fails the test
// (the actions then close it so that nothing hangs).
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

class Requester : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static XvfbServer server;
        ASSERT_TRUE(server.laeuft());
        ASSERT_EQ(requester_font_anfordern(), 1);
    }
    int rpx = reqpixprobuchst_x, rpy = reqpixprobuchst_y;
};

TEST_F(Requester, JaNeinMitTasten)
{
    struct Fall {
        const char *ja, *nein, *tasten;
        int erwartet;
    } faelle[] = {
        {"ja", "nein", "j", 1},
        {"ja", "nein", "n", 0},
        {"ja", "nein", "J n", 0},  // case-sensitive: "J" does nothing
        {"ja", "nein", "Return", 1},
        {"ja", "nein", "Tab Return", 0},
        {"ja", "nein", "Tab Tab Return", 1},
        {"ja", nullptr, "Tab Return", 1},  // single button: Tab does nothing
        {nullptr, "nein", "o", 1},        // null ja shows "ok"
    };
    for (auto &f : faelle) {
        int r = mit_aktionen(
            "Requester", [&] { return janeinrequester("Datei schon vorhanden,\nueberschrieben?", f.ja, f.nein); },
            [&](const std::string &) { xdo(std::string("key --delay 30 ") + f.tasten); });
        EXPECT_EQ(r, f.erwartet) << f.tasten;
    }
}

TEST_F(Requester, JaNeinMitMausUndSchliessen)
{
    Janeinmasse m = janein_masse("Weiter?", "ja", "nein", rpx, rpy);
    struct Fall {
        int x, y, erwartet;
    } faelle[] = {
        {m.x1 + m.bw / 2, m.by, 1},
        {m.x2 + m.bw / 2, m.by, 0},
    };
    for (auto &f : faelle) {
        int r = mit_aktionen("Requester", [&] { return janeinrequester("Weiter?", "ja", "nein"); },
                             [&](const std::string &id) {
                                 // a click on the frame line itself is outside the button
                                 xdo("mousemove --window " + id + " " + std::to_string(m.x1) + " " +
                                     std::to_string(m.by) + " click 1");
                                 xdo("mousemove --window " + id + " " + std::to_string(f.x) + " " +
                                     std::to_string(f.y) + " click 1");
                             });
        EXPECT_EQ(r, f.erwartet);
    }
    int r = mit_aktionen("Requester", [&] { return janeinrequester("Weiter?", "ja", "nein"); },
                         [&](const std::string &id) { schliessen_anfordern(id); });
    EXPECT_EQ(r, 0);
}

TEST_F(Requester, FormularSchreibtWerteZurueck)
{
    int zahl = 28;
    double kommazahl = 0.02;
    char name[120] = "lerndaten.txt";
    // Tab: first field, cursor at 0. Right Right, two BackSpace: "28" gone.
    int r = mit_aktionen(
        "Input-Requester",
        [&] {
            return requester_input(3, "Zahl", "%d", "%d", &zahl, "g_ks", "%lf", "%lf\n", &kommazahl, "Name", "%s", "%s",
                                   name);
        },
        [&](const std::string &) {
            xdo("key --delay 20 Tab Right Right BackSpace BackSpace");
            xdo("type --delay 20 40");
            xdo("key --delay 20 Tab");
            xdo("key --delay 20 Right Right Right Right Right Right Right Right Right Right");
            xdo("key --delay 20 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
            xdo("type --delay 20 0.5");
            xdo("key --delay 20 Tab");
            xdo("type --delay 20 neu_");
            xdo("key --delay 20 Tab Return");  // Tab to OK, Return confirms
        });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(zahl, 40);
    EXPECT_DOUBLE_EQ(kommazahl, 0.5);
    EXPECT_STREQ(name, "neu_lerndaten.txt");

    // CANCEL leaves every value as it was, even after typing
    r = mit_aktionen(
        "Input-Requester", [&] { return requester_input(1, "Zahl", "%d", "%d", &zahl); },
        [&](const std::string &) {
            xdo("key --delay 20 Tab");
            xdo("type --delay 20 9");
            xdo("key --delay 20 Tab Tab Return");
        });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(zahl, 40);
}

TEST_F(Requester, FormularMitMausUndLangemText)
{
    // a preset longer than 80 characters stays whole; a full field takes no more
    std::string lang(100, 'a');
    char text[128];
    std::strcpy(text, lang.c_str());
    int b, h;
    Formularfeld feld{"Text", "%s", "%s", text};
    formular_aufbauen(&feld, 1, rpx, rpy, &b, &h);
    NewGadget ok = newgadgets[1];
    int r = mit_aktionen(
        "Input-Requester", [&] { return requester_input(1, "Text", "%s", "%s", text); },
        [&](const std::string &id) {
            xdo("key --delay 20 Tab");
            xdo("type --delay 20 XY");
            xdo("mousemove --window " + id + " " + std::to_string(ok.x + ok.breite / 2) + " " +
                std::to_string(ok.y + ok.hoehe / 2) + " click 1");
        });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::string(text), lang);

    r = mit_aktionen(
        "Input-Requester", [&] { return requester_input(1, "Text", "%s", "%s", text); },
        [&](const std::string &id) {
            xdo("key --delay 20 Tab BackSpace Right BackSpace");  // cursor 0: nothing; then delete the first
            xdo("type --delay 20 XY");                             // only X fits
            schliessen_anfordern(id);                              // closing is CANCEL
        });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(std::string(text), lang);
}

TEST_F(Requester, FormularOhneFelder)
{
    int r = mit_aktionen("Input-Requester", [&] { return requester_input(0); },
                         [&](const std::string &) { xdo("key --delay 20 Tab Return"); });
    EXPECT_EQ(r, 1);
}

}  // namespace
