// The margins of the learn boxes around their ink, measured from the learn
// list after first learning: the page reader makes its boxes like them.
#pragma once

// Margins of the learn boxes around their ink (left, top, right, bottom):
// the medians over the learn list's page samples, each measured on its own
// page; 1 pixel each until measured.
struct Lernrand {
    int links = 1, oben = 1, rechts = 1, unten = 1;
};
extern Lernrand lernrand;
// Measures lernrand from the learn list, each sample on its own page
// (probenseite); called after first learning.
void lernrand_messen();
