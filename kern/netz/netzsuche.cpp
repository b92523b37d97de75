// The search for the default network (see netzsuche.h).
#include "netzsuche.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// Tests only the read permission, for the real user and group ids; the file is not opened, so a
// later open can still fail.
bool lesbar(const std::string &name) { return access(name.c_str(), R_OK) == 0; }

// The real path of a folder ("" when it does not exist), to compare two.
std::string echt(const std::string &ordner)
{
    // With a null buffer realpath allocates the result itself, which is why it is released with
    // std::free.
    char *p = realpath(ordner.c_str(), nullptr);
    if (!p)
        return {};
    std::string s = p;
    std::free(p);
    return s;
}

} // namespace

std::string programmverzeichnis()
{
    char puffer[4096];
    // readlink writes no terminating zero, so one byte is kept back for the one set at puffer[n].
    ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
    if (n <= 0)
        return {};
    puffer[n] = 0;
    std::string pfad = puffer;
    size_t strich = pfad.rfind('/');
    return strich == std::string::npos ? std::string() : pfad.substr(0, strich);
}

bool im_bauordner(const std::string &bauordner)
{
    const std::string bin = programmverzeichnis();
    // Comparing resolved paths lets a link or relative name still match; a missing folder resolves
    // to "" and never counts.
    return !bin.empty() && !bauordner.empty() && !echt(bin).empty() && echt(bin) == echt(bauordner);
}

Netzsuche netz_suchen(const std::string &name, const std::string &datenverzeichnis, const std::string &bauordner,
                      const std::string &quellordner)
{
    Netzsuche s;
    // Records every path tried, for the message, and keeps only the first readable one.
    auto versuch = [&s](const std::string &pfad) {
        s.orte.push_back(pfad);
        if (s.gefunden.empty() && lesbar(pfad))
            s.gefunden = pfad;
        return !s.gefunden.empty();
    };
    if (versuch(name))
        return s;
    if (const char *daten = std::getenv("GLYFANT_DATEN")) {
        // named by the user: the only data directory
        versuch(std::string(daten) + "/" + name);
        // Returned found or not, so no later place is tried.
        return s;
    }
    if (!quellordner.empty() && im_bauordner(bauordner) && versuch(quellordner + "/" + name))
        return s;
    const std::string bin = programmverzeichnis();
    // Example: a program in /usr/local/bin looks in /usr/local/bin/../share/glyfant/beispiele.
    if (!bin.empty() && versuch(bin + "/../share/glyfant/beispiele/" + name))
        return s;
    versuch(datenverzeichnis + "/" + name);
    return s;
}

std::string orte_text(const Netzsuche &suche)
{
    std::string text;
    // An empty list gives ""; the separator only goes between entries.
    for (const std::string &ort : suche.orte)
        text += (text.empty() ? "" : ", ") + ort;
    return text;
}
