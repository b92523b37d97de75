// Templates from several samples: after first learning (the first sample of
// each character), the weights of a character with more samples in the
// learn list are made from all of them. Writes the network it is given
// (w2 rows of the characters learned); reads the learn list.
#pragma once

struct Netz;

// How a character's template is made from its samples' prepared inputs:
// the first sample alone (first learning as it is), their mean per input,
// or per input the sign of their sum (the input most samples show).
enum class Vorlagenart { erste, mittel, mehrheit };

// Makes the template (w2 row) of every learned character that has at least
// two samples which can be prepared from all of them, as art says; erste
// changes nothing. Result: the characters whose template changed.
int vorlagen_aus_proben(Netz &netz, Vorlagenart art);
