// Finding the default network file when none is named: the places in their
// order, the first readable one, and the list of places looked in for the
// message when none holds it. Reads only the file system and $GLYFANT_DATEN.
#pragma once

#include <string>
#include <vector>

struct Netzsuche {
    std::string gefunden;           // path of the first readable file, "" none
    std::vector<std::string> orte;  // every path looked at, in order
};

// name in the current directory, then in $GLYFANT_DATEN when set (then the
// only data directory), else, for a program run from its build folder
// bauordner, in quellordner (the source tree's samples), else beside the
// program (PREFIX/bin -> PREFIX/share/glyfant/beispiele) and in
// datenverzeichnis (the installed one).
Netzsuche netz_suchen(const std::string &name, const std::string &datenverzeichnis,
                      const std::string &bauordner = "", const std::string &quellordner = "");

// Whether the running program lies in the folder bauordner (its build
// folder: it is run uninstalled); false for an empty name.
bool im_bauordner(const std::string &bauordner);

// "a, b, c": the places for a message.
std::string orte_text(const Netzsuche &suche);

// The folder of the running program, "" when it cannot be told.
std::string programmverzeichnis();
