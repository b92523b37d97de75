// Empty handlers for menu entries whose code has not landed yet. Each line
// goes away when its real handler is written.
#include "handler.h"

void menu_load(long) {}
void menu_save(long) {}
void m_position(long) {}
void m_lernpos(long) {}
void m_zoomfaktor(long) {}
void m_wertesetzen(long) {}
void m_lernen(long) {}
void m_anzeigen(long) {}
void m_scannen2(long) {}
void maus_gedrueckt() {}
void maus_losgelassen() {}
void maus_bewegung() {}
