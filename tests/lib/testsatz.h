// The rendered test set in tests/daten/testsatz/: its list of pages, first
// learning (and optional back-propagation) from a page's learn file, reading
// a text page whole with "Abschnitt scannen" with nothing typed, and the
// accuracy of what was read against the truth text.
#pragma once
#include <string>
#include <vector>

struct Netz;

namespace testsatz {

// One font at one size: a training page with its learn file and a text page
// with its truth text (file names relative to the test set's directory).
struct Seite {
    std::string name;      // e.g. "dejavu-sans-12"
    std::string schrift;   // e.g. "dejavu-sans"
    int pt = 0;            // size in points (300 dpi)
    std::string lerndatei; // learn file, its first line names the training page
    std::string textseite; // page image of the text block
    std::string wahrheit;  // the text of the text page
};

// The test set's directory: $GLYFANT_QUELLE/tests/daten/testsatz, else the
// one of the source tree this was built from.
std::string verzeichnis();
// The pages listed in verz/testsatz.liste; empty when it cannot be read.
std::vector<Seite> liste(const std::string &verz);
// The pages listed in verz/listendatei (same format).
std::vector<Seite> liste(const std::string &verz, const std::string &listendatei);

// Every recognition parameter at its start value, as when the program starts.
void parameter_grundwerte();
// In verz (which becomes the current directory): reads the learn file into
// an empty learn list, runs first learning of netz and then `iterationen`
// back-propagation iterations (0: none). All output is swallowed. true when
// the learn file was read.
bool anlernen(Netz &netz, const std::string &verz, const Seite &s, int iterationen);
// Loads the page image (relative to the current directory), scans the whole
// page with "Abschnitt scannen" (netz made the window program's network) and returns the text it prints; protokoll,
// when given, receives everything the scan printed.
std::string abschnitt_lesen(Netz &netz, const std::string &bilddatei, std::string *protokoll = nullptr);

// Loads the page image and reads it whole with the page reader and netz.
std::string seitenleser_lesen(const Netz &netz, const std::string &bilddatei);

// Runs of white space (blanks, line ends) become one blank; none at the ends.
std::string leerraum_zusammenfassen(const std::string &s);
// Levenshtein distance of a and b (insert, delete, replace each cost 1).
int editierabstand(const std::string &a, const std::string &b);
// 1 - edit distance / length of the truth, both with white space runs as one
// blank; never below 0.
double genauigkeit(const std::string &gelesen, const std::string &wahr);
// The text of a file.
std::string datei_inhalt(const std::string &name);

} // namespace testsatz
