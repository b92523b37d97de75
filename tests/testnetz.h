// The network the tests and benchmarks drive the core with step by step, and names for its
// parts as the core's functions call them: the weights and learned flags of
// the network, the input X and the outputs Y of one forward pass.
#pragma once

#include "netz.h"

inline Netz netz;
inline Matrix &w1 = netz.w1;
inline Matrix &w2 = netz.w2;
inline unsigned char (&gelernt)[128] = netz.gelernt;
inline unsigned char (&gelerntakt)[128] = netz.gelerntakt;
inline Durchlauf durchlauf;
inline Matrix &X = durchlauf.X;
inline Matrix &Y = durchlauf.Y;
