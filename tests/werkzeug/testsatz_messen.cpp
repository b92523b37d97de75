// Measures how well "Abschnitt scannen" reads the test set: for every page of
// tests/daten/testsatz (or the names given), first learning from its learn
// file, then the text page read whole with nothing typed; again after
// back-propagation iterations. Prints one row per page and the mean.
//   testsatz_messen [-i ITERATIONEN] [-g] [-v] [-p] [-V] [-d VERZEICHNIS] [NAME...]
// -i 0 measures first learning only (default 20 iterations); -g reads with
// the parameters' start values, as a network loaded alone would; -v prints what
// was read beside the truth; -p also everything the scans printed; -V that
// with the verbose traces of the first-learning scan.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "programm.h"
#include "testsatz.h"

int main(int argc, char **argv)
{
    int iterationen = 20;
    bool ausfuehrlich = false, protokolle = false, spuren = false, grundwerte = false;
    std::string verz = testsatz::verzeichnis();
    std::vector<std::string> namen;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-i") && i + 1 < argc)
            iterationen = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "-d") && i + 1 < argc)
            verz = argv[++i];
        else if (!std::strcmp(argv[i], "-v"))
            ausfuehrlich = true;
        else if (!std::strcmp(argv[i], "-p"))
            ausfuehrlich = protokolle = true;
        else if (!std::strcmp(argv[i], "-g"))
            grundwerte = true;
        else if (!std::strcmp(argv[i], "-V"))
            ausfuehrlich = protokolle = spuren = true;
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "Aufruf: %s [-i ITERATIONEN] [-g] [-v] [-p] [-V] [-d VERZEICHNIS] [NAME...]\n", argv[0]);
            return 2;
        } else
            namen.push_back(argv[i]);
    }
    const std::vector<testsatz::Seite> seiten = testsatz::liste(verz);
    if (seiten.empty()) {
        std::fprintf(stderr, "keine Seiten in %s/testsatz.liste\n", verz.c_str());
        return 1;
    }
    std::printf("%-22s %10s", "Seite", "erstes");
    if (iterationen > 0)
        std::printf(" %10s", "trainiert");
    std::printf("\n");
    double summe1 = 0.0, summe2 = 0.0;
    int anzahl = 0;
    for (const auto &s : seiten) {
        if (!namen.empty()) {
            bool gewaehlt = false;
            for (const auto &n : namen)
                gewaehlt = gewaehlt || s.name == n || s.schrift == n;
            if (!gewaehlt)
                continue;
        }
        const std::string wahr = testsatz::datei_inhalt(verz + "/" + s.wahrheit);
        testsatz::parameter_grundwerte();
        if (!testsatz::anlernen(verz, s, 0)) {
            std::printf("%-22s Lerndatei %s nicht gelesen\n", s.name.c_str(), s.lerndatei.c_str());
            continue;
        }
        if (grundwerte)
            testsatz::parameter_grundwerte();
        std::string protokoll;
        if (spuren)
            argflag['V'] = 1;
        const std::string text1 = testsatz::abschnitt_lesen(s.textseite, &protokoll);
        if (protokolle)
            std::printf("%s", protokoll.c_str());
        const double a1 = testsatz::genauigkeit(text1, wahr);
        summe1 += a1;
        std::printf("%-22s %9.1f%%", s.name.c_str(), 100.0 * a1);
        std::string text2;
        if (iterationen > 0) {
            testsatz::parameter_grundwerte();
            testsatz::anlernen(verz, s, iterationen);
            if (grundwerte)
                testsatz::parameter_grundwerte();
            text2 = testsatz::abschnitt_lesen(s.textseite);
            const double a2 = testsatz::genauigkeit(text2, wahr);
            summe2 += a2;
            std::printf(" %9.1f%%", 100.0 * a2);
        }
        std::printf("\n");
        if (ausfuehrlich) {
            std::printf("  wahr:     %s\n  erstes:   %s\n", testsatz::leerraum_zusammenfassen(wahr).c_str(),
                        testsatz::leerraum_zusammenfassen(text1).c_str());
            if (iterationen > 0)
                std::printf("  trainiert: %s\n", testsatz::leerraum_zusammenfassen(text2).c_str());
        }
        std::fflush(stdout);
        ++anzahl;
    }
    if (anzahl > 0) {
        std::printf("%-22s %9.1f%%", "Mittel", 100.0 * summe1 / anzahl);
        if (iterationen > 0)
            std::printf(" %9.1f%%", 100.0 * summe2 / anzahl);
        std::printf("\n");
    }
    return 0;
}
