// File-name helpers (see dateiname.h).
#include "dateiname.h"
#include <cmath>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

// Start of the last path component.
static const char *basisname(const char *name)
{
    const char *s = std::strrchr(name, '/');
    return s ? s + 1 : name;
}

const char *getendung(const char *name)
{
    const char *b = basisname(name);
    // a leading '.' (hidden file, "." and "..") starts no extension
    const char *p = std::strchr(*b == '.' ? b + 1 : b, '.');
    // Without a '.', this points at the terminating NUL, so callers always get a string and
    // compare against "" with no null check: "/tmp/.bashrc" gives "", "x.tar.gz" gives ".tar.gz".
    return p ? p : name + std::strlen(name);
}

int hatendung(const char *name, const char *endung)
{
    // The extension runs from the first '.', so "a.tar.gz" does not match ".gz".
    return std::strcmp(getendung(name), endung) == 0;
}

int istppm(const char *name)
{
    return hatendung(name, ".ppm");
}

int istbilddatei(const char *name)
{
    // the last part of the extension decides: archiv.2024.png is a PNG page
    const char *e = std::strrchr(getendung(name), '.');
    if (!e)
        return 0;
    for (const char *format : {".ppm", ".pgm", ".pbm", ".pnm", ".png", ".jpg", ".jpeg", ".gif", ".tif", ".tiff",
                               ".bmp", ".webp"})
        if (strcasecmp(e, format) == 0)
            return 1;
    return 0;
}

char *ohneletztenpunkt(char *name)
{
    char *b = const_cast<char *>(basisname(name));
    char *p = std::strrchr(b, '.');
    // p != b keeps ".profile" whole; "a.b.c" becomes "a.b", cutting at the last '.', not the first
    // like getendung.
    if (p && p != b)
        *p = 0;
    return name;
}

char *endungersetzen(char *ziel, std::size_t n, const char *name, const char *endung)
{
    if (n == 0)
        return nullptr;
    std::string s = name;
    std::size_t b = s.rfind('/');
    b = (b == std::string::npos) ? 0 : b + 1;
    std::size_t p = s.rfind('.');
    // p > b leaves a '.' in a folder name alone, so "daten.d/seite" with ".txt" becomes
    // "daten.d/seite.txt".
    if (p != std::string::npos && p > b)
        s.resize(p);
    s += endung;
    // The copy needs s.size() + 1 bytes for the NUL, so an exact fit without room for it is
    // refused.
    if (s.size() >= n) {
        ziel[0] = 0;
        return nullptr;
    }
    std::memcpy(ziel, s.c_str(), s.size() + 1);
    return ziel;
}

char *anhaengen(char *text, std::size_t n, const char *zusatz)
{
    std::size_t a = std::strlen(text), z = std::strlen(zusatz);
    // a + z + 1 bytes are needed with the NUL.
    if (a + z >= n)
        return nullptr;
    std::memcpy(text + a, zusatz, z + 1);
    return text;
}

static bool istblank(char c)
{
    // Only these three count; tabs and newlines are left alone.
    return c == '(' || c == ')' || c == ' ';
}

int anzahlblanks(const char *text)
{
    int n = 0;
    for (; *text; ++text)
        n += istblank(*text);
    return n;
}

std::string escapeblanks(const char *text)
{
    std::string s;
    for (; *text; ++text) {
        if (istblank(*text))
            s += '\\';
        s += *text;
    }
    return s;
}

std::string entferneblanks(const char *text)
{
    std::string s = text;
    for (char &c : s)
        if (istblank(c))
            c = '_';
    return s;
}

static int art(const char *name, mode_t typ)
{
    struct stat st;
    if (lstat(name, &st) != 0)
        return 0;
    // With typ 0 any existing entry counts; lstat reports a link as a link, so istordner on a link
    // to a folder gives 0.
    return typ == 0 || (st.st_mode & S_IFMT) == typ;
}

int vorhanden(const char *name) { return art(name, 0); }
int istordner(const char *name) { return art(name, S_IFDIR); }
int istregulaer(const char *name) { return art(name, S_IFREG); }
int istsoftlink(const char *name) { return art(name, S_IFLNK); }

int getline(std::FILE *datei, char *buf, int n)
{
    int i = 0;
    int ergebnis = 1;
    // A line longer than n - 1 stays partly in the stream for the next call; a last line without a
    // newline is in buf while the result is 0.
    while (i < n - 1) {
        int c = std::fgetc(datei);
        if (c == EOF) {
            ergebnis = 0;
            break;
        }
        if (c == '\n')
            break;
        buf[i++] = static_cast<char>(c);
    }
    if (n > 0)
        buf[i] = 0;
    return ergebnis;
}

int fastgleich(double a, double b, double eps)
{
    return std::fabs(a - b) < eps;
}
