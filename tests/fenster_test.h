// Test helper: the real glyfant under a private Xvfb for tests that start
// it and drive it with xdotool. The fixture owns the server, a display
// connection, a fresh folder with the program's output file, the program's
// process (killed at the end) and its main window found by title; it reads
// the output back and waits for it.
#pragma once
#include <gtest/gtest.h>

#include "befehl.h"
#include "xvfb.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Polls bedingung every 25 ms for at most ms milliseconds.
inline bool warte(const std::function<bool()> &bedingung, int ms = 20000)
{
    for (int t = 0; t < ms; t += 25) {
        if (bedingung())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return bedingung();
}

inline void xdo(const std::string &befehl)
{
    EXPECT_EQ(xdotool(befehl), 0) << befehl;
}

class FensterTest : public ::testing::Test {
protected:
    XvfbServer server;
    Display *d = nullptr;
    std::string verz, ausgabe; // the test's folder and the program's output in it
    pid_t pid = -1;
    Window fenster = 0;
    int fx = 0, fy = 0; // window origin on the screen

    // the folder is /tmp/<ordnername>XXXXXX
    explicit FensterTest(const char *ordnername) : ordnername_(ordnername) {}

    void SetUp() override
    {
        ASSERT_TRUE(server.laeuft());
        d = XOpenDisplay(server.name().c_str());
        ASSERT_NE(d, nullptr);
        std::string muster = std::string("/tmp/") + ordnername_ + "XXXXXX";
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        verz = muster;
        ausgabe = verz + "/ausgabe.txt";
    }
    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (d)
            XCloseDisplay(d);
        ordner_entfernen(verz);
    }

    // glyfant's main window (title RUDUVARI1) into fenster; false while none
    bool finde_fenster()
    {
        Window w, eltern, *kinder = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, DefaultRootWindow(d), &w, &eltern, &kinder, &n))
            return false;
        for (unsigned i = 0; i < n && !fenster; ++i) {
            char *name = nullptr;
            if (XFetchName(d, kinder[i], &name) && name) {
                if (std::strstr(name, "RUDUVARI1"))
                    fenster = kinder[i];
                XFree(name);
            }
        }
        if (kinder)
            XFree(kinder);
        return fenster != 0;
    }

    // the program's output so far (or another file's content)
    std::string text(const std::string &datei = "")
    {
        std::ifstream f(datei.empty() ? ausgabe : datei);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    int anzahl(const std::string &zeile)
    {
        std::string t = text();
        int n = 0;
        for (size_t p = t.find(zeile); p != std::string::npos; p = t.find(zeile, p + 1))
            ++n;
        return n;
    }
    // waits until zeile stands at least n times in the output
    bool ausgabe_enthaelt(const std::string &zeile, int n = 1, int ms = 20000)
    {
        return warte([&] { return anzahl(zeile) >= n; }, ms);
    }

    // the program's exit status, 1000 + the signal when one ended it, -1
    // when it still runs after ms
    int ende_abwarten(int ms = 20000)
    {
        int status = -1;
        if (!warte([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms))
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }

private:
    const char *ordnername_;
};
