// The event loop with real pointer and keyboard events (xdotool) under Xvfb:
// choosing menu entries by click, by drag and by keyboard, the mouse state in
// the callbacks, Escape shortcuts, keyget, the close request, that no press
// or release is lost when many events wait, and that a protocol error on
// something else than the window does not end the program.
#include <gtest/gtest.h>

#include "befehl.h"
#include "xvfb.h"

#include "ereignisse_intern.h"
#include "intern.h"
#include "menue_intern.h"
#include "menue_tastatur.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<long> gewaehlt;     // ids of chosen entries
std::vector<int> gedrueckt;     // maustasten() inside the press callback
std::vector<int> losgelassen;   // maustasten() inside the release callback
int klick_x = -2, klick_y = -2; // imausklick inside the press callback

std::function<void()> beim_waehlen; // extra work of a chosen entry (one test)
void merken(long id)
{
    gewaehlt.push_back(id);
    if (beim_waehlen)
        beim_waehlen();
}
void bei_druck()
{
    gedrueckt.push_back(maustasten());
    imausklick(0, &klick_x, &klick_y); // inside a callback: at once
}
void bei_loslassen() { losgelassen.push_back(maustasten()); }

int wx0 = 0, wy0 = 0; // the window's origin on the screen

void xdo(const std::string &befehl)
{
    ASSERT_EQ(xdotool(befehl), 0) << befehl;
}

// "mousemove" to window coordinates
std::string zu(int x, int y) { return "mousemove " + std::to_string(wx0 + x) + " " + std::to_string(wy0 + y) + " "; }

// runs the loop as main does until bedingung holds (at most about 3 s)
bool pumpen(const std::function<bool()> &bedingung, int *ende = nullptr, int durchgaenge = 300)
{
    for (int i = 0; i < durchgaenge; ++i) {
        int r = waitmenu(0);
        if (r && ende)
            *ende = r;
        if (bedingung())
            return true;
        usleep(10000);
    }
    return false;
}

class Ereignisse : public ::testing::Test {
protected:
    static XvfbServer *server;
    static void SetUpTestSuite()
    {
        server = new XvfbServer();
        ASSERT_TRUE(server->laeuft());
        setmenu(3, "Datei", "Ansicht", "Extra");
        setmenu(3, "Neu", "Rechts", "%Al Links", merken, merken, merken);
        setmenu(3, "Offen", "Unten", "Zwei", merken, merken, merken);
        setmenu(3, "Zu", "Oben", "Drei", merken, merken, merken);
        set_funktions(bei_druck, bei_loslassen, nullptr, nullptr);
        setsize(600, 400, 24);
        qinital(1, 0, 0, 1, 1);
        screenclear(0xffffff);
        term_refresh();
        Window kind;
        XTranslateCoordinates(dpy, win10, DefaultRootWindow(dpy), 0, 0, &wx0, &wy0, &kind);
        pumpen([] { return false; }, nullptr, 10); // draws the bar
    }
    static void TearDownTestSuite()
    {
        term_exit();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        gewaehlt.clear();
        gedrueckt.clear();
        losgelassen.clear();
        xdo(zu(300, 300)); // into the drawing area
        pumpen([] { return false; }, nullptr, 10);
        ASSERT_EQ(menu.offen, -1);
        ASSERT_EQ(klappr.aktiv, 0);
    }
    static int titel_x(int c) { return menu.spaltenx[c] + 4; }
    static int eintrag_y(int r) { return menu.klappy + 1 + (r - 1) * zeilenabstand + zeilenabstand / 2; }
};
XvfbServer *Ereignisse::server = nullptr;

TEST_F(Ereignisse, KlickAufTitelDannKlickAufEintrag)
{
    xdo(zu(titel_x(1), 5) + "mousedown 1 mouseup 1");
    ASSERT_TRUE(pumpen([] { return klappr.aktiv == 1; }));
    EXPECT_EQ(menu.offen, 1); // stays open without the button
    xdo(zu(titel_x(1), eintrag_y(3)) + "mousedown 1 mouseup 1");
    ASSERT_TRUE(pumpen([] { return !gewaehlt.empty(); }));
    EXPECT_EQ(gewaehlt, (std::vector<long>{~(3L * 3 + 1)}));
    EXPECT_EQ(menu.offen, -1);
    EXPECT_EQ(klappr.aktiv, 0);
    EXPECT_TRUE(gedrueckt.empty()); // the drawing window saw neither click
    EXPECT_TRUE(losgelassen.empty());
}

