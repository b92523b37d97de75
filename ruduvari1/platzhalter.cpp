// Stand-ins for library functions that other files of the library call before
// their real code exists. Whoever writes the real function deletes its line
// here in the same commit.
#include "intern.h"

// menue.cpp
int menu_debug;
int menuvorhanden() { return 0; }
void menu_setzen() {}
void menu_clear() {}
void menu_reset() {}
