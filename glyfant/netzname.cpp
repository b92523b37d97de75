// The window program's collection and the names of networks (see netzname.h).
#include "netzname.h"

#include <filesystem>
#include <system_error>

namespace {
Schriftsammlung sammlung; // set once by main
}

void programmsammlung_setzen(Schriftsammlung s)
{
    sammlung = std::move(s);
}

const Schriftsammlung &programmsammlung()
{
    return sammlung;
}

int schrift_der_datei(const Schriftsammlung &s, const std::string &datei)
{
    for (std::size_t i = 0; i < s.schriften.size(); ++i) {
        std::error_code fehler; // a file that is gone is no entry's
        if (std::filesystem::equivalent(datei, s.schriften[i].pfad, fehler))
            return static_cast<int>(i);
    }
    return -1;
}

std::string netzname(const Schriftsammlung &s, const std::string &datei)
{
    const int i = schrift_der_datei(s, datei);
    return i >= 0 ? s.schriften[i].name : datei.substr(datei.rfind('/') + 1);
}

std::string schrift_startname(const Schriftsammlung &s, const std::string &netzdatei)
{
    if (s.ordner.empty())
        return {};
    const int i = schrift_der_datei(s, netzdatei);
    return s.ordner + "/" + (i >= 0 ? s.schriften[i].datei : "");
}
