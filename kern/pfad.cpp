// Current directory and full names (see pfad.h).
#include "pfad.h"
#include "dateiname.h"
#include "meldung.h"
#include "parameter.h"
#include <cstdlib>
#include <unistd.h>

Aktuellerpfad pwd;

// name must be non-null, since its first character is read directly.
void Aktuellerpfad::cd(const char *name)
{
    std::string p;
    if (name[0] == '/') {
        p = name;
    } else {
        std::string basis;
        if (gesetzt_) {
            basis = pfad_;
        } else if (const char *e = std::getenv("PWD"); e && *e) {
            basis = e;
        } else {
            char puffer[4096];
            // If getcwd fails the base stays empty, and a relative name becomes "/name".
            if (getcwd(puffer, sizeof puffer))
                basis = puffer;
        }
        p = basis + "/" + name;
    }
    // Example: for "/home/a/fehlt/x", "/x" and then "/fehlt" are cut until "/home/a" exists. A
    // slash at index 0 or 1 leaves just the first character.
    while (!istordner(p.c_str()) && p.size() >= 2) {
        std::size_t s = p.rfind('/');
        if (s != std::string::npos && s >= 2)
            p.resize(s);
        else
            p.resize(1);
    }
    pfad_ = p;
    gesetzt_ = true;
}

std::FILE *Aktuellerpfad::fopen2(const char *name, const char *modus)
{
    return std::fopen(vollpfad(name), modus);
}

const char *Aktuellerpfad::vollpfad(const char *name)
{
    if (!name || name[0] == '/' || !gesetzt_)
        return name;
    std::string voll = pfad_;
    if (voll.empty() || voll.back() != '/')
        voll += '/';
    voll += name;
    // The set holds one copy per full name, so an equal name returns the same pointer; entries are
    // never removed.
    auto [it, neu] = liste_.insert(std::move(voll));
    // Fires once, when the thousandth distinct name is added and test is positive.
    if (neu && liste_.size() == 1000 && test > 0)
        melden(Stufe::spur, "Aktuellerpfad::vollpfad() liste fuer Speichrrueckgabe voll.\n");
    return it->c_str();
}
