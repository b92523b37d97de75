// Runs a program of the tests by argument vector (no command interpreter):
// file names reach it as they are. Returns its exit code, -1 when it could
// not be started or did not end normally.
#pragma once
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

// Starts argv's program with the file actions a (then destroyed) and waits.
inline int befehl_mit(const std::vector<std::string> &argv, posix_spawn_file_actions_t &a)
{
    std::vector<char *> zeiger;
    for (const std::string &w : argv)
        zeiger.push_back(const_cast<char *>(w.c_str()));
    zeiger.push_back(nullptr);
    pid_t pid;
    int fehler = posix_spawnp(&pid, zeiger[0], &a, nullptr, zeiger.data(), environ);
    posix_spawn_file_actions_destroy(&a);
    if (fehler != 0)
        return -1;
    int status;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline int befehl_ausfuehren(const std::vector<std::string> &argv, bool fehler_verwerfen = false,
                             bool ausgabe_verwerfen = false)
{
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    if (fehler_verwerfen)
        posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    if (ausgabe_verwerfen)
        posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    return befehl_mit(argv, aktionen);
}

// How a program ended and what it printed.
struct Ausgang {
    int status = -1;
    std::string aus, fehler; // standard output and standard error
};

// Runs argv's program in the folder ordner with its standard output and
// error caught (through two files in ordner, removed afterwards).
inline Ausgang befehl_im_ordner(const std::vector<std::string> &argv, const std::filesystem::path &ordner)
{
    const std::filesystem::path aus = ordner / "aus.log", fehler = ordner / "fehler.log";
    posix_spawn_file_actions_t a;
    posix_spawn_file_actions_init(&a);
    posix_spawn_file_actions_addchdir_np(&a, ordner.c_str());
    posix_spawn_file_actions_addopen(&a, 1, aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&a, 2, fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Ausgang l;
    l.status = befehl_mit(argv, a);
    auto lesen = [](const std::filesystem::path &datei) {
        std::ifstream ein(datei, std::ios::binary);
        std::stringstream s;
        s << ein.rdbuf();
        return s.str();
    };
    l.aus = lesen(aus);
    l.fehler = lesen(fehler);
    std::filesystem::remove(aus);
    std::filesystem::remove(fehler);
    return l;
}

// The blank-separated words of text (options, key names, numbers: never a
// file name, which may hold blanks).
inline std::vector<std::string> woerter(const std::string &text)
{
    std::vector<std::string> w;
    std::istringstream ein(text);
    for (std::string wort; ein >> wort;)
        w.push_back(wort);
    return w;
}

// argv's program with standard output and error written to the file log.
inline int befehl_protokolliert(const std::vector<std::string> &argv, const std::string &log)
{
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&aktionen, 1, 2);
    return befehl_mit(argv, aktionen);
}

// xdotool with the words of befehl as its arguments, its output dropped;
// its exit code.
inline int xdotool(const std::string &befehl)
{
    std::vector<std::string> argv{"xdotool"};
    for (std::string &w : woerter(befehl))
        argv.push_back(std::move(w));
    return befehl_ausfuehren(argv, true, true);
}

// Removes a test's folder with everything in it (nothing when it is gone).
inline void ordner_entfernen(const std::string &pfad)
{
    std::error_code fehler;
    std::filesystem::remove_all(pfad, fehler);
}
