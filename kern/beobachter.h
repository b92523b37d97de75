// Beobachter: what the recognition and learning code would show while it
// works (cut-outs, rasters, the network input, boxes on the page, the page
// after a change) and the progress of its long loops, reported to one
// observer. The default observer does nothing and never asks to stop; the
// window program installs one that draws.
#pragma once

class Bild;
class Matrix;

// Colour of a box outlined on the page.
enum class Boxfarbe { wort, zeichen, angepasst }; // red, green, cyan

// Long loops that report their progress: samples, iterations, lines of a
// section; the page reader (seite) in thousandths of the page (gesamt 1000).
enum class Lauf { erstes_lernen, training, abschnitt, seite };

class Beobachter {
public:
    virtual ~Beobachter() = default;

    // Input preparation. platz 0 is the square at the top-left corner of the
    // page view, 1 the square below it.
    virtual void ausschnitt_zeigen(Bild &, int /*platz*/) {}
    // The 28 x 28 raster made of a cut-out of tb x th pixels.
    virtual void raster_zeigen(Bild &, int /*platz*/, int /*tb*/, int /*th*/) {}
    // The input vector X as the network sees it.
    virtual void eingabe_zeigen(Matrix &) {}
    // Recognition from a point: the character's cut-out, then its raster,
    // in the side panel.
    virtual void seitenfeld_zeigen(Bild &, bool /*oben*/) {}
    // A box on the page, corners in page pixels.
    virtual void box_zeigen(int, int, int, int, Boxfarbe) {}
    // A new page was loaded.
    virtual void seite_geladen() {}

    // Step `schritt` of at most `gesamt` (0: open-ended) of a long loop.
    virtual void fortschritt(Lauf, long /*schritt*/, long /*gesamt*/) {}
    // Asked at every safe point of a long loop: true ends it there.
    virtual bool anhalten() { return false; }
};

// The observer in force (never null).
Beobachter &beobachter();
// Installs b; nullptr brings back the default observer. b must outlive
// its installation.
void beobachter_setzen(Beobachter *b);
