// Judgements of one network kept for one reading: a character cut out
// exactly as one judged before (the same box size and pixels) is prepared
// and judged alike, so its judgement is taken instead of made again (the
// dots of a page of dots, the letters a clean page repeats). Owned by the
// reading that makes it; nothing global is written.
#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "zeichenbild.h"

class Bild;
struct Netz;

class Urteilsspeicher {
public:
    // Judgements by netz, which must not change while the store is used.
    explicit Urteilsspeicher(const Netz &netz);
    // zeichen_beurteilen(netz, seite, t, teile, u), bit for bit.
    bool beurteilen(const Bild &seite, const Tinte &t, const Zeichenteile &teile, Urteil &u);
    // beurteilen of every teile[i] into u[i], ok[i] its result (the same
    // bits); the network's passes for those not in the store run together.
    void beurteilen_alle(const Bild &seite, const Tinte &t, const std::vector<Zeichenteile> &teile,
                         std::vector<Urteil> &u, std::vector<char> &ok);
    const Netz &netz() const { return netz_; }
    long fragen() const { return fragen_; }   // judgements asked for
    long treffer() const { return treffer_; } // of them taken from the store

private:
    // What a judgement adds to the cut-out's measures in Urteil.
    struct Eintrag {
        bool ok = false;
        std::array<double, 128> guete{};
        int code = 0;
        double beste = -2.0;
        std::array<double, 2> verhaeltnis{};
    };
    // The recognition parameters the preparation reads besides the cut-out:
    // a change empties the store.
    struct Parameter {
        int bu_hoehe, schwelldiff, schwarz, weiss;
        bool operator==(const Parameter &) const = default;
    };
    static Parameter parameter_jetzt();
    void parameter_pruefen(); // empties the store when they changed
    static std::string schluessel(const Bild &teil);
    // the stored judgement of the cut-out into u and its result into ok;
    // false when there is none
    bool nachschlagen(const std::string &schluessel, Urteil &u, bool &ok);
    void merken(std::string schluessel, const Urteil &u, bool ok);

    const Netz &netz_;
    Parameter parameter_;
    // key: width and height, then the cut-out's pixels row by row
    std::unordered_map<std::string, Eintrag> eintraege_;
    std::size_t bytes_ = 0;
    long fragen_ = 0, treffer_ = 0;
};
