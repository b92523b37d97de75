// Measures how well "Abschnitt scannen" reads the test set: for every page of
// tests/daten/testsatz (or the names given), first learning from its learn
// file, then the text page read whole with nothing typed; again after
// back-propagation iterations. Prints one row per page and the mean.
//   testsatz_messen [-s] [-i ITERATIONEN] [-g] [-v] [-p] [-V] [-d VERZEICHNIS] [-l LISTE] [-t TEXTE] [NAME...]
// -i 0 measures first learning only (default 20 iterations); -g reads with
// the parameters' start values, as a network loaded alone would; -v prints what
// was read beside the truth; -p also everything the scans printed; -V that
// with the verbose traces of the first-learning scan; -s reads with the page
// reader instead of "Abschnitt scannen" and adds its reading time and
// characters per second; -l names another list of the directory
// (varianten.liste: the 10 pt pages with noise and turned,
// scripts/testsatz_varianten.sh); -t takes what another program read from
// TEXTE/NAME.txt and only measures it (scripts/testsatz_peers.sh).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "netz.h"
#include "programm.h"
#include "testsatz.h"

int main(int argc, char **argv)
{
    int iterationen = 20;
    bool ausfuehrlich = false, seitenleser = false, protokolle = false, spuren = false, grundwerte = false;
    std::string verz = testsatz::verzeichnis();
    std::string listendatei = "testsatz.liste", texte;
    std::vector<std::string> namen;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-i") && i + 1 < argc)
            iterationen = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "-d") && i + 1 < argc)
            verz = argv[++i];
        else if (!std::strcmp(argv[i], "-l") && i + 1 < argc)
            listendatei = argv[++i];
        else if (!std::strcmp(argv[i], "-t") && i + 1 < argc)
            texte = argv[++i];
        else if (!std::strcmp(argv[i], "-s"))
            seitenleser = true;
        else if (!std::strcmp(argv[i], "-v"))
            ausfuehrlich = true;
        else if (!std::strcmp(argv[i], "-p"))
            ausfuehrlich = protokolle = true;
        else if (!std::strcmp(argv[i], "-g"))
            grundwerte = true;
        else if (!std::strcmp(argv[i], "-V"))
            ausfuehrlich = protokolle = spuren = true;
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "Aufruf: %s [-s] [-i ITERATIONEN] [-g] [-v] [-p] [-V] [-d VERZEICHNIS] [-l LISTE] [-t TEXTE] [NAME...]\n", argv[0]);
            return 2;
        } else
            namen.push_back(argv[i]);
    }
    const std::vector<testsatz::Seite> seiten = testsatz::liste(verz, listendatei);
    if (seiten.empty()) {
        std::fprintf(stderr, "keine Seiten in %s/%s\n", verz.c_str(), listendatei.c_str());
        return 1;
    }
    std::printf("%-22s %10s", "Seite", texte.empty() ? "erstes" : "gelesen");
    if (iterationen > 0 && texte.empty())
        std::printf(" %10s", "trainiert");
    if (seitenleser)
        std::printf(" %8s %9s", "ms", "Zeichen/s");
    std::printf("\n");
    Netz netz;
    auto lesen = [&](const std::string &datei, std::string *protokoll) {
        return seitenleser ? testsatz::seitenleser_lesen(netz, datei) : testsatz::abschnitt_lesen(netz, datei, protokoll);
    };
    double summe1 = 0.0, summe2 = 0.0, kleinste = 2.0, zeit = 0.0;
    long zeichen = 0;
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
        if (!texte.empty()) {
            const double a = testsatz::genauigkeit(testsatz::datei_inhalt(texte + "/" + s.name + ".txt"), wahr);
            summe1 += a;
            kleinste = a < kleinste ? a : kleinste;
            ++anzahl;
            std::printf("%-22s %9.1f%%\n", s.name.c_str(), 100.0 * a);
            continue;
        }
        testsatz::parameter_grundwerte();
        if (!testsatz::anlernen(netz, verz, s, 0)) {
            std::printf("%-22s Lerndatei %s nicht gelesen\n", s.name.c_str(), s.lerndatei.c_str());
            continue;
        }
        if (grundwerte)
            testsatz::parameter_grundwerte();
        std::string protokoll;
        if (spuren)
            argflag['V'] = 1;
        const auto start = std::chrono::steady_clock::now();
        const std::string text1 = lesen(s.textseite, &protokoll);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (protokolle)
            std::printf("%s", protokoll.c_str());
        const double a1 = testsatz::genauigkeit(text1, wahr);
        summe1 += a1;
        kleinste = a1 < kleinste ? a1 : kleinste;
        std::printf("%-22s %9.1f%%", s.name.c_str(), 100.0 * a1);
        std::string text2;
        if (iterationen > 0) {
            testsatz::parameter_grundwerte();
            testsatz::anlernen(netz, verz, s, iterationen);
            if (grundwerte)
                testsatz::parameter_grundwerte();
            text2 = lesen(s.textseite, nullptr);
            const double a2 = testsatz::genauigkeit(text2, wahr);
            summe2 += a2;
            std::printf(" %9.1f%%", 100.0 * a2);
        }
        if (seitenleser) {
            const long n = static_cast<long>(testsatz::leerraum_zusammenfassen(text1).size());
            zeit += ms;
            zeichen += n;
            std::printf(" %8.1f %9.0f", ms, ms > 0 ? 1000.0 * n / ms : 0.0);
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
        if (iterationen > 0 && texte.empty())
            std::printf(" %9.1f%%", 100.0 * summe2 / anzahl);
        if (seitenleser)
            std::printf(" %8.1f %9.0f", zeit / anzahl, zeit > 0 ? 1000.0 * zeichen / zeit : 0.0);
        std::printf("\n%-22s %9.1f%%\n", "Minimum", 100.0 * kleinste);
    }
    return 0;
}
