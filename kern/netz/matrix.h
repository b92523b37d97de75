// Matrix: dense row-major matrix of doubles with run-time size, the one numeric
// container of the network. Owns its block; every shape mismatch is printed on
// standard output and the operation is skipped (the result stays untouched).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>

// A matrix's values, from calloc: a large block of zeros (w1, which
// reading never touches) costs no memory until it is written.
struct BlockFreigabe {
    void operator()(double *p) const { std::free(p); }
};
using Block = std::unique_ptr<double[], BlockFreigabe>;

class Matrix {
public:
    double *daten = nullptr; // nx * ny values, element (r, c) at daten[c + r * nx]
    int nx = 0;              // columns
    int ny = 0;              // rows

    // Largest accepted number of elements (the biggest matrix of the
    // program, w1, holds 616,225); larger or non-positive sizes are refused.
    static constexpr long max_elemente = 1L << 24;
    // 1 when nx x ny is a size a matrix may take (both positive, product
    // within max_elemente, no overflow).
    static int groesse_ok(long nx, long ny);

    Matrix() = default;                 // empty, 0 x 0
    Matrix(int nx, int ny);             // values 0; a refused size gives an empty matrix and a message
    Matrix(int nx, int ny, double wert);// every element = wert
    Matrix(const Matrix &m);            // deep copy
    Matrix(Matrix &&m) noexcept;
    Matrix &operator=(const Matrix &m); // deep copy, safe on itself
    Matrix &operator=(Matrix &&m) noexcept;
    ~Matrix() = default;

    // element access: linear index (vectors) and (row, column)
    double &operator[](int i) { return daten[i]; }
    const double &operator[](int i) const { return daten[i]; }
    double &operator()(int r, int c) { return daten[c + r * nx]; }
    const double &operator()(int r, int c) const { return daten[c + r * nx]; }
    long anzahl() const { return static_cast<long>(nx) * ny; }

    // element-wise, shapes must be equal
    Matrix &operator+=(const Matrix &m);
    Matrix &operator-=(const Matrix &m);
    Matrix &operator*=(const Matrix &m);
    Matrix &operator*=(double f);

    // this = x . y          (x ny x nx, y nx x y.nx)
    void matrixmult(const Matrix &x, const Matrix &y);
    // this = x . transp(y)  (y.nx == x.nx)
    void matrixmult_t(const Matrix &x, const Matrix &y);
    // this = transp(x) . y  (y.ny == x.ny)
    void matrixmult_r(const Matrix &x, const Matrix &y);
    // this = transp(a)
    void transp(const Matrix &a);

    // every v -> 1 / (exp(-(g * v)) + 1)
    void sigmoid(double g);
    // row by row, "%f %c" per element
    void print() const;
    // "%d %d": rows, then columns; 0 (unchanged) when not two sane sizes
    int fread_size(FILE *f);
    // nx * ny values "%lf" in storage order; the sum of the fscanf results
    int fread(FILE *f);

    // Gives the matrix the shape nx x ny (values 0); the old block is kept
    // when the number of elements does not change. 0 when refused.
    int neue_groesse(int nx, int ny);

private:
    Block block; // owns daten
    void uebernehmen(Block neu, int nx, int ny);
};

Matrix operator+(const Matrix &a, const Matrix &b);
Matrix operator-(const Matrix &a, const Matrix &b);

// Fills m from f, or asks on standard input when f is null. With frage the
// size is read first ("%d %d": rows, columns); without frage and with a
// positive size only the values are read. Returns 1, or 0 when the size was
// refused (m unchanged) or values were missing.
int matrix_eingabe(FILE *f, Matrix &m, const char *frage, const char *text);

// Plain and fast kernels of the hot products, shared by Matrix, the forward
// pass and the update. The fast ones give the same bits as the plain ones.
namespace matrixkern {
// y (m) = w (m x n, row-major) . x (n); each sum in increasing k
void matvec_schlicht(const double *w, const double *x, double *y, int m, int n);
void matvec(const double *w, const double *x, double *y, int m, int n);
// y[i] = row zeilen[i] of w (rows of n, row-major) . x (n), for i < anzahl:
// the outputs a caller reads, each with the bits matvec gives it
void matvec_zeilen_schlicht(const double *w, const double *x, double *y, int n, const int *zeilen, int anzahl);
void matvec_zeilen(const double *w, const double *x, double *y, int n, const int *zeilen, int anzahl);
// The same for the inputs x[0..eingaben) at once (each weight read once for
// several): y[b * anzahl + i] = row zeilen[i] of w . x[b], each with the
// bits matvec_zeilen gives it
void matvec_zeilen_mehrfach_schlicht(const double *w, const double *const *x, int eingaben, double *y, int n,
                                     const int *zeilen, int anzahl);
void matvec_zeilen_mehrfach(const double *w, const double *const *x, int eingaben, double *y, int n,
                            const int *zeilen, int anzahl);
// w (m x n) -= s (m) . transp(x (n)), as the matrix form computes it:
// w[j][k] = w[j][k] - (0.0 + s[j] * x[k])
void aeusseres_abziehen_schlicht(double *w, const double *s, const double *x, int m, int n);
void aeusseres_abziehen(double *w, const double *s, const double *x, int m, int n);

// The forms by name (tests and benchmark); matvec and aeusseres_abziehen
// take the best one the processor has.
enum class Kern { schlicht, sse2, avx2, avx512 };
bool verfuegbar(Kern kern);
void matvec_mit(Kern kern, const double *w, const double *x, double *y, int m, int n);
void aeusseres_abziehen_mit(Kern kern, double *w, const double *s, const double *x, int m, int n);
void matvec_zeilen_mit(Kern kern, const double *w, const double *x, double *y, int n, const int *zeilen, int anzahl);
void matvec_zeilen_mehrfach_mit(Kern kern, const double *w, const double *const *x, int eingaben, double *y, int n,
                                const int *zeilen, int anzahl);
} // namespace matrixkern
