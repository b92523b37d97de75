// Test helper: a private Xvfb server on a free display number (10 and up),
// started by the constructor and stopped by the destructor. Sets DISPLAY.
#pragma once
#include "befehl.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The constructor tries up to 40 random display numbers, skipping any whose socket or lock file
// exists, forks Xvfb on the first free one and polls until xdpyinfo can reach it. The winning
// number and child pid are kept for the destructor and abbrechen. If all tries fail, nummer_ stays
// -1, laeuft() reports false and DISPLAY is left unchanged.
class XvfbServer {
public:
    explicit XvfbServer(const std::string &geometrie = "1920x1080x24")
    {
        std::random_device rd;
        for (int versuch = 0; versuch < 40 && nummer_ < 0; ++versuch) {
            // rd() % 500 lies in 0..499, so the candidates are displays 10 through 509.
            int n = 10 + static_cast<int>(rd() % 500);
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            struct stat st;
            if (stat(sock.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0)
                continue;
            pid_t pid = fork();
            if (pid == 0) {
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                std::string d = ":" + std::to_string(n);
                execlp("Xvfb", "Xvfb", d.c_str(), "-screen", "0", geometrie.c_str(),
                       "-nolisten", "tcp", "-noreset", (char *)nullptr);
                // This is reached only when execlp fails; _exit skips the stdio buffers and exit
                // handlers copied from the parent.
                _exit(127);
            }
            // This waits up to 100 times 50 ms, about 5 seconds; if the child exits early, the
            // loop stops and the next number is tried.
            for (int i = 0; i < 100; ++i) {
                int status;
                if (waitpid(pid, &status, WNOHANG) == pid)
                    break;
                if (stat(sock.c_str(), &st) == 0) {
                    // The socket can exist before the server accepts clients, so a working
                    // xdpyinfo call is what marks success.
                    if (befehl_ausfuehren({"xdpyinfo", "-display", ":" + std::to_string(n)}, true, true) == 0) {
                        nummer_ = n;
                        pid_ = pid;
                        break;
                    }
                }
                usleep(50000);
            }
            // Signal 0 only tests whether the child still exists; a timed-out child is terminated
            // and reaped.
            if (nummer_ < 0 && kill(pid, 0) == 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
        if (nummer_ >= 0)
            setenv("DISPLAY", name().c_str(), 1);
    }
    ~XvfbServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    bool laeuft() const { return nummer_ >= 0; }
    // Ends the server at once, as a crash would (SIGKILL), and waits for it.
    void abbrechen()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            // Resetting pid_ keeps the destructor from signalling the process again.
            pid_ = -1;
        }
    }
    // Before a successful start this returns ":-1".
    std::string name() const { return ":" + std::to_string(nummer_); }

private:
    int nummer_ = -1;
    pid_t pid_ = -1;
};
