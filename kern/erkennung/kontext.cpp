// Case, look-alikes and word gaps (see kontext.h).
#include "kontext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "gruppen.h"
#include "netz.h"

namespace {

// Where the best of those loses more than FEHL_AM_ORT to its place, codes
// within NAEHE_WEIT are weighed too.
constexpr double NAEHE_WEIT = 0.35;
constexpr double FEHL_AM_ORT = 0.2;
// Look-alikes left for the word to settle: within this much after position.
constexpr double GLEICH = 0.05;
// Weight of a position error (in x-heights, beyond the slack) against match.
constexpr double LAGE_GEWICHT = 1.0;
constexpr double LAGE_SPIEL = 0.18;
// Below this match a network made by first learning accepts no learned
// character: its weights are copies of learn samples, and the characters of
// its typeface match 0.85 to 1 (look-alikes and strangers 0.3 to 0.7).
// Back-propagation drives an output towards its targets (0.99 for the right
// code, 0.01 for the others), where the right character matches only about
// logit(0.99) / (ks * 784) = 0.3: a code that training changed accepts from
// the sigmoid's midpoint on, where the network says "this code" rather than
// "another". (ANNAHME, in kontext.h)

// Where a character stands, in x-heights above the base line (top, bottom),
// by the shape classes of Latin type: small letters, ascenders, descenders,
// capitals and figures, and the marks.
// Depth of a descender, in x-heights below the base line.
constexpr double UNTERLAENGE = -0.42;

bool soll_lage(int c, double &oben, double &unten)
{
    constexpr double GROSS = 1.42, LANG = 1.46, UNTER = UNTERLAENGE;
    unten = 0.0;
    if (std::strchr("acemnorsuvwxz", c)) oben = 1.0;
    else if (std::strchr("bdfhkl", c)) oben = LANG;
    else if (c == 't') oben = 1.25;
    else if (c == 'i') oben = LANG;
    else if (c == 'j') { oben = LANG; unten = UNTER; }
    else if (std::strchr("gpqy", c)) { oben = 1.0; unten = UNTER; }
    else if (c == 'Q') { oben = GROSS; unten = -0.15; }
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) oben = GROSS;
    else if (c == '.') oben = 0.22;
    else if (c == ',') { oben = 0.22; unten = -0.3; }
    else if (c == ';') { oben = 1.0; unten = -0.3; }
    else if (c == ':') oben = 1.0;
    else if (c == '!' || c == '?') oben = GROSS;
    else if (c == '-') { oben = 0.6; unten = 0.35; }
    else if (c == '(' || c == ')') { oben = 1.5; unten = UNTER; }
    else if (c == '\'' || c == '"' || c == '`') { oben = GROSS; unten = 0.95; }
    else return false;
    return true;
}

double lage_fehler(int c, double oben, double unten, int teile, const Lagen &lagen)
{
    double so, su;
    if (!soll_lage(c, so, su))
        return 0.0;
    if (!std::isnan(lagen.unten[c]))
        su = lagen.unten[c];
    // an i or j whose dot has joined a neighbour (the hook of an f) is its
    // stem alone, as high as the small letters
    double extra = 0.0;
    if ((c == 'i' || c == 'j') && teile == 1) {
        so = 1.0;
        if (oben > 1.2)
            extra = 0.3; // a tall stroke of one part is no dotless i or j
    }
    double unten_fehler = std::max(0.0, std::fabs(unten - su) - LAGE_SPIEL);
    // the f of italics and the J of some faces reach below the line: where
    // no learned height says so, either bottom fits
    if (std::isnan(lagen.unten[c]) && (c == 'f' || c == 'J'))
        unten_fehler = std::min(unten_fehler, std::max(0.0, std::fabs(unten - UNTERLAENGE) - LAGE_SPIEL));
    return extra + std::max(0.0, std::fabs(oben - so) - LAGE_SPIEL) + unten_fehler;
}

