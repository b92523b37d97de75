// Runs a program of the tests by argument vector (no command interpreter):
// file names reach it as they are. Returns its exit code, -1 when it could
// not be started or did not end normally.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

inline int befehl_ausfuehren(const std::vector<std::string> &argv, bool fehler_verwerfen = false)
{
    std::vector<char *> zeiger;
    for (const std::string &a : argv)
        zeiger.push_back(const_cast<char *>(a.c_str()));
    zeiger.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    if (fehler_verwerfen)
        posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int fehler = posix_spawnp(&pid, zeiger[0], &aktionen, nullptr, zeiger.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0)
        return -1;
    int status;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
