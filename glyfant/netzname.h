// The typeface collection as the window program knows it, and the name a
// network goes by in the window: main hands the collection over once, the
// status line names the network through it and "Schrift laden ..." starts
// in its folder. Knows nothing of X.
#pragma once

#include <string>

#include "schriftsammlung.h"

// Makes s the collection of this run (ordner "" when none was found; an
// empty list when its list file could not be read).
void programmsammlung_setzen(Schriftsammlung s);
const Schriftsammlung &programmsammlung();

// The entry of s whose network is the file datei, however the path to it is
// spelt (./, a symbolic link, another way to the folder); -1 none.
int schrift_der_datei(const Schriftsammlung &s, const std::string &datei);

// The name of the network read from datei: its face in schriften.liste
// ("Liberation Serif") when it is one of the collection, else the file name
// without its folder; "" for "" (a network read from no file).
std::string netzname(const Schriftsammlung &s, const std::string &datei);

// Where "Schrift laden ..." starts: the collection's folder, with the file
// of the network in use when that is one of the collection ("ordner/datei"),
// else bare ("ordner/"); "" when there is no collection.
std::string schrift_startname(const Schriftsammlung &s, const std::string &netzdatei);
