// File-name helpers: extensions (taken inside a name's last path component),
// image-name test, in-place and sized string edits, file-system tests, a
// line reader and a tolerance compare.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// Longest accepted file name (command line, learn file, load dialog): names
// of this length or more are refused, never cut.
constexpr std::size_t NAMEMAX = 200;

// The extension: the text from the first '.' of the last path component's
// base name (a leading '.' of a hidden file does not start one) to the end,
// or "" when there is none. Points into name. Every place that routes a name
// by its extension (command line, File / Load, learn file lines, the page
// loader) takes it from here.
const char *getendung(const char *name);
// 1 when the extension of name equals endung exactly (".dat", ".txt",
// ".csv"): netz.alt.dat and daten.alt.csv do not qualify.
int hatendung(const char *name, const char *endung);
// 1 when the extension is ".ppm" (read directly, without the converter).
int istppm(const char *name);
// 1 when name is a page image: the last part of its extension, case ignored,
// is one of ppm, pgm, pbm, pnm, png, jpg, jpeg, gif, tif, tiff, bmp, webp
// (seite.PNG, archiv.2024.png, daten.d/seite.ppm). The one rule for pages
// named on the command line, in File / Load and in a learn file.
int istbilddatei(const char *name);

// Cuts name in place at the last '.' of its last path component (a '.' at
// the component's first position does not count); returns name.
char *ohneletztenpunkt(char *name);
// ziel (n bytes) = name without its last extension, then endung. Returns
// ziel, or nullptr (ziel "") when the result would not fit.
char *endungersetzen(char *ziel, std::size_t n, const char *name, const char *endung);
// Appends zusatz to text (n bytes); returns text, or nullptr (text
// unchanged) when the result would not fit.
char *anhaengen(char *text, std::size_t n, const char *zusatz);

// Number of '(', ')' and blanks in text.
int anzahlblanks(const char *text);
// text with a backslash before each '(', ')' and blank.
std::string escapeblanks(const char *text);
// text with each '(', ')' and blank replaced by '_'.
std::string entferneblanks(const char *text);

// File-system tests; symbolic links are not followed.
int vorhanden(const char *name);
int istordner(const char *name);
int istregulaer(const char *name);
int istsoftlink(const char *name);

// Reads up to a newline (consumed, not stored) or n - 1 characters into buf
// and terminates it. Returns 0 when the end of the file was met, else 1.
int getline(std::FILE *datei, char *buf, int n);

// 1 when |a - b| < eps.
int fastgleich(double a, double b, double eps);
