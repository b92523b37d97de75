// The program's window from the outside: without any display it ends with the
// library's messages and status 1; under Xvfb it opens its titled window of
// the capped size and shows the white picture with the black frame above the
// result panel.
#include <gtest/gtest.h>  // before Xlib, whose None and Bool macros break it
#include "xvfb.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char *programm()
{
    const char *p = std::getenv("GLYFANT");
    return p ? p : "glyfant";
}

// Starts the program with stdin from /dev/null and stdout+stderr into datei.
pid_t starten(const std::string &datei, bool ohne_display)
{
    pid_t pid = fork();
    if (pid == 0) {
        int ein = open("/dev/null", O_RDONLY);
        int aus = open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(ein, 0);
        dup2(aus, 1);
        dup2(aus, 2);
        if (ohne_display)
            unsetenv("DISPLAY");
        execl(programm(), programm(), static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits at most sekunden for the process; returns its status or -1.
int warten(pid_t pid, double sekunden)
{
    auto ende = std::chrono::steady_clock::now() + std::chrono::duration<double>(sekunden);
    int status;
    while (std::chrono::steady_clock::now() < ende) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string lesen(const std::string &datei)
{
    std::string s;
    if (FILE *f = std::fopen(datei.c_str(), "r")) {
        char puffer[4096];
        size_t n;
        while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0)
            s.append(puffer, n);
        std::fclose(f);
    }
    return s;
}

std::string tempdatei()
{
    char vorlage[] = "/tmp/grafik_prog_XXXXXX";
    int fd = mkstemp(vorlage);
    close(fd);
    return vorlage;
}

int x_fehler_ignorieren(Display *, XErrorEvent *) { return 0; }

TEST(Programm, OhneDisplayEndetMitStatus1)
{
    struct stat st;
    if (stat("/tmp/.X11-unix/X0", &st) == 0)
        GTEST_SKIP() << "a server on :0 would answer";
    std::string aus = tempdatei();
    pid_t pid = starten(aus, true);
    int status = warten(pid, 20);
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "no end without a display";
    }
    std::string text = lesen(aus);
    std::remove(aus.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 1) << text;
    // how to get a display, and no question for one on standard input
    EXPECT_NE(text.find("glyfant: kein Display: DISPLAY setzen oder unter Xvfb starten (xvfb-run glyfant ...)\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Display ?"), std::string::npos) << text;
}

TEST(Programm, StartbildImFenster)
{
    XvfbServer server("1920x1080x24");
    ASSERT_TRUE(server.laeuft());
    Display *d = XOpenDisplay(server.name().c_str());
    ASSERT_NE(d, nullptr);
    XSetErrorHandler(x_fehler_ignorieren);  // the window may be gone when we look
    Window wurzel = DefaultRootWindow(d);
    XSelectInput(d, wurzel, SubstructureNotifyMask);
    XSync(d, False);

    std::string aus = tempdatei();
    pid_t pid = starten(aus, false);
    Window fenster = 0;
    int breite = 0, hoehe = 0, status = -1;
    bool gezeigt = false, geprueft = false;
    auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < ende && !geprueft) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == wurzel && !fenster) {
                fenster = e.xcreatewindow.window;
                breite = e.xcreatewindow.width;
                hoehe = e.xcreatewindow.height;
            } else if (e.type == MapNotify && e.xmap.window == fenster)
                gezeigt = true;
        }
        if (gezeigt) {
            // the picture is complete once it is white inside a black frame corner
            XImage *bild = XGetImage(d, fenster, 0, 0, static_cast<unsigned>(breite),
                                     static_cast<unsigned>(hoehe), AllPlanes, ZPixmap);
            if (bild) {
                // the frame's lower edge: the lowest black row of column 512 above
                // the result panel (a strip of at most 200 rows at the bottom)
                int unten = -1;
                for (int y = hoehe - 2; y > hoehe - 200 && unten < 0; --y)
                    if (XGetPixel(bild, 512, y) == 0)
                        unten = y;
                if (unten > 0 && XGetPixel(bild, 0, unten) == 0 && XGetPixel(bild, 600, unten - 100) == 0xFFFFFF) {
                    EXPECT_EQ(XGetPixel(bild, 1023, unten - 10), 0u) << "right edge of the frame";
                    EXPECT_EQ(XGetPixel(bild, 600, unten - 100), 0xFFFFFFu) << "inside";
                    EXPECT_EQ(XGetPixel(bild, 1100, unten - 100), 0xFFFFFFu) << "right of the frame";
                    EXPECT_EQ(XGetPixel(bild, 900, unten + 8), 0xFFFFFFu) << "the result panel under the page";
                    EXPECT_LE(unten, hoehe - 60) << "no room for the result panel";
                    char *name = nullptr;
                    if (XFetchName(d, fenster, &name)) {
                        EXPECT_STREQ(name, "  RUDUVARI1   Version 2.97");
                        XFree(name);
                    }
                    geprueft = true;
                }
                XDestroyImage(bild);
            }
        }
        if (!geprueft) {
            int s;
            if (waitpid(pid, &s, WNOHANG) == pid) {
                status = s;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    EXPECT_NE(fenster, 0u) << lesen(aus);
    EXPECT_EQ(breite, 1281);
    // 1024 rows of picture, the frame row and the menu bar strip if any
    EXPECT_GE(hoehe, 1025);
    EXPECT_LE(hoehe, 1058);
    if (status == -1) {
        // a running main loop: the window must have shown the picture
        EXPECT_TRUE(geprueft) << lesen(aus);
        kill(pid, SIGTERM);
        if (warten(pid, 5) == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lesen(aus);
    }
    std::remove(aus.c_str());
    XCloseDisplay(d);
}

}  // namespace
