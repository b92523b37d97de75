// The two deterministic random generators (A: zufall01, B: zufall4/zufall,
// both seeded with 581.0), random weights, the start pattern of first
// learning and the random variation of w2 used by random search.
#pragma once

double zufall01(); // generator A, [0, 1)
double zufall4();  // generator B, [0, 1)
double zufall();   // 2 * zufall4() - 1, [-1, 1)

struct Netz;

void zufall_w1(Netz &n);          // every w1 element 2 * zufall01() - 1, 0 -> 0.0002
void zufall_w2(Netz &n);          // the same for w2
void w1w2ruecksetzen(Netz &n);    // w1 = identity, w2 = 0 but the template of output 127
// Varies a share 1/ntwert of the weights of outputs 0..126 of n.w2, by
// n.Epsilon - 0.4 times a random step from Epsilon 0.5 on, else anew.
void zufallsvarieren_w2(Netz &n);

// Both generators back to 581.0, the variation to its start (ntwert 1,
// zaehler 0); for reproducible runs in tests.
void zufall_neustart();
