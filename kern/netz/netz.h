// The network as a value (weights w2, the unused first layer w1, gain and
// learning rates, the learned-character flags); the network file (".dat")
// reader and writer and the start-up network.
#pragma once

#include <cstdio>
#include <string>
#include "matrix.h"

constexpr int NNW_NX = 785; // inputs: 28 x 28 raster + bias
constexpr int NNW_NH = 785; // size of the first layer w1
constexpr int NNW_NY = 128; // outputs: one per 7-bit code
constexpr int GANZES_ZEICHEN = 127; // output that rates "one whole character", no code

// One network: its weights, what it has learned, its gain and learning
// rates, and whether it holds work not saved. Each program makes its own
// (several may exist side by side); reading takes it by const reference,
// learning by reference.
struct Netz {
    Matrix w1{NNW_NH, NNW_NX}; // nx 785, ny 785, stored in the file, unused by the forward pass
    Matrix w2{NNW_NX, NNW_NY}; // nx 785, ny 128: row j = weights of output j, column 784 the bias weight
    double ks = 0.02;          // sigmoid gain of every forward pass
    double epsilon = 0.3;      // learning rate of the back-propagation step
    double Epsilon = 0.3;      // learning rate chosen for training, 0.3
    unsigned char gelernt[128] = {};    // 1: code learned
    unsigned char gelerntakt[128] = {}; // 1: recognition may report the code
    // Set by learning (first learning, training), cleared when the network is
    // read from or written to a file: the work a user would lose on leaving.
    bool geaendert = false;
    std::string datei; // file the network was last read from or saved to ("" none)
};

// A fresh input vector (1 x 785, the bias input X[784] = 1.0) and output
// vector (1 x 128) of a forward pass.
Matrix eingabevektor();
Matrix ausgabevektor();
// The input and the outputs of one forward pass.
struct Durchlauf {
    Matrix X = eingabevektor();
    Matrix Y = ausgabevektor();
};

// Loads the network file name into n (default by g_modus when null), else a
// random w2 with bias weights 0.0001. A named file that cannot
// be opened is reported, and the random network is announced ("kein Netz
// gefunden: Zufallsnetz ..."). Returns 1 when the file was read.
int neuronen_init(Netz &n, const char *name);

// When set, the reader passes over the numbers of w1 (which no forward pass
// uses) instead of converting them; w1 then stays as it was. Their form and
// count, the structure, the learned list and w2 are checked as always.
extern bool nnw_ohne_w1;

// Reads a network file into n: gelernt, gelerntakt, w1 and w2. Each of w1 and w2
// must hold exactly its count of numbers, each followed by white space, and
// only white space may follow w2; otherwise the whole file is refused with a
// message naming the section and the number. The network is changed only
// when the file was read completely. 1 read, 0 not read.
int nnw_einlesen(Netz &n, const char *name);

// Reads the learned list of a network file up to the line end; adds to
// gelernt and copies gelernt to gelerntakt.
void gelernt_einlesen(Netz &n, FILE *f);

// Writes the network file name through a temporary file beside it, renamed
// over name only when everything was written; through a symbolic link the
// file it names is written. On failure (weights not finite, a target that is
// not a regular file, a write error) prints "Konnte Datei \"name\" nicht
// erstellen" with the cause and leaves an existing file as it was.
// 1 written, 0 failed.
int nnw_schreiben(Netz &n, const char *name);
// Writes the network file format to an open stream. 1 written, 0 on a write
// error of the stream.
int nnw_schreiben(const Netz &n, FILE *f);
// Writes the network file to name only when name does not exist yet: a
// complete, synced file appears under it or nothing does, and whatever
// stands under name (a file, a symbolic link) is left untouched. Prints
// nothing. 1 written; 0 failed with the errno in fehler (EEXIST: name is
// taken, EDOM: weights not finite).
int nnw_neu_schreiben(Netz &n, const char *name, int &fehler);

// 1 when every element of m is a finite number.
bool gewichte_endlich(const Matrix &m);

void gelernt_kopieren(const unsigned char *von, unsigned char *nach); // 128 flags
void gelernt_kopieren(const Netz &n, unsigned char *nach);            // from n.gelernt
void set_gelerntakt(Netz &n, const char *zeichen);      // only these, if learned
void set_gelerntakt_ohne(Netz &n, const char *zeichen); // all learned but these
void neuronen_speichern(const Netz &n, Matrix &w2_bak); // w2_bak = w2
void neuronen_zurueck(Netz &n, const Matrix &w2_bak);   // w2 = w2_bak
