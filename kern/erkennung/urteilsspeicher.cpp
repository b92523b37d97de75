// The store of judgements by cut-out (see urteilsspeicher.h).
#include "urteilsspeicher.h"

#include <cstring>
#include <memory>

#include "bild.h"
#include "netz.h"
#include "parameter.h"

namespace {

// The store takes no more cut-outs once its keys and entries hold this
// much (a noisy page repeats none; a page of thousands of characters then
// costs no more memory than this); those stored are still found.
constexpr std::size_t SPEICHER_HOECHSTENS = std::size_t{8} << 20;

} // namespace

// The parameters are taken when the store is made; it starts empty.
Urteilsspeicher::Urteilsspeicher(const Netz &netz) : netz_(netz), parameter_(parameter_jetzt()) {}

Urteilsspeicher::Parameter Urteilsspeicher::parameter_jetzt()
{
    return Parameter{bu_hoehe, schwelldiff, g_schwelle_schwarz, g_schwelle_weiss};
}

// A change in any of the four parameters drops every entry and resets the byte count, so no
// judgement made under the old ones is returned.
void Urteilsspeicher::parameter_pruefen()
{
    if (const Parameter p = parameter_jetzt(); p != parameter_) {
        eintraege_.clear();
        bytes_ = 0;
        parameter_ = p;
    }
}

// The width and height come before the pixels, so cut-outs of equal bytes but other shapes (2×6
// and 3×4) get different keys. An image without pixels gives a key of its two sizes only.
std::string Urteilsspeicher::schluessel(const Bild &teil)
{
    const int masse[2] = {teil.breite, teil.hoehe};
    std::string s(sizeof masse + teil.groesse(), '\0');
    std::memcpy(s.data(), masse, sizeof masse);
    if (teil.groesse() > 0)
        std::memcpy(s.data() + sizeof masse, teil.daten.get(), teil.groesse());
    return s;
}

// Only the network's results are overwritten in u; the cut-out's own measures stay as
// zeichen_ausschneiden set them.
bool Urteilsspeicher::nachschlagen(const std::string &schluessel, Urteil &u, bool &ok)
{
    const auto da = eintraege_.find(schluessel);
    if (da == eintraege_.end())
        return false;
    ++treffer_;
    const Eintrag &e = da->second;
    u.guete = e.guete;
    u.code = e.code;
    u.beste = e.beste;
    u.verhaeltnis = e.verhaeltnis;
    ok = e.ok;
    return true;
}

// The size is counted as the key's length plus one entry. Once the limit would be passed nothing
// more is stored, and a key already present keeps its old entry without adding bytes.
void Urteilsspeicher::merken(std::string schluessel, const Urteil &u, bool ok)
{
    const std::size_t bytes = schluessel.size() + sizeof(Eintrag);
    if (bytes_ + bytes > SPEICHER_HOECHSTENS)
        return;
    if (eintraege_.emplace(std::move(schluessel), Eintrag{ok, u.guete, u.code, u.beste, u.verhaeltnis}).second)
        bytes_ += bytes;
}

bool Urteilsspeicher::beurteilen(const Bild &seite, const Tinte &t, const Zeichenteile &teile, Urteil &u)
{
    // When the cut-out fails, false is returned with no question counted and nothing stored.
    u = Urteil{};
    Bild teil;
    if (!zeichen_ausschneiden(seite, t, teile, u, teil))
        return false;
    ++fragen_;
    parameter_pruefen();
    std::string s = schluessel(teil);
    bool ok = false;
    if (nachschlagen(s, u, ok))
        return ok;
    // A cut-out whose preparation fails is stored as not ok, along with the measures the
    // preparation wrote. The same cut-out then fails from the store.
    Vorbereitet v;
    v.urteil = u;
    if (ausschnitt_vorbereiten(teil, v))
        ok = zeichen_urteilen(netz_, v, u);
    else
        u = v.urteil;
    merken(std::move(s), u, ok);
    return ok;
}

void Urteilsspeicher::beurteilen_alle(const Bild &seite, const Tinte &t, const std::vector<Zeichenteile> &teile,
                                      std::vector<Urteil> &u, std::vector<char> &ok)
{
    const std::size_t n = teile.size();
    u.assign(n, Urteil{});
    ok.assign(n, 0);
    parameter_pruefen();
    // those not in the store, prepared, then judged together
    std::vector<Vorbereitet> vorbereitet;
    std::vector<std::size_t> wer;
    std::vector<std::string> schluessel_von;
    vorbereitet.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        Bild teil;
        if (!zeichen_ausschneiden(seite, t, teile[i], u[i], teil))
            continue;
        ++fragen_;
        std::string s = schluessel(teil);
        if (bool gut = false; nachschlagen(s, u[i], gut)) {
            ok[i] = gut;
            continue;
        }
        // A cut-out that fails preparation is removed again, so vorbereitet[j], wer[j] and
        // schluessel_von[j] stay aligned.
        vorbereitet.emplace_back();
        Vorbereitet &v = vorbereitet.back();
        v.urteil = u[i];
        if (!ausschnitt_vorbereiten(teil, v)) {
            u[i] = v.urteil;
            merken(std::move(s), u[i], false);
            vorbereitet.pop_back();
            continue;
        }
        wer.push_back(i);
        schluessel_von.push_back(std::move(s));
    }
    const int anzahl = static_cast<int>(wer.size());
    std::vector<const Vorbereitet *> v(wer.size());
    std::vector<Urteil> urteile(wer.size());
    const std::unique_ptr<bool[]> gut = std::make_unique<bool[]>(wer.size() + 1);
    for (std::size_t j = 0; j < wer.size(); ++j)
        v[j] = &vorbereitet[j];
    // Every cut-out missing from the store goes to the network in one call. Two identical ones in
    // the same call are both judged; merken keeps the first.
    zeichen_urteilen_mehrfach(netz_, v.data(), anzahl, urteile.data(), gut.get());
    for (std::size_t j = 0; j < wer.size(); ++j) {
        u[wer[j]] = urteile[j];
        ok[wer[j]] = gut[j];
        merken(std::move(schluessel_von[j]), urteile[j], gut[j]);
    }
}
