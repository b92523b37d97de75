// Matrix: construction, copies, element-wise operators, products, sigmoid,
// printing and reading. The hot kernels live in matrixkern.cpp.
#include "matrix.h"
#include "meldung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

// Tests ny against max_elemente / nx instead of forming the product, so nx * ny is never computed
// and cannot overflow. Example: nx = ny = 5000 gives 16777216 / 5000 = 3355, and 5000 > 3355 is
// refused.
int Matrix::groesse_ok(long nx, long ny)
{
    if (nx <= 0 || ny <= 0)
        return 0;
    if (nx > max_elemente || ny > max_elemente / nx)
        return 0;
    return 1;
}

static void groesse_melden(long nx, long ny)
{
    melden(Stufe::fehler, "Fehler: unzulaessige Matrixgroesse nx=%ld ny=%ld\n", nx, ny);
}

// A block of n doubles, all 0 (n >= 0).
static Block neuer_block(long n)
{
    // A count of 0 gives a null block, which is how empty matrices and copies of them hold no
    // memory. A failed calloc throws instead of returning null.
    if (n <= 0)
        return nullptr;
    Block b(static_cast<double *>(std::calloc(static_cast<std::size_t>(n), sizeof(double))));
    if (!b)
        throw std::bad_alloc();
    return b;
}

// Assigning the new block frees the old one, and daten is then pointed at the new storage so the
// two never disagree.
void Matrix::uebernehmen(Block neu, int nx_neu, int ny_neu)
{
    block = std::move(neu);
    daten = block.get();
    nx = nx_neu;
    ny = ny_neu;
}

int Matrix::neue_groesse(int nx_neu, int ny_neu)
{
    // A refused size returns before anything is touched, so the matrix keeps its old shape and
    // values.
    if (!groesse_ok(nx_neu, ny_neu))
        return 0;
    long n = static_cast<long>(nx_neu) * ny_neu;
    // The block is reused when only the shape changes. Example: 3 x 4 to 6 x 2 keeps the 12
    // doubles and zeroes them. The zeroing matches what calloc gives a fresh block.
    if (n == anzahl() && block) {
        nx = nx_neu;
        ny = ny_neu;
        std::fill(daten, daten + n, 0.0);
    } else {
        uebernehmen(neuer_block(n), nx_neu, ny_neu);
    }
    return 1;
}

Matrix::Matrix(int nx_neu, int ny_neu)
{
    // A refused size is reported and leaves the default 0 x 0 matrix with null daten.
    if (!groesse_ok(nx_neu, ny_neu)) {
        groesse_melden(nx_neu, ny_neu);
        return;
    }
    uebernehmen(neuer_block(static_cast<long>(nx_neu) * ny_neu), nx_neu, ny_neu);
}

Matrix::Matrix(int nx_neu, int ny_neu, double wert) : Matrix(nx_neu, ny_neu)
{
    // After a refused size anzahl() is 0, so the fill writes nothing.
    std::fill(daten, daten + anzahl(), wert);
}

Matrix::Matrix(const Matrix &m)
{
    // Copying an empty matrix gets a null block, and the memcpy below is skipped because the count
    // is 0.
    uebernehmen(neuer_block(m.anzahl()), m.nx, m.ny);
    if (m.anzahl() > 0)
        std::memcpy(daten, m.daten, sizeof(double) * m.anzahl());
}

// The members already hold their defaults here, so the move assignment starts from an empty
// matrix.
Matrix::Matrix(Matrix &&m) noexcept
{
    *this = std::move(m);
}

// The self-check keeps the block from being reallocated out from under its own source.
Matrix &Matrix::operator=(const Matrix &m)
{
    if (this == &m)
        return *this;
    // same shape (w2 <-> w2_bak in training): copy without reallocating
    if (m.anzahl() != anzahl() || !block)
        uebernehmen(neuer_block(m.anzahl()), m.nx, m.ny);
    // Set even when the block was kept, because equal counts can come with a different shape, such
    // as 2 x 6 copied into 3 x 4.
    nx = m.nx;
    ny = m.ny;
    if (m.anzahl() > 0)
        std::memcpy(daten, m.daten, sizeof(double) * m.anzahl());
    return *this;
}

Matrix &Matrix::operator=(Matrix &&m) noexcept
{
    if (this == &m)
        return *this;
    // The source ends up as 0 x 0 with null daten and no block, which is a valid empty matrix.
    block = std::move(m.block);
    daten = block.get();
    nx = m.nx;
    ny = m.ny;
    m.daten = nullptr;
    m.nx = m.ny = 0;
    return *this;
}

// --- element-wise ---

Matrix &Matrix::operator+=(const Matrix &m)
{
    // On a shape mismatch the message names both shapes and this matrix stays as it was.
    if (nx != m.nx || ny != m.ny) {
        melden(Stufe::fehler, "Fehler int Matrix::operator+=() (%d,%d)+(%d,%d)\n", nx, ny, m.nx, m.ny);
        return *this;
    }
    for (long i = 0, n = anzahl(); i < n; ++i)
        daten[i] += m.daten[i];
    return *this;
}

