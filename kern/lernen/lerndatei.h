// Learn file and learn list: the reader of learn files (".txt") and digit
// sample files (".csv"), the learn list and the learn images they fill, the
// look-up of a sample by its character, "Lernposition ..." and
// "Lerndaten scannen". Owns lernliste, lernliste_jmax, lernbild.
#pragma once
#include <string>
#include <vector>

#include "tinte.h"

class Bild;

// One sample: a box of a page (iname 0) or learn image -iname. A box
// sample read after a page line of a learn file is cut from that page
// (lernseiten[seite]), wherever the line stands and whatever page is loaded
// later; one before any page line (seite -1) from the page loaded now.
struct Lerneintrag {
    int x;     // left column of the box (0 for a learn image)
    int y;     // top row of the box
    int nx;    // box width (28 for a learn image)
    int ny;    // box height
    int soll;  // character code the sample shows, 0..127
    int iname; // 0: a page; -i: lernbild[i]
    int seite = -1; // the learn page of a page sample, -1: the page image bild
};

constexpr int LERNLISTE_MAX = 1061; // entries of lernliste
constexpr int LERNBILD_MAX = 60;    // learn images lernbild[1..60]

// A sample box as reader and writer take it: top-left corner 0..65535, width
// and height 2..4096.
constexpr int LERN_POS_MAX = 65535;
constexpr int LERN_RAHMEN_MIN = 2;
constexpr int LERN_RAHMEN_MAX = 4096;
bool lernbox_gueltig(long long x, long long y, long long nx, long long ny);

extern Lerneintrag lernliste[LERNLISTE_MAX];
extern int lernliste_jmax;             // entries in use
extern Bild lernbild[LERNBILD_MAX + 1]; // entry 0 is never used
extern int lernbild_anzahl;            // learn images filled so far (1..lernbild_anzahl)
// The pages the learn files named, in the order of their page lines; a
// page named again is kept once.
extern std::vector<Bild> lernseiten;
// The page a page sample is cut from: its learn page, else the page image.
Bild &probenseite(const Lerneintrag &e);

// Reads the learn file named by lerndatei ("lerndaten.txt" when empty) and
// appends its samples; each page line loads its page (it becomes the page
// image, as before) and keeps a copy for the samples after it (an empty
// list also forgets the learn pages). Relative page and CSV names are looked up beside the
// learn file first, then in the current directory. Box samples after a page
// line whose page cannot be loaded are left out (and counted in a message).
// Result: lernliste_jmax, or 0 on failure.
int lerndatei_einlesen();
// Reads up to the free learn images from a digit CSV file and appends one
// entry each. Result: lernliste_jmax.
int csv_einlesen(const char *name);
// First index from ab to lernliste_jmax-1 whose soll equals soll, or -1.
int lernliste_durchsuchen(int ab, int soll);
// The first entry of soll: a page sample gives its box in *box when box is
// given (result 0), a learn image its index i; -1 when there is none.
int von_lernliste_einlesen(int soll, Kasten *box = nullptr);

// Appends the sample line of box (page pixels) with character c to the file
// name; 1 written, 0 when the file cannot be read or written, is longer than
// LERNDATEI_TEXT_MAX or the box is one the reader would refuse (message
// either way, the file as it was). A file that is new (or empty), or whose
// last page line names another page, first gets the line naming the page
// shown (seitenzeile). The whole new text replaces the file at once (see
// datei_atomar_ersetzen): its folder must be writable.
constexpr long LERNDATEI_TEXT_MAX = 16L << 20;
int lernzeile_anhaengen(const char *name, int c, const Kasten &box);
// The last page line in the text of a learn file ("" when it has none).
std::string letzte_seitenzeile(const std::string &text);

// How reading a learn file's text before samples are added ended: read (an
// empty text when the file does not exist yet); not opened; no regular file
// (a FIFO would make the open wait for a writer); a read error; longer than
// LERNDATEI_TEXT_MAX.
enum class Alttext { gelesen, nicht_offen, nicht_regulaer, nicht_lesbar, zu_gross };
// The text of the learn file name into text; *fehlernr (when given) errno's
// cause where there is one, else 0. Prints nothing.
Alttext lerndatei_text_lesen(const char *name, std::string &text, int *fehlernr = nullptr);
// The page line of a learn file named lerndateiname: the loaded page's name
// relative to the learn file's folder when it lies in or below it, else
// absolute; "./" before a relative name that would read as a sample or a
// comment (2024.png).
std::string seitenzeile(const char *lerndateiname);
// The same for the page file pfad (absolute).
std::string seitenzeile(const char *lerndateiname, const std::string &pfad);
