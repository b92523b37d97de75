// Requesters: modal dialog windows of ruduvari1 (yes/no, text-input forms,
// file selection) and the string helpers they share. Every requester opens
// its own window, runs its own event loop and answers 1 (OK, yes) or 0
// (CANCEL, no). Nothing here needs an X header.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// ---- text buffer of one gadget ----
class gadgetstring {
public:
    char puffer[1024];
    char *sichtanfang;  // first character shown in the gadget's box
    int verschiebung;   // index of that character (horizontal scroll)
    int sichtbreite;    // characters the box shows; copy limit of set()

    gadgetstring() : puffer{}, sichtanfang(puffer), verschiebung(0), sichtbreite(1024) {}
    gadgetstring(const gadgetstring &) = delete;
    gadgetstring &operator=(const gadgetstring &) = delete;

    void set(const char *text);  // at most sichtbreite - 1 characters, scrolled to the start
    void inc(int d);             // scroll by d characters, never below 0
};

// ---- editing keys ----
extern int DELL;  // character that deletes left of the cursor (127 until the first BackSpace)
extern int DELR;  // character that deletes at the cursor (8 until the first BackSpace)
int schlechte_tastatur(unsigned long keysym);

// ---- string helpers ----
int strlen_zeile(const char *text, int *zeilen);
int anzahlzeilen(const char *text);
const char *strcheck(const char *text, const char *anfang);
void stradd(const char *a, const char *b, char *ziel);
void strjoin(const char *a, int trenner, const char *b, char *ziel, int max);
int strncmpgross(const char *text, const char *muster, int n);
int index2(const char *text, const char *muster);
void strcpybisx(char *ziel, const char *zeile, int n);
char *newstring(const char *text);       // release with delete[]
char *strf(const char *format, long wert);  // 80-byte buffer, release with delete[]
int maxwert(int a, int b);
int minwert(int a, int b);
int minmax(int x, int unten, int oben);
int get_ngtyp(int typ);
void zeicheninsert(int zeichen, int pos, char *puffer, int len);
void textkuerzen(const char *text, char *ziel, int n, int max);
void strcpymax(char *ziel, const char *text, int n);
// Two-byte UTF-8 sequences with the lead byte 0xC2 or 0xC3 become one
// ISO 8859-1 character; at most n - 1 characters and the terminator.
void requ_utf8_latin1(char *ziel, const char *text, int n);

// ---- requesters ----
// Yes/no: text (lines split at "\n"), first button ja ("ok" when null),
// second button nein (none when null). 1 = first button, 0 = second.
int janeinrequester(const char *text, const char *ja, const char *nein);
int janeinrequester_utf8(const char *text, const char *ja, const char *nein);

// Form of up to 20 fields; for each field four arguments follow:
// const char *prompt, const char *anzeigeformat, const char *leseformat, void *wert.
// A display format containing 's' means a string value (its buffer must hold
// at least 81 bytes, or its starting text), else 'd' an int, else a double.
// A read format ending in "\n" ends the row. 1 = OK (values written back).
// A number field ("%d", "%lf") whose text is not wholly one number that fits
// keeps its value and prints "Eingabefehler: ..."; requester_eingabefehler()
// then tells how many fields of the last OK were not taken.
int requester_input(int n, ...);
int requester_eingabefehler();

// File requester. pfad holds the start path and receives the chosen name
// (buffer of laenge bytes). 1 = OK, 0 = CANCEL (pfad unchanged).
int nachfilenamefragen(const char *titel, char *pfad, int laenge, int flags, char *filter,
                       const char *oktext, const char *canceltext, const char *parenttext,
                       const char *diskstext, int filterlaenge);
int requester_datei(char *pfad, char *datei, int pfadlaenge, int dateilaenge, int sichtzeilen,
                    int flags, const char *titel, char *filter, const char *oktext,
                    const char *canceltext, const char *parenttext, const char *diskstext,
                    int filterlaenge);

// ---- file listing (no window needed) ----
extern int darstellungsbreite;  // characters of a list line shown
// Sorted listing of the directory pfad ("." when null or empty), one line per
// entry; a new text, release with delete[]. Empty text when unreadable.
char *getfileliste(const char *pfad, const char *filter, int breite);
int filtervergleich(const char *name, const char *muster);
int filtervergleich1(const char *name, const char *muster);
void stringumkehren(const char *text, char *ziel);
void splitpfad(const char *pfad, char *verzeichnis, char *datei, int laenge, int dateilaenge);
// Joins directory and file name; returns ziel, or a new buffer (delete[])
// when ziel is null. Returns null when the result does not fit laenge.
char *joinpfad(const char *verzeichnis, const char *datei, char *ziel, int laenge);
// The full name the file requester returns: the file field joined to the
// path field, where a file field with a folder part of its own is split into
// folder and name first, and an absolute one ("/...") stands for itself.
std::string dateifeld_zusammensetzen(const char *verzeichnis, const char *datei);

// ---- pieces of the file requester ----
// one listing line: name padded/cut to 256, blank, marker, blank, size
std::string listenzeile(const char *name, const char *marke, long long groesse);
bool ist_listenzeile(const char *zeile);  // a line in the listing's fixed columns
void listenzeilen_ordnen(std::vector<std::string> &zeilen);  // stable: directories, names, dot names
void elternpfad(const char *pfad, char *ziel, int laenge);   // "" without "/", "/" for "/x"
// OK button text the file requester derives from its title
const char *requ_oktext(const char *titel);
// The bare name of a list line into ziel (n bytes); 0 if it does not fit.
int listenname(const char *zeile, char *ziel, int n);
