// The search for the default network (see netzsuche.h).
#include "netzsuche.h"

#include <cstdlib>
#include <unistd.h>

namespace {

bool lesbar(const std::string &name) { return access(name.c_str(), R_OK) == 0; }

} // namespace

std::string programmverzeichnis()
{
    char puffer[4096];
    ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
    if (n <= 0)
        return {};
    puffer[n] = 0;
    std::string pfad = puffer;
    size_t strich = pfad.rfind('/');
    return strich == std::string::npos ? std::string() : pfad.substr(0, strich);
}

Netzsuche netz_suchen(const std::string &name, const std::string &datenverzeichnis)
{
    Netzsuche s;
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
        return s;
    }
    const std::string bin = programmverzeichnis();
    if (!bin.empty() && versuch(bin + "/../share/glyfant/beispiele/" + name))
        return s;
    versuch(datenverzeichnis + "/" + name);
    return s;
}

std::string orte_text(const Netzsuche &suche)
{
    std::string text;
    for (const std::string &ort : suche.orte)
        text += (text.empty() ? "" : ", ") + ort;
    return text;
}