// Characters of two stacked parts and those of one, whose rasters (the
// stroke alone, learned without its dot) are alike; and no letter but i and
// j is of two stacked parts (an italic t touching the i after it is one
// piece under the i's dot that reads whole as an h).
double teile_fehler(int c, int teile)
{
    constexpr double FEHLER = 0.3;
    if (c <= 0)
        return 0.0;
    if (teile <= 1 && std::strchr(";:!?=\"%", c))
        return FEHLER;
    // a piece cut from a wider component is no i or j: those have their dot
    if (teile == 0 && (c == 'i' || c == 'j'))
        return FEHLER;
    if (teile >= 2 && (std::strchr("lI1|.,'-", c) || (std::isalpha(c) && c != 'i' && c != 'j')))
        return FEHLER;
    return 0.0;
}

double abzug(int c, double oben, double unten, int teile, const Lagen &lagen)
{
    return LAGE_GEWICHT * lage_fehler(c, oben, unten, teile, lagen) + teile_fehler(c, teile);
}

bool klein(int c) { return c >= 'a' && c <= 'z'; }
bool gross(int c) { return c >= 'A' && c <= 'Z'; }
bool ziffer(int c) { return c >= '0' && c <= '9'; }

} // namespace

Trainiert trainierte_codes(const Matrix &w2)
{
    Trainiert trainiert{};
    for (int k = 0; k < std::min(w2.ny, 128); ++k)
        for (int i = 0; i < std::min(w2.nx, NNW_NX - 1) && !trainiert[k]; ++i)
            trainiert[k] = std::fabs(w2(k, i)) > 1.0 + 1e-9;
    return trainiert;
}

void zeichen_waehlen(Gelesen &g, const Trainiert &trainiert, const Lagen &lagen, const Abzuege *zusatz)
{
    const Urteil &u = g.urteil;
    g.nahe.clear();
    const bool trainierter_code = u.code >= 0 && u.code < 128 && trainiert[u.code];
    g.abgelehnt = u.beste < (trainierter_code ? ANNAHME_TRAINIERT : ANNAHME);
    if (g.abgelehnt) {
        g.code = '?';
        return;
    }
    auto waehlen = [&](double naehe) {
        std::vector<std::pair<double, int>> k;
        for (int c = 0; c < 127; ++c)
            if (u.guete[c] >= u.beste - naehe)
                k.push_back({u.guete[c] - abzug(c, g.oben, g.unten, g.teile, lagen) - (zusatz ? (*zusatz)[c] : 0.0), c});
        std::sort(k.rbegin(), k.rend());
        return k;
    };
    std::vector<std::pair<double, int>> kandidaten = waehlen(NAEHE);
    // none of the near codes stands where it could: codes that read less
    // well but fit the place are weighed too (a large full stop that its
    // raster matches poorly, low on the line)
    if (u.guete[kandidaten.front().second] - kandidaten.front().first > FEHL_AM_ORT)
        kandidaten = waehlen(NAEHE_WEIT);
    g.code = kandidaten.front().second;
    g.wert = kandidaten.front().first;
    for (size_t i = 1; i < kandidaten.size(); ++i)
        if (kandidaten[i].first >= kandidaten.front().first - GLEICH)
            g.nahe.push_back(kandidaten[i].second);
}

Lagen lagen_aus(const std::array<double, 128> &hoehe)
{
    // deeper by more than this than the class's extent: a descender
    constexpr double TIEFER = 0.35;
    Lagen lagen;
    for (int c = 0; c < 128; ++c) {
        double so, su;
        if (hoehe[c] > 0 && soll_lage(c, so, su))
            lagen.unten[c] = hoehe[c] > so - su + TIEFER ? so - hoehe[c] : su;
    }
    return lagen;
}

double lage_guete(const Urteil &u, double oben, double unten, int teile, const Lagen &lagen, const Abzuege *zusatz)
{
    double beste = -2.0;
    for (int k = 0; k < 127; ++k)
        if (u.guete[k] >= u.beste - NAEHE)
            beste = std::max(beste, u.guete[k] - abzug(k, oben, unten, teile, lagen) - (zusatz ? (*zusatz)[k] : 0.0));
    return beste;
}

