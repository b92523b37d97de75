// The image a page sample is prepared from: its learn box on the page with
// the ink of other characters, their fringe and specks cleared the way the
// page reader clears the neighbours of a character it judges. Values in,
// values out; touches no global.
#pragma once

#include "tinte.h"

class Bild;

// The rim of the cleared image around the box, and how far a letter's
// fringe is followed from its ink (as the page reader follows it).
constexpr int PROBENRAND = 3;

// A page sample as the preparation should see it. When the box box of seite
// holds ink of another character or fringe nearer to that than to the
// sample's own ink, or cuts a component the sample shares with a touching
// neighbour, teil becomes the box with a rim of PROBENRAND pixels (clipped
// to the page) in which the ink of other characters, their fringe and specks
// are white, im_teil the box inside teil; result true. A sample standing alone
// gives false: it is prepared from the page as it always was.
//
// Which ink is the sample's is found from the box alone: a component lying
// wholly or mostly inside it (the character, an i's dot, pieces of a broken
// letter); and the one with the most ink inside, cut at the box's left and
// right edges, when most of it lies outside but its part inside spans half
// the box (a touching pair). The rest belongs to neighbours, specks to none.
bool probe_freistellen(const Bild &seite, const Kasten &box, Bild &teil, Kasten &im_teil);
