// Aktuellerpfad: the application's current directory and the full names
// built from it (owned here, valid for the object's lifetime); global `pwd`.
#pragma once
#include <cstdio>
#include <set>
#include <string>

class Aktuellerpfad {
public:
    Aktuellerpfad() = default;
    Aktuellerpfad(const Aktuellerpfad &) = delete;
    Aktuellerpfad &operator=(const Aktuellerpfad &) = delete;

    // Sets the current directory: an absolute name as it is, a relative one
    // below the current directory (or $PWD, or the working directory, when
    // none is set); then cut back at '/' until it names an existing
    // directory (at the latest "/" or one character).
    void cd(const char *name);
    // Opens name, a relative name below the current directory when one is set.
    std::FILE *fopen2(const char *name, const char *modus);
    // The full name: name itself when null, absolute or no directory is set;
    // else "directory/name", the same pointer for an equal name.
    const char *vollpfad(const char *name);

    // The current directory, or nullptr when none is set.
    const char *pfad() const { return gesetzt_ ? pfad_.c_str() : nullptr; }
    int anzahl() const { return static_cast<int>(liste_.size()); }

private:
    std::string pfad_;
    bool gesetzt_ = false;
    std::set<std::string> liste_; // full names handed out (node-based: pointers stay valid)
};

extern Aktuellerpfad pwd;
