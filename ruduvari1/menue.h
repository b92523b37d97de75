// Menu bar of the library: declaration of the menu table (setmenu,
// setsubmenu), its layout and windows, entry drawing and access by id.
// No X types here; the built record lives in menue_intern.h.
#pragma once

// A menu handler gets the chosen entry's id: ~(row * columns + column) for an
// entry of a pull-down, s + 1 + j * 65536 for entry j of the submenu under the
// entry with logical index s.
typedef void (*Menufunk)(long);

extern int menu_debug; // trace level of the menu code, 0 = quiet

// -- declaration (before the window opens) --
// First call with n >= 1: n column captions. Later calls: one row, n texts
// (column 0 first, nullptr = empty cell) then n handlers. n = -1: the default
// menu "File" / "Exit"; any other n <= 0 sets menu_debug to -n.
// The texts are not copied and must stay valid until the menu is built.
void setmenu(int n, ...);
// One submenu row, same layout as a row of setmenu; consecutive submenu rows
// after a normal row make up the submenus of that row's entries.
void setsubmenu(int n, ...);
void menu_reset();
int menuvorhanden();
int get_menuleistenhoehe();

// -- build and teardown --
void menu_setzen(); // lays out the declared menu and creates its windows
void menu_clear();  // destroys the built menu (declaration kept)

// -- drawing and geometry --
void menuleiste_anschreiben();
void anschreibenwinm(unsigned long fenster, int x, int y, const char *text, int lueckenbreite,
                     int fensterbreite, int zeile, int letzte);
void menu_klappen(int x, int y);
int reihe_ermitteln(int spalte, int x, int y);
int pixtextlaenge(const char *text);

// -- access by id (after the build) --
// Ids that name no built entry are refused with a message (return 0).
int changemenu(long idnr, const char *text);
void getmenuids(long idnr, long *idfeld, int anz);
int menu_switch(long idnr, long *idfeld, int aktiv, int anz, char **texte, int von, int bis);

// appends a blank, text and a blank to ziel (which must have room)
void straddblank(char *ziel, const char *text);
