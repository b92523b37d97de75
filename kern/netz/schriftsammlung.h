// The typeface collection: where its folder lies (schriften.liste with one
// network per face), reading its list file, and finding a face by name.
// Reads only the file system and $GLYFANT_SCHRIFTEN; loads no network.
#pragma once

#include <string>
#include <vector>

// One line of schriften.liste: "DATEI GROESSEN SCHRIFT".
struct Schrift {
    std::string datei;    // file name in the folder
    std::string groessen; // "8-14"
    std::string name;     // the face, e.g. "Liberation Serif Italic"
    std::string pfad;     // folder + "/" + datei
};

struct Schriftsammlung {
    std::string ordner;            // "" none found
    std::vector<Schrift> schriften;
    std::vector<std::string> orte; // folders looked at, in order
};

// The folder: $GLYFANT_SCHRIFTEN when set (then the only place); else, for
// a program run from its build folder bauordner, quellordner (the source
// tree's collection); else beside the program (PREFIX/bin ->
// PREFIX/share/glyfant/beispiele/schriften) and in datenverzeichnis
// + "/schriften". The first holding a readable schriften.liste.
Schriftsammlung sammlung_suchen(const std::string &bauordner, const std::string &quellordner,
                                const std::string &datenverzeichnis);

// Reads ordner + "/schriften.liste" into s.schriften. false with the reason
// (file and line) in grund when it cannot be read or a line is broken (no
// three fields, a file name with '/', a name longer than 200 characters).
bool sammlung_lesen(Schriftsammlung &s, std::string &grund);

// The face named name: its name in the list (case-insensitive, blanks as
// they are), its file name, or the file name without ".dat.gz"; -1 none.
int schrift_finden(const Schriftsammlung &s, const std::string &name);