Matrix &Matrix::operator-=(const Matrix &m)
{
    if (nx != m.nx || ny != m.ny) {
        melden(Stufe::fehler, "Fehler int Matrix::operator-=() (%d,%d)-(%d,%d)\n", nx, ny, m.nx, m.ny);
        return *this;
    }
    for (long i = 0, n = anzahl(); i < n; ++i)
        daten[i] -= m.daten[i];
    return *this;
}

Matrix &Matrix::operator*=(const Matrix &m)
{
    if (nx != m.nx || ny != m.ny) {
        melden(Stufe::fehler, "Fehler int Matrix::operator*=() (%d,%d)*(%d,%d)\n", nx, ny, m.nx, m.ny);
        return *this;
    }
    for (long i = 0, n = anzahl(); i < n; ++i)
        daten[i] *= m.daten[i];
    return *this;
}

// A scalar product has no shape to check, and on an empty matrix the loop does nothing.
Matrix &Matrix::operator*=(double f)
{
    for (long i = 0, n = anzahl(); i < n; ++i)
        daten[i] *= f;
    return *this;
}

Matrix operator+(const Matrix &a, const Matrix &b)
{
    // The result starts as a copy of a. If the shapes differ, the += only prints its message and a
    // is returned as it was.
    Matrix c(a);
    c += b;
    return c;
}

Matrix operator-(const Matrix &a, const Matrix &b)
{
    Matrix c(a);
    c -= b;
    return c;
}

// --- products ---

// The result goes to a fresh block when this is an operand (or the size
// changes), so x, y and this may be the same object.
static double *ziel_block(Matrix &ziel, Block &neu, const Matrix &x,
                          const Matrix &y, int nx, int ny)
{
    // Its own block is written directly only when this matrix is neither operand and already has n
    // elements. Otherwise the products would overwrite inputs still being read. A fresh block has
    // at least one element, even for an empty result.
    long n = static_cast<long>(nx) * ny;
    if (&ziel != &x && &ziel != &y && ziel.daten && ziel.anzahl() == n)
        return ziel.daten;
    neu = neuer_block(n > 0 ? n : 1);
    return neu.get();
}

void Matrix::matrixmult(const Matrix &x, const Matrix &y)
{
    // x has x.ny rows and x.nx columns, and y needs x.nx rows. Example: x 3 x 4 and y 4 x 2 give a
    // result with ny = 3 and nx = 2.
    if (y.ny != x.nx) {
        melden(Stufe::fehler, "Fehler: inkompatible Matrizen fuer Matrixmultiplikation\n");
        melden(Stufe::fehler, " x.nx=%d x.ny=%d  y.nx=%d y.ny=%d  (y.ny muss gleich x.nx sein)\n", x.nx, x.ny, y.nx,
               y.ny);
        return;
    }
    const int m = x.ny, n = x.nx, p = y.nx;
    Block neu;
    double *z = ziel_block(*this, neu, x, y, p, m);
    // A one-column y is the forward pass, and it goes to the matvec kernel, which gives the same
    // bits as the general loop.
    if (p == 1) {
        // x (m x n) . y (n x 1) -> z (m x 1): the forward pass
        matrixkern::matvec(x.daten, y.daten, z, m, n);
    } else {
        // x (m x n) . y (n x p) -> z (m x p)
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < p; ++c) {
                double s = 0.0;
                for (int k = 0; k < n; ++k)
                    s += x.daten[k + r * n] * y.daten[c + k * p];
                z[c + r * p] = s;
            }
    }
    // The fresh block is installed only after all sums are written. The shape is set in both
    // cases.
    if (neu)
        uebernehmen(std::move(neu), p, m);
    nx = p;
    ny = m;
}

void Matrix::matrixmult_t(const Matrix &x, const Matrix &y)
{
    // Each element (r, c) is the dot product of row r of x with row c of y, so both need the same
    // column count. Example: x 3 x 4 and y 5 x 4 give 3 x 5.
    if (y.nx != x.nx) {
        melden(Stufe::fehler, "Fehler: inkompatible Matrizen fuer Matrixmultiplikation mit transponiertem y\n");
        melden(Stufe::fehler, " x.nx=%d x.ny=%d  y.nx=%d y.ny=%d  (y.nx muss gleich x.nx sein)\n", x.nx, x.ny, y.nx,
               y.ny);
        return;
    }
    // x (m x n) . transp(y (p x n)) -> z (m x p)
    const int m = x.ny, n = x.nx, p = y.ny;
    Block neu;
    double *z = ziel_block(*this, neu, x, y, p, m);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < p; ++c) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += x.daten[k + r * n] * y.daten[k + c * n];
            z[c + r * p] = s;
        }
    if (neu)
        uebernehmen(std::move(neu), p, m);
    nx = p;
    ny = m;
}

