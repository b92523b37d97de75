// Outside commands and their outcome reports (see shell.h).
#include "shell.h"
#include "meldung.h"
#include "parameter.h"
#include "pfad.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

void fehlermeldung(int code)
{
    if (code == -1)
        code = errno;
    switch (code) {
    case ENOMEM: melden(Stufe::fehler, "ENOMEM - nicht genug Kernelspeicher\n"); break;
    case EACCES: melden(Stufe::fehler, "EACCES - kein Schreibrecht\n"); break;
    case EEXIST: melden(Stufe::fehler, "EEXIST - Datei schon vorhanden.\n"); break;
    case EROFS: melden(Stufe::fehler, "EROFS - nur lesbar\n"); break;
    default: melden(Stufe::fehler, "Fehlercode %d: siehe \"more /usr/include/asm*/errno*.h\"\n", code);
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

// Words of a command line, split at blanks; no quoting, no interpreter.
static std::vector<std::string> woerter(const std::string &zeile)
{
    std::vector<std::string> w;
    std::string wort;
    for (char c : zeile) {
        if (c == ' ' || c == '\t') {
            if (!wort.empty())
                w.push_back(wort);
            wort.clear();
        } else {
            wort += c;
        }
    }
    if (!wort.empty())
        w.push_back(wort);
    return w;
}

// Starts argv[0] (looked up in PATH) with the argument vector as it stands,
// no command interpreter in between, and waits for it. Wait status, or -1
// with errno set; 127 << 8 when the program cannot be started.
static int starten_und_warten(const std::vector<std::string> &argv)
{
    if (argv.empty())
        return 0;
    std::vector<char *> zeiger;
    for (const std::string &a : argv)
        zeiger.push_back(const_cast<char *>(a.c_str()));
    zeiger.push_back(nullptr);
    pid_t pid;
    int fehler = posix_spawnp(&pid, zeiger[0], nullptr, nullptr, zeiger.data(), environ);
    if (fehler != 0)
        return 127 << 8;
    int status;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

static int ausfuehren(const std::vector<std::string> &argv, const char *kommando, int nummer)
{
    if (test > 1)
        melden(Stufe::spur, "system%d> %s\n", nummer, kommando);
    std::fflush(stdout);
    int status = starten_und_warten(argv);
    int fehler = errno;
    int code = exitcode(status);
    if (code == 127) {
        melden(Stufe::fehler, "Fehler %d in system(): Programm nicht gefunden\n", 127);
    } else if (code < 0) {
        melden(Stufe::fehler, "Fehler %d in system(%s)\n", code, kommando);
        fehlermeldung(fehler);
    } else if (code > 0 && test > 1) {
        melden(Stufe::spur, "Rueckgabewert von system() = %d\n", code);
    }
    return code;
}

int system1(const char *kommando, int nummer)
{
    return ausfuehren(woerter(kommando), kommando, nummer);
}

int system2(const char *format, const char *name1, const char *name2)
{
    // each %s of format becomes a whole name inside its word; the names are
    // handed over as arguments and never split or interpreted
    const std::string namen[2] = {pwd.vollpfad(name1), pwd.vollpfad(name2)};
    std::vector<std::string> argv;
    std::string anzeige;
    int n = 0;
    for (const std::string &wort : woerter(format)) {
        std::string a;
        for (std::size_t i = 0; i < wort.size(); ++i) {
            if (wort[i] == '%' && i + 1 < wort.size() && wort[i + 1] == 's' && n < 2) {
                a += namen[n++];
                ++i;
            } else {
                a += wort[i];
            }
        }
        anzeige += (anzeige.empty() ? "" : " ") + a;
        argv.push_back(a);
    }
    return ausfuehren(argv, anzeige.c_str(), 2);
}

bool convert_starten(int eingabe, Konverter &k)
{
    k = Konverter{};
    // "-" twice: the page comes on standard input (already opened by the
    // caller, so its name is never read as a pattern, a crop or a coder)
    // and the PPM goes to a pipe (no temporary file, and a converter whose
    // reader is gone ends on the broken pipe)
    std::vector<char *> argv = {const_cast<char *>("convert"), const_cast<char *>("-"),
                                const_cast<char *>("ppm:-"), nullptr};
    if (test > 1)
        melden(Stufe::spur, "system2> convert - ppm:-\n");
    std::fflush(stdout);

    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0) {
        melden(Stufe::fehler, "Fehler %d in system(convert)\n", -1);
        fehlermeldung(-1);
        return false;
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, eingabe, 0);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    pid_t pid;
    int r = posix_spawnp(&pid, "convert", &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    if (r != 0) {
        close(rohr[0]);
        if (r == ENOENT) {
            melden(Stufe::fehler, "Fehler %d: \"convert\" nicht gefunden\n", 127);
            k.status = 127;
            return false;
        }
        melden(Stufe::fehler, "Fehler %d in system(convert)\n", -1);
        fehlermeldung(r);
        k.status = -1;
        return false;
    }
    k.pid = pid;
    k.aus = fdopen(rohr[0], "rb");
    if (!k.aus) {
        close(rohr[0]);
        convert_beenden(k);
        return false;
    }
    return true;
}

int convert_beenden(Konverter &k)
{
    if (k.aus) {
        std::fclose(k.aus); // a converter still writing ends on the broken pipe
        k.aus = nullptr;
    }
    if (k.pid <= 0)
        return k.status;
    int status;
    while (waitpid(k.pid, &status, 0) < 0) {
        if (errno != EINTR) {
            melden(Stufe::fehler, "Fehler %d in system(convert)\n", -1);
            fehlermeldung(-1);
            k.pid = 0;
            return k.status = -1;
        }
    }
    k.pid = 0;
    int code = exitcode(status);
    if (code == 127)
        melden(Stufe::fehler, "Fehler %d: \"convert\" nicht gefunden\n", 127);
    else if (code > 0 && test > 1)
        melden(Stufe::spur, "Rueckgabewert von system() = %d\n", code);
    return k.status = code;
}
