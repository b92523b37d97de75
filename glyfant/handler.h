// The handlers of the menu table and the mouse callbacks that main hands to
// the library. Menu handlers take the chosen entry's id and ignore it.
#pragma once

// File
void menu_load(long);
void menu_save(long);
void menu_exit(long);
void m_seitelesen(long); // "Seite lesen": the page reader
void m_textspeichern(long); // "Text speichern ...": the last text read into a file
void m_schriftladen(long);  // "Schrift laden ...": File / Load in the typeface collection's folder
// Position
void m_rechts(long);
void m_unten(long);
void m_links(long);
void m_oben(long);
void m_position(long);
void m_lernpos(long);
void m_abschrift(long); // "Lernen aus Abschrift ...": samples from the view and a transcript
// Zoom
void m_zoomin(long);
void m_zoomout(long);
void m_zoomfaktor(long);
void m_zoomtotale(long);
void m_zoomNBRxNHO(long);
void m_refresh(long);
// Scannen
void m_wertesetzen(long);
void m_lernen(long);
void m_anzeigen(long);
void m_zeichenscannen(long);
void m_scannen2(long);
void m_wortscannen(long);
void m_abschnittscannen(long);

// a key typed in the main window: a printable character with the pointer on
// a character of the page offers it as a sample of that key
void korrektur_taste(int zeichen);

// mouse callbacks
void maus_gedrueckt();
void maus_losgelassen();
void maus_bewegung();
