// The window program's observer: draws what the recognition and learning
// code reports (cut-outs and rasters at the left of the page view, the side
// panels on the right, boxes on the page, the page after a load). It is
// in force from program start on, for the program and for the tests that
// link the window program.
#pragma once

#include "beobachter.h"

class Fensterbeobachter : public Beobachter {
public:
    Fensterbeobachter();
    ~Fensterbeobachter() override;
    Fensterbeobachter(const Fensterbeobachter &) = delete;
    Fensterbeobachter &operator=(const Fensterbeobachter &) = delete;

    void ausschnitt_zeigen(Bild &b, int platz) override;
    void raster_zeigen(Bild &b, int platz, int tb, int th) override;
    void eingabe_zeigen(Matrix &x) override;
    void seitenfeld_zeigen(Bild &b, bool oben) override;
    void box_zeigen(int x1, int y1, int x2, int y2, Boxfarbe farbe) override;
    void seite_geladen() override;
    // long runs: progress, repaint and stop (lauf.h)
    void fortschritt(Lauf art, long schritt, long gesamt) override;
    bool anhalten() override;
};

// The program's one instance.
extern Fensterbeobachter fensterbeobachter;

// White screen, black pen, the page: the redraw after every change of the view.
void seite_neu_zeichnen();
