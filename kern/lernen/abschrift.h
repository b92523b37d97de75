// Learning from a page and its transcript: reads the transcript, finds the
// lines and characters of the page as the page reader does, pairs each
// line's pieces of ink with the transcript line's characters (a letter
// broken into pieces, two letters touching), chooses the samples and writes
// them as a learn file. Values in, values out; touches no global.
#pragma once
#include <string>
#include <vector>

#include "tinte.h"

class Bild;
struct Netz;

// A transcript file holds at most this many bytes, a line this many characters.
constexpr long ABSCHRIFT_BYTES_MAX = 1 << 20;
constexpr int ABSCHRIFT_ZEILE_MAX = 2000;

// One line of the transcript: its text (tabs made blanks, blanks at the
// ends cut), its line number in the file, and why it cannot be used (empty
// when it can: a character outside printable ASCII is no learnable code).
struct Abschriftzeile {
    std::string text;
    int nummer = 0;
    std::string fehler;
};

// One line of a transcript as given (a line of a file, a field typed in
// the window) made the Abschriftzeile z numbered nummer: tabs made blanks,
// blanks at the ends cut, the reason it cannot be used in fehler (a control
// character or one outside ASCII, too long). false when it holds nothing
// but blanks (no line of the page).
bool abschriftzeile_machen(const std::string &text, int nummer, Abschriftzeile &z);

// The non-empty lines of the transcript file name (empty lines separate
// paragraphs and stand for no line of the page). false with the reason in
// fehler when the file cannot be read, is no text (a NUL or control byte),
// is too long or holds no line.
bool abschrift_lesen(const char *name, std::vector<Abschriftzeile> &zeilen, std::string &fehler);

// One sample found: its character, its learn box (page pixels), how badly
// it serves as a sample (0 perfect: the misfit of its ink's measures to what
// the character is expected to measure, the cost of joining or cutting its
// pieces, the margin it lacks or shares with a neighbour's fringe), and the
// transcript line it came from.
struct Abschriftprobe {
    char zeichen = 0;
    Kasten kasten;
    double abweichung = 0.0;
    int zeile = 0;
};

// What became of one transcript line: learned, or skipped and why.
struct Zeilenbefund {
    int nummer = 0; // line number in the transcript file
    bool gelernt = false;
    std::string grund;
    int zerlegt = 0, verbunden = 0; // pieces split into several characters, characters made of several pieces
};

struct Ausrichtung {
    std::vector<Abschriftprobe> proben; // in reading order
    std::vector<Zeilenbefund> zeilen;   // one per transcript line
    int seitenzeilen = 0;               // text lines found in the region
};

// Pairs the lines of region on seite (the whole page when null) in order
// with the transcript lines and their characters with the line's pieces of
// ink. A line whose pieces cannot be paired with its characters (other
// words, other shapes) gives no sample. With netz (a network that has
// learned characters of this face) a piece split or joined goes the way
// whose ink the network takes for the transcript's characters, where the
// pieces' measures fit either way alike; without, by the measures alone.
Ausrichtung abschrift_ausrichten(const Bild &seite, const Kasten *bereich, const std::vector<Abschriftzeile> &abschrift,
                                 const Netz *netz = nullptr);

// The samples to write: per character the je_zeichen that fit best (the best
// first, since first learning takes the first sample of a character), at
// most hoechstens in all; the rest counted per character in weggelassen
// (those beyond je_zeichen not counted).
struct Probenwahl {
    std::vector<Abschriftprobe> proben; // grouped by character, in code order
    int weggelassen[128] = {};
    int ueber_grenze = 0; // left out for the limit of the learn list
};
Probenwahl proben_waehlen(const std::vector<Abschriftprobe> &proben, int je_zeichen, int hoechstens);

// Writes the learn file name: the page line seitenzeile, a comment, one
// sample line per sample ("x y 'c' breite hoehe"); a temporary file beside
// it renamed over it when complete. false with the reason in fehler; the old
// file is then untouched.
bool abschrift_lerndatei_schreiben(const char *name, const std::string &seitenzeile,
                                   const std::vector<Abschriftprobe> &proben, std::string &fehler);

// Appends the samples to the learn file name (made when missing): its old
// text, the page line seitenzeile unless it is already the file's last page
// line, the comment line kommentar (none when empty; a ';' is put before
// it), the sample lines; the whole new text written to a temporary file
// beside it and renamed over it. false with the reason in fehler; the old
// file is then untouched. A file longer than LERNDATEI_TEXT_MAX is refused.
bool abschrift_lerndatei_anhaengen(const char *name, const std::string &seitenzeile,
                                   const std::vector<Abschriftprobe> &proben, const std::string &kommentar,
                                   std::string &fehler);

// The report of a run, lines of German text: the characters learned and
// their samples, what the learn list could not take, the lines skipped and
// why, and which letters, digits and punctuation never occurred.
std::string abschrift_bericht(const Ausrichtung &a, const Probenwahl &w);
