// Case, look-alikes and words for the page reader: the height and position
// of a character against its line's x-height and base line decide between
// shapes the raster cannot tell apart (c/C, o/O, '.' ',' and the
// apostrophe); where rasters are alike, the word decides (0/O among digits,
// l/I within small letters); word gaps from the page's distribution of gaps.
#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "zeichenbild.h"

class Matrix;

// A character read in its line: its judgement, its top and bottom in
// x-heights above the base line, the code chosen and the near alternatives.
struct Gelesen {
    Urteil urteil;
    double oben = 0, unten = 0;
    int code = '?';
    std::vector<int> nahe; // other codes that read nearly as well, best first
    bool abgelehnt = false; // the network accepts no learned character
    int teile = 1;          // components stacked in it (2 for i, j, ; : ! ?); 0 a piece of a split
    double wert = -2.0;     // the chosen code's match less what its position and shape deduct
};

// Where a code's bottom edge stands (x-heights above the base line) as its
// learn samples show it: deeper than its shape class where they reach
// deeper (an italic f, the J of some faces), else where the class says.
// NaN: not learned from samples (a network read from a file), where an f
// or J may stand either way.
struct Lagen {
    std::array<double, 128> unten;
    Lagen() { unten.fill(std::nan("")); }
};
// The Lagen of the learned heights (per code, in x-heights of the learn
// page; 0 where unknown).
Lagen lagen_aus(const std::array<double, 128> &hoehe);

// Codes within this match of the best are weighed by position (and by
// proportions).
constexpr double NAEHE = 0.12;

// Further deductions per code from a character's match (the misfit of a
// piece of a split against the size its code was learned at).
using Abzuege = std::array<double, 128>;

// The match of the best code for a character at this position (top and
// bottom in x-heights above the base line) made of this many stacked parts:
// the network's match less the misfit of position and parts (and less
// zusatz, where given).
double lage_guete(const Urteil &u, double oben, double unten, int teile, const Lagen &lagen = Lagen{},
                  const Abzuege *zusatz = nullptr);

// The codes whose outputs training changed: first learning copies a
// prepared sample (every value in -1..1) into the raster weights of a row of
// w2 (128 x 785); back-propagation soon carries some of them beyond.
using Trainiert = std::array<bool, 128>;
// The match from which a code of first learning is accepted (see kontext.cpp),
// and one that training changed: its sigmoid's midpoint.
constexpr double ANNAHME = 0.25;
constexpr double ANNAHME_TRAINIERT = 0.0;
Trainiert trainierte_codes(const Matrix &w2);

// Chooses the code of g from its judgement and its position (sets code,
// nahe, abgelehnt); a best code that training changed is accepted at the
// match its training aims at.
void zeichen_waehlen(Gelesen &g, const Trainiert &trainiert = Trainiert{}, const Lagen &lagen = Lagen{},
                     const Abzuege *zusatz = nullptr);
// Settles look-alikes of a word's characters by the word: digits among
// digits, small letters within small-letter words, capitals among capitals.
// oberkante_gross and oberkante_lang are the line's capital and ascender
// heights in x-heights (0 when unknown). satzanfang: the word begins the
// text or follows one that ends a sentence; inside a sentence a bar that
// may be l or I before small letters is an l (lay, low), where heights do
// not tell them apart (it stands not clearly nearer the capitals' or the
// ascenders' height). An ! before a small letter is an i.
void wort_entscheiden(std::vector<Gelesen *> &wort, double oberkante_gross, double oberkante_lang,
                      bool satzanfang = true);
// Whether a gap of luecke x-heights between the characters links and rechts
// (codes) parts two words, where gaps from grenze on part words: wider
// between two digits (a 1 stands narrow in a figure's width: 1921, 17),
// after an opening bracket and before . , ; :, which cling to their word;
// wider still before . , ; : ! ? that end a clause (schliesst_wort: the
// mark stands between a character inside a word and a word gap or the
// line's end; an i misread as ! inside a word does not cling, nor do marks
// set apart in a list of characters). A code in doubt is given as -1.
bool wortgrenze_zwischen(int links, int rechts, double luecke, double grenze, bool schliesst_wort = true);
// Whether a word so written ends a sentence (. ! ? or :, also before a
// closing bracket or quote).
bool satzende(const std::string &wort);
// The gap (in x-heights) from which on a gap between characters separates
// words, from the gaps of a page: the split between the group of letter
// gaps and the group of word gaps.
double wortluecke(std::vector<double> luecken);
