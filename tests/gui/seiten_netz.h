// Test pages rendered from DejaVu Sans with ImageMagick and a template
// network built from rendered glyphs the way first learning builds one:
// each learned character's weight row is the input its glyph gives.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "befehl.h"
#include "bild.h"
#include "eingabe.h"
#include "netz.h"
#include "parameter.h"
#include "zufall.h"
#include "tinte.h"

namespace seiten {

// letters of the test texts; their pairs keep 2 to 4 blank columns apart
// at this size and spacing, so that words hold together and letters do not
inline const std::string buchstaben = "acemnosu";

// Renders text (lines separated by "\n") as a binary PPM: black on white,
// letters without ascenders 27 rows high. rand is the border in pixels; groesse, when not
// empty, centres the text in a fixed canvas ("80x80").
inline bool rendern(const std::string &text, const std::string &datei, const std::string &groesse = "")
{
    std::vector<std::string> befehl = {"convert", "-background", "white", "-fill", "black", "-font", "DejaVu-Sans",
                                       "-pointsize", "50", "-kerning", "-3.5"};
    if (!groesse.empty())
        befehl.insert(befehl.end(), {"-size", groesse, "-gravity", "center"});
    befehl.push_back("label:" + text);
    if (groesse.empty())
        befehl.insert(befehl.end(), {"-bordercolor", "white", "-border", "20"});
    befehl.insert(befehl.end(), {"-depth", "8", "ppm:" + datei});
    return befehl_ausfuehren(befehl, true) == 0;
}

// Builds the template network from single glyphs and writes it to datei.
inline bool netz_bauen(const std::string &verzeichnis, const std::string &datei)
{
    Netz netz;
    w1w2ruecksetzen(netz);
    netz.gelernt[127] = 1;
    zusaflag = 1;
    Matrix X = eingabevektor();
    for (char c : buchstaben) {
        std::string glyph = verzeichnis + "/glyph.ppm";
        if (!rendern(std::string(1, c), glyph, "80x80") || !ppm_lesen(glyph.c_str(), bild))
            return false;
        if (!eingabe_an_neuronen(X, bild, Kasten{0, 0, bild.breite, bild.hoehe}, 0))
            return false;
        for (int k = 0; k < NNW_NX - 1; ++k)
            netz.w2(static_cast<unsigned char>(c), k) = X[k];
        netz.gelernt[static_cast<unsigned char>(c)] = 1;
    }
    std::memcpy(netz.gelerntakt, netz.gelernt, sizeof netz.gelernt);
    return nnw_schreiben(netz, datei.c_str()) == 1;
}

} // namespace seiten