void wort_entscheiden(std::vector<Gelesen *> &wort, double oberkante_gross, double oberkante_lang, bool satzanfang)
{
    // the word's kind from its characters that are not in doubt
    int kleine = 0, grosse = 0, ziffern = 0;
    for (const Gelesen *g : wort)
        if (g->nahe.empty() && !g->abgelehnt) {
            kleine += klein(g->code);
            grosse += gross(g->code);
            ziffern += ziffer(g->code);
        }
    // an ! before a small letter stands inside a word: the i whose dot
    // stands high (an ! ends its word)
    for (size_t i = 0; i + 1 < wort.size(); ++i)
        if (wort[i]->code == '!' && klein(wort[i + 1]->code))
            wort[i]->code = 'i';
    for (size_t i = 0; i < wort.size(); ++i) {
        Gelesen &g = *wort[i];
        if (g.nahe.empty())
            continue;
        std::vector<int> moeglich{g.code};
        moeglich.insert(moeglich.end(), g.nahe.begin(), g.nahe.end());
        auto hat = [&](int c) { return std::find(moeglich.begin(), moeglich.end(), c) != moeglich.end(); };
        auto erstes = [&](bool (*art)(int)) {
            for (int c : moeglich)
                if (art(c))
                    return c;
            return -1;
        };
        const int davor = i > 0 ? wort[i - 1]->code : -1;
        const int danach = i + 1 < wort.size() ? wort[i + 1]->code : -1;
        int wahl = -1;
        if (ziffern > 0 && kleine + grosse == 0)
            wahl = erstes(ziffer);
        else if (hat('l') && hat('I')) {
            if (klein(davor))
                wahl = 'l';
            else if (wort.size() == 1 || (grosse > 0 && kleine == 0))
                wahl = 'I';
            else {
                // by its height where it stands clearly nearer the capitals'
                // or the ascenders' (the italic l of some faces stands between)
                double stelle = 0.5;
                if (oberkante_gross > 0 && oberkante_lang > 0 && oberkante_lang - oberkante_gross > 0.02)
                    stelle = (g.oben - oberkante_gross) / (oberkante_lang - oberkante_gross);
                if (stelle < 0.25)
                    wahl = 'I';
                else if (stelle > 0.75)
                    wahl = 'l';
                else
                    wahl = klein(danach) && davor < 0 && satzanfang ? 'I' : 'l';
            }
        } else if (kleine + grosse > 0) {
            wahl = kleine >= grosse ? erstes(klein) : erstes(gross);
            if (wahl < 0)
                wahl = erstes(kleine >= grosse ? gross : klein);
        }
        if (wahl >= 0)
            g.code = wahl;
    }
}

bool wortgrenze_zwischen(int links, int rechts, double luecke, double grenze, bool schliesst_wort)
{
    // how much wider than a word gap such a gap must be to part words: of
    // digits, after an opening bracket and before . , ; :; before a mark
    // that ends a clause, closing a word, wider still (never set apart, but
    // a figure's wide 1 may stand before it)
    constexpr double ANHAENGEND = 1.5, SATZZEICHEN = 2.0;
    const bool satzzeichen = rechts > 0 && std::strchr(".,;:!?", rechts);
    if (satzzeichen && schliesst_wort)
        return luecke >= SATZZEICHEN * grenze;
    const bool haftet = (ziffer(links) && ziffer(rechts)) || links == '(' || (satzzeichen && std::strchr(".,;:", rechts));
    return luecke >= (haftet ? ANHAENGEND * grenze : grenze);
}

bool satzende(const std::string &wort)
{
    size_t e = wort.size();
    while (e > 0 && std::strchr(")]'\"", wort[e - 1]))
        --e;
    return e > 0 && std::strchr(".!?:", wort[e - 1]);
}

double wortluecke(std::vector<double> luecken)
{
    constexpr double OHNE_GRUPPEN = 0.5; // x-heights, when the gaps form no two groups
    if (luecken.size() < 2)
        return OHNE_GRUPPEN;
    std::sort(luecken.begin(), luecken.end());
    const size_t n = luecken.size();
    const size_t beste = zwei_gruppen(luecken);
    if (beste == 0)
        return OHNE_GRUPPEN;
    double summe = 0.0, summe_eng = 0.0;
    for (size_t i = 0; i < n; ++i) {
        summe += luecken[i];
        if (i + 1 == beste)
            summe_eng = summe;
    }
    const double eng = summe_eng / static_cast<double>(beste);
    const double weit = (summe - summe_eng) / static_cast<double>(n - beste);
    // two groups only when the word gaps stand clearly apart
    if (weit - eng < 0.2 || weit < 1.6 * std::max(eng, 0.05))
        return OHNE_GRUPPEN;
    return 0.5 * (luecken[beste - 1] + luecken[beste]);
}
