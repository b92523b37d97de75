// The store of judgements by cut-out (see urteilsspeicher.h).
#include "urteilsspeicher.h"

#include <cstring>

#include "bild.h"
#include "netz.h"
#include "parameter.h"

namespace {

// The store takes no more cut-outs once its keys and entries hold this
// much (a noisy page repeats none; a page of thousands of characters then
// costs no more memory than this); those stored are still found.
constexpr std::size_t SPEICHER_HOECHSTENS = std::size_t{8} << 20;

} // namespace

Urteilsspeicher::Urteilsspeicher(const Netz &netz) : netz_(netz), parameter_(parameter_jetzt()) {}

Urteilsspeicher::Parameter Urteilsspeicher::parameter_jetzt()
{
    return Parameter{bu_hoehe, schwelldiff, g_schwelle_schwarz, g_schwelle_weiss};
}

bool Urteilsspeicher::beurteilen(const Bild &seite, const Tinte &t, const Zeichenteile &teile, Urteil &u)
{
    u = Urteil{};
    Bild teil;
    if (!zeichen_ausschneiden(seite, t, teile, u, teil))
        return false;
    ++fragen_;
    if (const Parameter p = parameter_jetzt(); p != parameter_) {
        eintraege_.clear();
        bytes_ = 0;
        parameter_ = p;
    }
    const int masse[2] = {teil.breite, teil.hoehe};
    std::string schluessel(sizeof masse + teil.groesse(), '\0');
    std::memcpy(schluessel.data(), masse, sizeof masse);
    if (teil.groesse() > 0)
        std::memcpy(schluessel.data() + sizeof masse, teil.daten.get(), teil.groesse());
    if (const auto da = eintraege_.find(schluessel); da != eintraege_.end()) {
        ++treffer_;
        const Eintrag &e = da->second;
        u.guete = e.guete;
        u.code = e.code;
        u.beste = e.beste;
        u.verhaeltnis = e.verhaeltnis;
        return e.ok;
    }
    Vorbereitet v;
    v.urteil = u;
    bool ok = false;
    if (ausschnitt_vorbereiten(teil, v))
        ok = zeichen_urteilen(netz_, v, u);
    else
        u = v.urteil;
    if (bytes_ + schluessel.size() + sizeof(Eintrag) <= SPEICHER_HOECHSTENS) {
        bytes_ += schluessel.size() + sizeof(Eintrag);
        eintraege_.emplace(std::move(schluessel), Eintrag{ok, u.guete, u.code, u.beste, u.verhaeltnis});
    }
    return ok;
}
