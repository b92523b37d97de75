// Highlighting of the menu entry under the pointer, submenus opening beside
// their entry, and keyboard navigation of the menus (class Menuaufklapper,
// a virtual pointer driven by the arrow keys).
#pragma once

// marks the entry under (x, y) of the open pull-down or of its submenu
void menu_markieren(int x, int y);
// marks row `zeile` of the open submenu; -1 removes the mark
void submenu_markieren(int zeile);
// maps submenu window w and makes `index` the open submenu, or unmaps it (index < 0)
void submenu_klappen(unsigned long w, int index);
// row of the submenu under entry `index` at (x, y); -1 left of it at its top
// row (on the parent entry); -2 anywhere else outside
int subreihe_ermitteln(int index, int x, int y);

// Applies the choosing rule at (x, y) of the main window: closes the menus,
// ends keyboard navigation and calls the handler of the entry there, if any.
// Returns 1 when an entry was chosen.
int menu_waehlen(int x, int y);

class Menuaufklapper {
public:
    int aktiv = 0;      // 1 while the virtual pointer drives the menus
    int x = -1, y = -1; // the virtual pointer, main-window pixels

    void einaus();
    void setxy(int nx, int ny);
    void auswahl();
    int key(unsigned long keysym); // 1 when the key was used
private:
    void gehe(int nx, int ny);
    void schliessen();
};

extern Menuaufklapper klappr;
