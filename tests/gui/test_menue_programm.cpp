// The real glyfant under Xvfb, driven with xdotool: the Position and Zoom
// entries chosen with the mouse (click, click; press, drag, release) and with
// the keyboard (left Alt, arrows, Return) page and zoom the view, checked on
// standard output and in the pixels of the view; "Exit" and the window
// manager's close request end the program with status 0.
#include "fenster_test.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// 600 x 400: left half black with a dark grey (64) bottom quarter, right half grey 128
void seite_schreiben(const std::string &name)
{
    std::ofstream f(name, std::ios::binary);
    f << "P6\n600 400\n255\n";
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            unsigned char g = x >= 300 ? 128 : (y >= 300 ? 64 : 0);
            f.put(static_cast<char>(g)).put(static_cast<char>(g)).put(static_cast<char>(g));
        }
}

class Programm : public FensterTest {
protected:
    int px = 0, py = 0, za = 0, mb = 0;       // menu font metrics, bar height
    int spaltenx[5] = {};
    int flaeche_b = 0, flaeche_h = 0;         // drawing area

    Programm() : FensterTest("glyfant_menue") {}

    void SetUp() override
    {
        FensterTest::SetUp();
        if (HasFatalFailure())
            return;
        seite_schreiben(verz + "/seite.ppm");
        menu_metrik();
    }

    // the layout the menu code computes from the menu font
    void menu_metrik()
    {
        XFontStruct *f = XLoadQueryFont(d, "-adobe-courier-medium-r-normal--14-140-75-75-m-90-iso8859-1");
        ASSERT_NE(f, nullptr) << "menu font missing";
        const char *probe = "AbcdefghijKlmnopqRstuvwxyZ";
        int richtung, auf, ab;
        XCharStruct cs;
        XTextExtents(f, probe, 26, &richtung, &auf, &ab, &cs);
        px = cs.width / 26;
        py = cs.ascent + cs.descent; // the sample's own extent, as the menu code measures it
        za = py * 3 / 2;
        mb = za + 2;
        const char *titel[] = {"File", "Position", "Zoom", "Scannen"};
        std::string leiste;
        for (int i = 0; i <= 4; ++i) {
            spaltenx[i] = XTextWidth(f, leiste.c_str(), static_cast<int>(leiste.size())) + px / 2;
            if (i < 4)
                leiste += std::string(" ") + titel[i] + " ";
        }
        XFreeFont(d, f);
    }

    void starten(const std::string &argument)
    {
        pid = fork();
        if (pid == 0) {
            if (chdir(verz.c_str()) != 0)
                _exit(126);
            int fd = open(ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            const char *prog = std::getenv("GLYFANT");
            execl(prog, prog, argument.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(warte([&] { return finde_fenster(); })) << "no window";
        Window kind;
        XTranslateCoordinates(d, fenster, DefaultRootWindow(d), 0, 0, &fx, &fy, &kind);
        XWindowAttributes a;
        XGetWindowAttributes(d, fenster, &a);
        flaeche_b = a.width - 1;
        flaeche_h = a.height - mb - 1;
        xdo("mousemove " + std::to_string(fx + 300) + " " + std::to_string(fy + 400));
    }

    // grey of the view at world point (x, y) of the unit square
    int grau(double x, double y)
    {
        int sx = static_cast<int>(x * (flaeche_b - 1) / 1.25 + 0.5);
        int sy = mb + flaeche_h - 1 - static_cast<int>(y * (flaeche_h - 1) + 0.5);
        XImage *img = XGetImage(d, fenster, sx, sy, 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return -1;
        unsigned long p = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        return static_cast<int>(p & 0xff);
    }
    bool grau_wird(double x, double y, int g)
    {
        return warte([&] { return grau(x, y) == g; });
    }

    std::string titel(int c) { return std::to_string(fx + spaltenx[c] + 5) + " " + std::to_string(fy + za / 2); }
    std::string eintrag(int c, int r)
    {
        return std::to_string(fx + spaltenx[c] + 8) + " " + std::to_string(fy + za + 1 + (r - 1) * za + za / 2);
    }

};

TEST_F(Programm, BlaetternUndZoomenMitMausUndTastatur)
{
    starten("seite.ppm");
    ASSERT_TRUE(grau_wird(0.25, 0.75, 0));   // the whole page: upper left black
    ASSERT_TRUE(grau_wird(0.75, 0.75, 128)); // right half grey

    // keyboard: Alt opens "File", Right twice to "Zoom", Down to "Zoom in"
    xdo("key alt");
    xdo("key Right Right Down Return");
    EXPECT_TRUE(grau_wird(0.75, 0.75, 0)) << text(); // 300 x 300 view of the black quarter

    // mouse: click "Position", click "Rechts"
    xdo("mousemove " + titel(1) + " click 1");
    xdo("mousemove " + eintrag(1, 1) + " click 1");
    EXPECT_TRUE(ausgabe_enthaelt("shiftx=300 shifty=0\n")) << text();
    EXPECT_TRUE(grau_wird(0.25, 0.75, 128));

    // keyboard: "Unten"
    xdo("key alt");
    xdo("key Right Down Down Return");
    EXPECT_TRUE(ausgabe_enthaelt("shiftx=300 shifty=300\n")) << text();

    // mouse: press on "Position", drag to its third entry "Links", release
    xdo("mousemove " + titel(1) + " mousedown 1 mousemove " + eintrag(1, 2) + " mousemove " + eintrag(1, 3) +
        " mouseup 1");
    EXPECT_TRUE(ausgabe_enthaelt("shiftx=0 shifty=300\n")) << text();
    EXPECT_TRUE(grau_wird(0.25, 0.75, 64)); // the dark grey bottom of the left half

    // "Exit" from the keyboard
    xdo("key alt");
    xdo("key Down Down Down Return");
    EXPECT_EQ(ende_abwarten(), 0) << text();
}

TEST_F(Programm, SchliessanforderungBeendet)
{
    starten("seite.ppm");
    ASSERT_TRUE(grau_wird(0.25, 0.75, 0));
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = fenster;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, fenster, False, NoEventMask, &ev);
    XFlush(d);
    EXPECT_EQ(ende_abwarten(), 0) << text();
}

} // namespace