TEST_F(Ereignisse, ZiehenZumDrittenEintrag)
{
    xdo(zu(titel_x(2), 5) + "mousedown 1 " + zu(titel_x(2) + 2, eintrag_y(1)) + zu(titel_x(2) + 3, eintrag_y(3)) +
        "mouseup 1");
    ASSERT_TRUE(pumpen([] { return !gewaehlt.empty(); }));
    EXPECT_EQ(gewaehlt, (std::vector<long>{~(3L * 3 + 2)}));
    EXPECT_EQ(menu.offen, -1);
}

TEST_F(Ereignisse, LoslassenAufDerLeisteWaehltNichts)
{
    xdo(zu(titel_x(0), 5) + "mousedown 1 " + zu(titel_x(1), 6) + zu(titel_x(1) + 1, 5) + "mouseup 1");
    ASSERT_TRUE(pumpen([] { return menu.offen == -1; }));
    EXPECT_TRUE(gewaehlt.empty());
    EXPECT_EQ(klappr.aktiv, 0);
}

// A handler that ends a picture right after its pull-down closed (as every
// scan does) must not store the hole the pull-down leaves into the backing
// copy: the page under the menu stays as it was.
TEST_F(Ereignisse, SeiteUnterDemMenueBleibtNachDemHandler)
{
    Window kind;
    int kx = 0, ky = 0;
    unsigned int kb = 0, kh = 0, rand = 0, tiefe = 0;
    Window wurzel;
    beim_waehlen = [] {
        inital_new(0, 0, 0, 0);
        rgbcolor(0, 0, 0);
        ifillbox(500, 300, 510, 310); // far from the menu
        term_refresh();
    };
    xdo(zu(titel_x(1), 5) + "mousedown 1 mouseup 1");
    ASSERT_TRUE(pumpen([] { return klappr.aktiv == 1; }));
    XGetGeometry(dpy, menu.klappfenster[1], &wurzel, &kx, &ky, &kb, &kh, &rand, &tiefe);
    XTranslateCoordinates(dpy, menu.klappfenster[1], win10, 0, 0, &kx, &ky, &kind);
    xdo(zu(titel_x(1), eintrag_y(2)) + "mousedown 1 mouseup 1");
    ASSERT_TRUE(pumpen([] { return !gewaehlt.empty(); }));
    beim_waehlen = nullptr;
    pumpen([] { return false; }, nullptr, 20); // the pending exposure
    XSync(dpy, False);
    XImage *bild = XGetImage(dpy, win10, kx, ky, kb, kh, AllPlanes, ZPixmap);
    ASSERT_NE(bild, nullptr);
    int schwarz = 0;
    for (unsigned y = 0; y < kh; ++y)
        for (unsigned x = 0; x < kb; ++x)
            if ((XGetPixel(bild, x, y) & 0xffffff) != 0xffffff)
                ++schwarz;
    XDestroyImage(bild);
    EXPECT_EQ(schwarz, 0) << "pull-down " << kb << "x" << kh << " at " << kx << "," << ky;
    // and the backing copy holds the white page too
    pumpen([] { return false; }, nullptr, 5);
    XImage *kopie = XGetImage(dpy, korgraf_rambild, kx, ky, kb, kh, AllPlanes, ZPixmap);
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(XGetPixel(kopie, kb / 2, kh / 2) & 0xffffff, 0xffffffUL);
    XDestroyImage(kopie);
}

TEST_F(Ereignisse, TastenzustandInDenRueckrufen)
{
    xdo(zu(200, 200) + "mousedown 1 mousedown 3 mouseup 1 mouseup 3");
    ASSERT_TRUE(pumpen([] { return losgelassen.size() == 2; }));
    EXPECT_EQ(gedrueckt, (std::vector<int>{0x40, 0x440}));
    EXPECT_EQ(losgelassen, (std::vector<int>{0x400, 0}));
    EXPECT_EQ(klick_x, 200);
    EXPECT_EQ(klick_y, 200);
}

