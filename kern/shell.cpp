// Outside commands and their outcome reports (see shell.h).
#include "shell.h"
#include "parameter.h"
#include "pfad.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

void fehlermeldung(int code)
{
    if (code == -1)
        code = errno;
    switch (code) {
    case ENOMEM: std::puts("ENOMEM - nicht genug Kernelspeicher"); break;
    case EACCES: std::puts("EACCES - kein Schreibrecht"); break;
    case EEXIST: std::puts("EEXIST - Datei schon vorhanden."); break;
    case EROFS: std::puts("EROFS - nur lesbar"); break;
    default: std::printf("Fehlercode %d: siehe \"more /usr/include/asm*/errno*.h\"\n", code);
    }
}

// Exit code of a wait status: the child's status, 128 + signal when killed.
static int exitcode(int status)
{
    if (status == -1)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return status;
}

int system1(const char *kommando, int nummer)
{
    if (test > 1)
        std::printf("system%d> %s\n", nummer, kommando);
    std::fflush(stdout);
    int status = std::system(kommando);
    int fehler = errno;
    int code = exitcode(status);
    if (code == 127) {
        std::printf("Fehler %d in system(): fehlendes /bin/sh\n", 127);
    } else if (code < 0) {
        std::printf("Fehler %d in system(%s)\n", code, kommando);
        fehlermeldung(fehler);
    } else if (code > 0 && test > 1) {
        std::printf("Rueckgabewert von system() = %d\n", code);
    }
    return code;
}

// A name as one shell word that the interpreter takes literally.
static std::string shellwort(const char *s)
{
    std::string w = "'";
    for (; *s; ++s) {
        if (*s == '\'')
            w += "'\\''";
        else
            w += *s;
    }
    return w + "'";
}

int system2(const char *format, const char *name1, const char *name2)
{
    std::string a = shellwort(pwd.vollpfad(name1));
    std::string b = shellwort(pwd.vollpfad(name2));
    // fill the two %s of format by hand: a user-supplied format never reaches printf
    std::string kommando;
    const std::string *args[2] = {&a, &b};
    int n = 0;
    for (const char *p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && n < 2) {
            kommando += *args[n++];
            ++p;
        } else {
            kommando += *p;
        }
    }
    if (kommando.size() > 599) {
        std::printf("Fehler: Kommando zu lang (%zu Zeichen)\n", kommando.size());
        return -1;
    }
    return system1(kommando.c_str(), 2);
}

int convert_starten(const char *quelle, const char *ziel)
{
    // "./" keeps a relative name from reading as an option ("-x.png") or a
    // coder prefix ("ppm:x", "@liste"); the target's coder is named outright.
    std::string q = quelle[0] == '/' ? std::string(quelle) : "./" + std::string(quelle);
    std::string z = std::string("ppm:") + ziel;
    std::vector<char *> argv = {const_cast<char *>("convert"), q.data(), z.data(), nullptr};
    if (test > 1)
        std::printf("system2> convert %s %s\n", shellwort(q.c_str()).c_str(), shellwort(z.c_str()).c_str());
    std::fflush(stdout);

    pid_t pid;
    int r = posix_spawnp(&pid, "convert", nullptr, nullptr, argv.data(), environ);
    if (r != 0) {
        if (r == ENOENT) {
            std::printf("Fehler %d: \"convert\" nicht gefunden\n", 127);
            return 127;
        }
        std::printf("Fehler %d in system(convert)\n", -1);
        fehlermeldung(r);
        return -1;
    }
    int status;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::printf("Fehler %d in system(convert)\n", -1);
            fehlermeldung(-1);
            return -1;
        }
    }
    int code = exitcode(status);
    if (code == 127)
        std::printf("Fehler %d: \"convert\" nicht gefunden\n", 127);
    else if (code > 0 && test > 1)
        std::printf("Rueckgabewert von system() = %d\n", code);
    return code;
}