void Matrix::matrixmult_r(const Matrix &x, const Matrix &y)
{
    // Element (r, c) sums column r of x times column c of y over their shared rows. Example: x 4 x
    // 3 and y 4 x 2 give 3 x 2.
    if (y.ny != x.ny) {
        melden(Stufe::fehler, "Fehler: inkompatible Matrizen fuer Matrixmultiplikation mit transponiertem x\n");
        melden(Stufe::fehler, " x.nx=%d x.ny=%d  y.nx=%d y.ny=%d  (y.ny muss gleich x.ny sein)\n", x.nx, x.ny, y.nx,
               y.ny);
        return;
    }
    // transp(x (n x m)) . y (n x p) -> z (m x p)
    const int m = x.nx, n = x.ny, p = y.nx;
    Block neu;
    double *z = ziel_block(*this, neu, x, y, p, m);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < p; ++c) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += x.daten[r + k * m] * y.daten[c + k * p];
            z[c + r * p] = s;
        }
    if (neu)
        uebernehmen(std::move(neu), p, m);
    nx = p;
    ny = m;
}

void Matrix::transp(const Matrix &a)
{
    // a (m x n) -> z (n x m)
    const int m = a.ny, n = a.nx;
    Block neu;
    // When a is this matrix, ziel_block always gives a fresh block, because an in-place transpose
    // would overwrite values not yet moved.
    double *z = ziel_block(*this, neu, a, a, m, n);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c)
            z[r + c * m] = a.daten[c + r * n];
    if (neu)
        uebernehmen(std::move(neu), m, n);
    nx = m;
    ny = n;
}

// --- the rest ---

void Matrix::sigmoid(double g)
{
    // g scales each value before the sigmoid. A value of 0 becomes 0.5 for any g, and for a large
    // g * v the exp term becomes 0 and the result 1.
    for (long i = 0, n = anzahl(); i < n; ++i)
        daten[i] = 1.0 / (std::exp(-(g * daten[i])) + 1.0);
}

void Matrix::print() const
{
    // Each element prints as a value, a space, then a space or a newline. Elements are therefore
    // two spaces apart, and each row ends with a space before its newline.
    for (int r = 0; r < ny; ++r)
        for (int c = 0; c < nx; ++c)
            melden(Stufe::hinweis, "%f %c", daten[c + r * nx], c == nx - 1 ? '\n' : ' ');
}

int Matrix::fread_size(FILE *f)
{
    int zeilen, spalten;
    // The file gives rows first, while neue_groesse takes columns first; the argument order below
    // swaps them back.
    if (std::fscanf(f, "%d", &zeilen) != 1 || std::fscanf(f, "%d", &spalten) != 1)
        return 0;
    return neue_groesse(spalten, zeilen);
}

int Matrix::fread(FILE *f)
{
    int summe = 0;
    // A complete read sums to anzahl(). A missing value gives 0, and end of file gives EOF (-1),
    // both lowering the sum.
    for (long i = 0, n = anzahl(); i < n; ++i)
        summe += std::fscanf(f, "%lf", &daten[i]);
    return summe;
}

int matrix_eingabe(FILE *f, Matrix &m, const char *frage, const char *text)
{
    // Without frage, an empty matrix would have nothing to read into, so its size is asked for
    // first.
    if (!frage && (m.nx <= 0 || m.ny <= 0))
        frage = "Groesse der Matrix";
    FILE *quelle = f ? f : stdin;
    if (frage) {
        // The prompt is shown only when reading from stdin, and it is flushed so it appears before
        // the wait for input.
        if (!f) {
            melden(Stufe::hinweis, "%s (Hoehe Breite):", frage);
            std::fflush(stdout);
        }
        int zeilen = 0, spalten = 0;
        // A size that cannot be read or is refused returns before neue_groesse, so m keeps its
        // shape and values.
        if (std::fscanf(quelle, "%d %d", &zeilen, &spalten) != 2 || !Matrix::groesse_ok(spalten, zeilen)) {
            melden(Stufe::fehler, "Fehler: unzulaessige Matrixgroesse (Hoehe %d, Breite %d)\n", zeilen, spalten);
            return 0;
        }
        m.neue_groesse(spalten, zeilen);
    }
    if (!f)
        melden(Stufe::hinweis, "%s (%d Werte pro Zeile):\n", text ? text : "Werte fuer Matrix eingeben", m.nx);
    // Values are read in storage order. On a missing value the function returns 0, and the values
    // read so far stay in m.
    for (int i = 0; i < m.ny; ++i) {
        if (!f) {
            melden(Stufe::hinweis, "%d. Zeile:", i + 1);
            std::fflush(stdout);
        }
        for (int c = 0; c < m.nx; ++c)
            if (std::fscanf(quelle, "%lf", &m.daten[c + i * m.nx]) != 1)
                return 0;
    }
    return 1;
}
