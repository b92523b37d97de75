// Library-private side of the menu bar: the declaration tables and the built
// menu record with its X windows. Used by the menu, keyboard-navigation and
// event-loop code of the library; the application never sees it.
#pragma once
#include "menue.h"

#include <X11/Xlib.h>
#include <memory>
#include <string>
#include <vector>

constexpr int MENU_PLAETZE = 500; // capacity of the declaration tables

// -- declaration tables (filled by setmenu/setsubmenu) --
extern const char *menu_textfeld[MENU_PLAETZE];
extern Menufunk menu_funkfeld[MENU_PLAETZE];
extern Menufunk menu_sub_funkfeld[MENU_PLAETZE];
extern int menu_istsub[MENU_PLAETZE];
extern int menu_sub_ifu[MENU_PLAETZE];
extern int menu_anzahl, menu_i, menu_isub, menu_k;

using Menutext = std::unique_ptr<std::string>; // null = no text

// one submenu: the entries that open beside a pull-down entry
struct _xsubmenu {
    Window fenster = 0;
    int fensterbreite = 0;
    int fensterx = 0, fenstery = 0; // position in the main window
    std::vector<Menutext> texte;    // " text ", top entry first
    int ntext = 0;
    std::vector<int> textx, texty;
    std::vector<Menufunk> funk;
};

// the built menu; arrays of `plaetze` entries are indexed by logical index
struct _xmenu {
    GC gc = nullptr;
    Window leiste = 0;
    std::vector<Window> klappfenster;
    long leistenmaske = 0x804c; // button press/release, motion, exposure
    long klappmaske = 0x8000;   // exposure
    int spalten = 0, zeilen = 0, plaetze = 0;
    std::vector<int> spaltenx; // spalten + 1 entries
    int klappy = 0;
    std::vector<int> klappbreite;
    Menutext leistentext; // null until built
    std::vector<Menutext> texte;
    std::vector<int> eintraege; // 1 + entries shown per column
    std::vector<std::unique_ptr<_xsubmenu>> sub;
    std::vector<int> textx, texty;
    int offen = -1, suboffen = -1;
    XFontStruct *font = nullptr;
};

extern _xmenu menu;
extern int menu0_breite, menu0_hoehe;
extern unsigned long fogrund, higrund;

// Lays out the declared menu without creating windows: texts, submenus,
// column starts (textbreite gives a text's width in pixels in the menu font)
// and the sizes of pull-downs and submenus. menu_setzen calls it.
void menu_anordnen(int (*textbreite)(const std::string &));

// true when `w` is one of the menu's windows (bar, pull-down or submenu)
bool ist_menufenster(Window w);

// the frame of a mark: rectangle outline in the foreground colour, removed
// by drawing it in the background colour
void menu_rahmen(Window w, int x, int y, int br, int ho, bool zeigen);

// mark state of menue_tastatur.cpp: forgotten when a pull-down closes,
// redrawn after an exposure of the window that carries it
void menu_markierungen_vergessen(bool nur_submenu = false);
void menu_markierung_zeichnen(Window w);
