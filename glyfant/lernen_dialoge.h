// The learning dialogs of the window program: "Lernen ..." (its handler is
// in handler.h) and, in learn mode, the letter-metrics dialogs that run
// before "Wort scannen" reads the word.
#pragma once

// "Wort scannen" in learn mode, before the word is read: measures the word
// in the view and lets the user set bu_hoehe, bu_unterlaenge, bu_oberlaenge,
// bu_minbreite, bu_maxbreite, bu_maxabstand.
void m_wortscannen_lern();
