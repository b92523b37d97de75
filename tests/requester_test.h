// Helpers of the requester tests under Xvfb: xdotool calls, waiting for a
// dialog window that has the keyboard, the window manager's close request, and
// a guard that closes a dialog left open so that no test hangs.
#pragma once
#include "befehl.h"
#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace requester_test {

inline std::string ausgabe(const std::string &befehl)
{
    std::string text;
    FILE *p = popen(befehl.c_str(), "r");
    if (!p)
        return text;
    char puffer[256];
    while (std::fgets(puffer, sizeof puffer, p))
        text += puffer;
    pclose(p);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

inline void xdo(const std::string &argumente)
{
    xdotool(argumente);
}

// Waits (at most ~10 s) until a visible window with this title exists and has
// the keyboard; returns its id, or "" on time-out.
inline std::string warte_auf_fenster(const std::string &titel)
{
    for (int i = 0; i < 200; ++i) {
        std::string id = ausgabe("xdotool search --onlyvisible --name '^" + titel + "$' 2>/dev/null | head -1");
        if (!id.empty() && ausgabe("xdotool getwindowfocus 2>/dev/null") == id)
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

// the window manager's close request, as a window manager would send it
inline void schliessen_anfordern(const std::string &id)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = std::stoul(id);
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, std::stoul(id), False, NoEventMask, &ev);
    XCloseDisplay(d);
}

// After the actions: a dialog still open after ~5 s fails the test and is
// closed, so that nothing hangs.
inline void nicht_haengen_lassen(const std::string &titel, const std::string &id)
{
    auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < ende) {
        if (ausgabe("xdotool search --onlyvisible --name '^" + titel + "$' 2>/dev/null | head -1") != id)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "Dialog nach den Aktionen noch offen";
    schliessen_anfordern(id);
}

} // namespace requester_test