TEST_F(Ereignisse, KeinKnopfGehtVerlorenWennVieleWarten)
{
    // everything queues up before the loop looks: the release of a drag must not be dropped
    std::string zug = zu(100, 150) + "mousedown 1 ";
    for (int i = 1; i <= 20; ++i)
        zug += zu(100 + 5 * i, 150 + 3 * i);
    zug += "mouseup 1 " + zu(300, 300) + "mousedown 3 mouseup 3";
    xdo(zug);
    XSync(dpy, False);
    ASSERT_TRUE(pumpen([] { return losgelassen.size() == 2; }));
    EXPECT_EQ(gedrueckt.size(), 2u);
    EXPECT_EQ(maustasten_zustand, 0);
}

TEST_F(Ereignisse, EscapeUndBuchstabeUndKeyget)
{
    xdo("key Escape l");
    ASSERT_TRUE(pumpen([] { return !gewaehlt.empty(); }));
    EXPECT_EQ(gewaehlt, (std::vector<long>{~(1L * 3 + 2)}));
    EXPECT_EQ(keyget_flag, 0);

    xdo("key Escape Escape");
    ASSERT_TRUE(pumpen([] { return keyget_flag == 1; }));
    int n = -1, zeichen = -1, ks = -1;
    EXPECT_EQ(keyget(&n, &zeichen, &ks), 1);
    EXPECT_EQ(ks, 0xff1b);
    EXPECT_EQ(zeichen, 27);
    EXPECT_EQ(keyget(&n, &zeichen, &ks), 0);

    xdo("key x");
    ASSERT_TRUE(pumpen([] { return keyget_flag == 1; }));
    EXPECT_EQ(keyget(&n, &zeichen, &ks), 1);
    EXPECT_EQ(zeichen, 'x');
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(gewaehlt.size() == 1);
}

TEST_F(Ereignisse, AltTasteFuehrtDurchsMenue)
{
    xdo("key alt");
    ASSERT_TRUE(pumpen([] { return klappr.aktiv == 1; }));
    EXPECT_EQ(menu.offen, 0);
    xdo("key Right Down Down Return");
    ASSERT_TRUE(pumpen([] { return !gewaehlt.empty(); }));
    EXPECT_EQ(gewaehlt, (std::vector<long>{~(2L * 3 + 1)})); // "Unten"
    EXPECT_EQ(klappr.aktiv, 0);
    EXPECT_EQ(menu.offen, -1);
    xdo("key alt");
    ASSERT_TRUE(pumpen([] { return klappr.aktiv == 1; }));
    xdo("key alt");
    ASSERT_TRUE(pumpen([] { return klappr.aktiv == 0 && menu.offen == -1; }));
}

TEST_F(Ereignisse, SchliessanforderungBeendetDieSchleife)
{
    for (int ueber_waitbof = 0; ueber_waitbof < 2; ++ueber_waitbof) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = win10;
        ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        XSendEvent(dpy, win10, False, NoEventMask, &ev);
        XSync(dpy, False);
        int ende = 0;
        if (ueber_waitbof) {
            // taken by the pass inside waitBOF: the next waitmenu still reports it
            for (int i = 0; i < 20 && XPending(dpy); ++i)
                waitBOF();
            EXPECT_EQ(waitmenu(0), 1);
        } else {
            EXPECT_TRUE(pumpen([&] { return ende == 1; }, &ende));
        }
    }
}

// Once the program's loss handling is installed, a protocol error on
// anything but the window (an atom that does not exist) is reported on
// standard error and the loop goes on, where Xlib's default would end the
// program.
TEST_F(Ereignisse, AndererXFehlerWirdGemeldetUndUebergangen)
{
    set_verbindungsverlust(nullptr);
    testing::internal::CaptureStderr();
    char *name = XGetAtomName(dpy, 0x7ffffff0);
    XSync(dpy, False);
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(name, nullptr);
    EXPECT_NE(fehler.find("X-Fehler BadAtom bei Anfrage 17 (Kennung 0x7ffffff0) uebergangen"), std::string::npos)
        << fehler;
    xdo(zu(titel_x(0), 5) + "mousedown 1 " + zu(titel_x(0) + 2, eintrag_y(1)) + zu(titel_x(0) + 3, eintrag_y(2)) +
        "mouseup 1");
    ASSERT_TRUE(pumpen([] { return !gewaehlt.empty(); }));
    EXPECT_EQ(gewaehlt, (std::vector<long>{~(2L * 3 + 0)}));
}

} // namespace
