// The typeface collection's folder and list file (see schriftsammlung.h).
#include "schriftsammlung.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "netzsuche.h"

namespace {

// Caps both the file field and the face name: sammlung_lesen rejects a line where either is longer
// than 200 characters.
constexpr std::size_t NAME_MAX_LAENGE = 200;

bool liste_lesbar(const std::string &ordner)
{
    return access((ordner + "/schriften.liste").c_str(), R_OK) == 0;
}

std::string klein(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

Schriftsammlung sammlung_suchen(const std::string &bauordner, const std::string &quellordner,
                                const std::string &datenverzeichnis)
{
    Schriftsammlung s;
    // Every folder tried is recorded in s.orte, and the first one with a readable list is kept.
    // The result tells whether a folder has been found so far, which ends the chain of tries
    // below.
    auto versuch = [&s](const std::string &ordner) {
        s.orte.push_back(ordner);
        if (s.ordner.empty() && liste_lesbar(ordner))
            s.ordner = ordner;
        return !s.ordner.empty();
    };
    // With the variable set, a folder without a readable list still ends the search, and s.ordner
    // stays empty.
    if (const char *eigen = std::getenv("GLYFANT_SCHRIFTEN")) {
        versuch(eigen); // named by the user: the only place
        return s;
    }
    const std::string bin = programmverzeichnis();
    if (im_bauordner(bauordner) && versuch(quellordner))
        return s;
    if (!bin.empty() && versuch(bin + "/../share/glyfant/beispiele/schriften"))
        return s;
    versuch(datenverzeichnis + "/schriften");
    return s;
}

bool sammlung_lesen(Schriftsammlung &s, std::string &grund)
{
    const std::string liste = s.ordner + "/schriften.liste";
    std::ifstream ein(liste);
    if (!ein) {
        grund = "\"" + liste + "\" nicht lesbar";
        return false;
    }
    std::vector<Schrift> schriften;
    std::string zeile;
    // nr counts every line, blank and ';' lines included, so the reported line number matches the
    // file.
    for (int nr = 1; std::getline(ein, zeile); ++nr) {
        if (zeile.empty() || zeile[0] == ';' || zeile.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream z(zeile);
        Schrift f;
        // Example: "lib.dat.gz 8-14 Liberation Serif Italic" gives datei "lib.dat.gz" and groessen
        // "8-14". The name is the rest of the line, with leading blanks skipped by std::ws and
        // trailing blanks, tabs and '\r' cut below.
        z >> f.datei >> f.groessen >> std::ws;
        std::getline(z, f.name);
        while (!f.name.empty() && (f.name.back() == ' ' || f.name.back() == '\r' || f.name.back() == '\t'))
            f.name.pop_back();
        const std::string wo = "\"" + liste + "\" Zeile " + std::to_string(nr) + ": ";
        // Faces are collected in a local vector, so on any failure s.schriften keeps its earlier
        // contents.
        if (f.datei.empty() || f.groessen.empty() || f.name.empty()) {
            grund = wo + "DATEI GROESSEN SCHRIFT erwartet";
            return false;
        }
        if (f.datei.find('/') != std::string::npos || f.datei.size() > NAME_MAX_LAENGE ||
            f.name.size() > NAME_MAX_LAENGE) {
            grund = wo + "Dateiname mit '/' oder Name zu lang";
            return false;
        }
        f.pfad = s.ordner + "/" + f.datei;
        schriften.push_back(f);
    }
    // bad() separates a read error from the normal end of the file, which sets only eof and fail.
    if (ein.bad()) {
        grund = "Fehler beim Lesen von \"" + liste + "\"";
        return false;
    }
    s.schriften = std::move(schriften);
    return true;
}

int schrift_finden(const Schriftsammlung &s, const std::string &name)
{
    const std::string gesucht = klein(name);
    for (std::size_t i = 0; i < s.schriften.size(); ++i) {
        const Schrift &f = s.schriften[i];
        std::string ohne = f.datei;
        // The suffix is stripped only from names longer than seven characters.
        if (ohne.size() > 7 && ohne.compare(ohne.size() - 7, 7, ".dat.gz") == 0)
            ohne.resize(ohne.size() - 7);
        // Whole strings are compared in lower case, and the first matching entry in list order
        // wins.
        if (gesucht == klein(f.name) || gesucht == klein(f.datei) || gesucht == klein(ohne))
            return static_cast<int>(i);
    }
    return -1;
}
