// Empty handlers for menu entries whose code has not landed yet. Each line
// goes away when its real handler is written.
#include "handler.h"

void menu_load(long) {}
void menu_save(long) {}
void m_position(long) {}
void m_zoomfaktor(long) {}
void m_wertesetzen(long) {}
void m_anzeigen(long) {}
