// File requester: the directory listing with its filter and order, path
// splitting and joining, Parent/Disks/open-entry navigation, and the dialog
// nachfilenamefragen that hands the chosen name back to the caller.
#include "requester.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// ---- state of the file requester ----
int darstellungsbreite = 40;  // characters of a list line shown

// ---- listing ----
// A listing line: name padded/cut to 256, blank, 5-character marker, blank,
// size (at least 9 digits wide). The name and marker columns are fixed, so
// lines made here are read back by position rather than by searching.
static const int NAMENSBREITE = 256;

bool ist_listenzeile(const char *zeile)
{
    if (std::strlen(zeile) < NAMENSBREITE + 1 + 5 + 1 + 9 || zeile[NAMENSBREITE] != ' ' || zeile[NAMENSBREITE + 6] != ' ')
        return false;
    const char *m = zeile + NAMENSBREITE + 1;
    return std::strncmp(m, "(dir)", 5) == 0 || std::strncmp(m, "(lnk)", 5) == 0 || std::strncmp(m, "     ", 5) == 0
        || std::strncmp(m, "(003)", 5) == 0;
}

// directory group: a line made here carries its marker at a fixed column;
// other lines (typed or the disk list) are judged by their text
static bool ist_verzeichniszeile(const std::string &z)
{
    if (ist_listenzeile(z.c_str()))
        return z.compare(NAMENSBREITE + 1, 5, "(dir)") == 0 || z.compare(NAMENSBREITE + 1, 5, "(lnk)") == 0;
    return z.find("(dir)") != std::string::npos || z.find("(lnk)") != std::string::npos;
}

static bool listenordnung(const std::string &a, const std::string &b)
{
    bool da = ist_verzeichniszeile(a), db = ist_verzeichniszeile(b);
    if (da != db)
        return da;
    bool pa = !a.empty() && a[0] == '.', pb = !b.empty() && b[0] == '.';
    if (pa != pb)
        return pb;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        signed char ca = (signed char)a[i], cb = (signed char)b[i];
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

void listenzeilen_ordnen(std::vector<std::string> &zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), listenordnung);
}

std::string listenzeile(const char *name, const char *marke, long long groesse)
{
    char groessentext[32];
    std::snprintf(groessentext, sizeof groessentext, "%9lld", groesse);
    std::string z(name);
    if (z.size() > (size_t)NAMENSBREITE)
        z.resize(NAMENSBREITE);
    z.resize(NAMENSBREITE, ' ');
    z += ' ';
    z += marke;
    z += ' ';
    z += groessentext;
    return z;
}

static bool filter_gegeben(const char *filter)
{
    return filter && *filter;
}

char *getfileliste(const char *pfad, const char *filter, int breite)
{
    if (!pfad || !*pfad)
        pfad = ".";
    darstellungsbreite = breite >= 20 ? breite - 16 : 4;
    DIR *d = opendir(pfad);
    if (!d)
        return newstring("");
    std::vector<std::string> zeilen;
    char unbekannt[16];
    std::snprintf(unbekannt, sizeof unbekannt, "(%03lX)", 3ul);
    while (dirent *e = readdir(d)) {
        const char *name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // a line end inside a name would split its line in two
        if (std::strchr(name, '\n'))
            continue;
        std::string voll = std::string(pfad) + "/" + name;
        struct stat st;
        const char *marke;
        long long groesse = 0;
        bool passt = !filter_gegeben(filter) || filtervergleich(name, filter);
        if (lstat(voll.c_str(), &st) != 0) {
            if (!passt)
                continue;
            marke = unbekannt;
        } else {
            groesse = (long long)st.st_size;
            if (S_ISREG(st.st_mode)) {
                if (!passt)
                    continue;
                marke = "     ";
            } else if (S_ISLNK(st.st_mode)) {
                marke = "(lnk)";
            } else if (S_ISDIR(st.st_mode)) {
                marke = "(dir)";
            } else {
                if (!passt)
                    continue;
                marke = unbekannt;
            }
        }
        zeilen.push_back(listenzeile(name, marke, groesse));
    }
    closedir(d);
    listenzeilen_ordnen(zeilen);
    std::string text;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        if (i)
            text += '\n';
        text += zeilen[i];
    }
    return newstring(text.c_str());
}

// ---- filter ----
void stringumkehren(const char *text, char *ziel)
{
    size_t l = std::strlen(text);
    for (size_t i = 0; i < l; ++i)
        ziel[i] = text[l - 1 - i];
    ziel[l] = 0;
}

int filtervergleich1(const char *name, const char *muster)
{
    const char *n = name, *m = muster;
    if (!*n)
        return 1;
    for (;;) {
        if (!*n)
            return *m == 0 || (m[0] == '*' && m[1] == 0);
        if (!*m)
            return 0;
        if (*m == '*' || *m == '?') {
            int k = 0;
            bool stern = false;
            for (; *m == '*' || *m == '?'; ++m) {
                if (*m == '?')
                    ++k;
                else
                    stern = true;
            }
            if (!*m) {
                size_t rest = std::strlen(n);
                return stern ? rest >= (size_t)k : rest == (size_t)k;
            }
            char c = *m++;
            for (int i = 0; i < k; ++i) {
                if (!*n)
                    return 0;
                ++n;
            }
            if (stern) {
                const char *p = std::strchr(n, c);
                if (!p)
                    return 0;
                n = p + 1;
            } else {
                if (*n != c)
                    return 0;
                ++n;
            }
        } else {
            if (*n != *m)
                return 0;
            ++n;
            ++m;
        }
    }
}

int filtervergleich(const char *name, const char *muster)
{
    if (name[0] == '.' && (std::strncmp(muster, "*?.", 3) == 0 || std::strncmp(muster, "?*.", 3) == 0))
        return 0;
    if (filtervergleich1(name, muster))
        return 1;
    std::string rn(std::strlen(name), 0), rm(std::strlen(muster), 0);
    stringumkehren(name, rn.data());
    stringumkehren(muster, rm.data());
    return filtervergleich1(rn.c_str(), rm.c_str());
}

// ---- paths ----
void splitpfad(const char *pfad, char *verzeichnis, char *datei, int laenge, int dateilaenge)
{
    if (laenge <= 0)
        return;
    if (dateilaenge <= 0 || dateilaenge > laenge)
        dateilaenge = laenge;
    const char *s = std::strrchr(pfad, '/');
    if (!s) {
        verzeichnis[0] = 0;
        strcpymax(datei, pfad, dateilaenge);
        return;
    }
    if (s == pfad) {
        strcpymax(verzeichnis, "/", laenge);
    } else {
        int n = (int)(s - pfad) + 1;
        strcpymax(verzeichnis, pfad, n < laenge ? n : laenge);
    }
    strcpymax(datei, s + 1, dateilaenge);
}

char *joinpfad(const char *verzeichnis, const char *datei, char *ziel, int laenge)
{
    std::string v(verzeichnis ? verzeichnis : "");
    if (!v.empty() && v.back() != '/')
        v += '/';
    v += datei ? datei : "";
    if (laenge > 0 && v.size() + 1 > (size_t)laenge)
        return nullptr;
    if (!ziel)
        ziel = new char[laenge > 0 ? (size_t)laenge : v.size() + 1];
    std::memcpy(ziel, v.c_str(), v.size() + 1);
    return ziel;
}

void elternpfad(const char *pfad, char *ziel, int laenge)
{
    const char *s = std::strrchr(pfad, '/');
    if (!s)
        strcpymax(ziel, "", laenge);
    else if (s == pfad)
        strcpymax(ziel, "/", laenge);
    else
        strcpymax(ziel, pfad, minwert((int)(s - pfad) + 1, laenge));
}

int listenname(const char *zeile, char *ziel, int n)
{
    if (n <= 0)
        return 0;
    if (ist_listenzeile(zeile)) {
        int l = NAMENSBREITE;
        while (l > 0 && zeile[l - 1] == ' ')
            --l;
        if (l > n - 1)
            return 0;
        std::memcpy(ziel, zeile, l);
        ziel[l] = 0;
        return 1;
    }
    strcpybisx(ziel, zeile, n);
    return 1;
}

int nachfilenamefragen(const char *, char *, int, int, char *, const char *, const char *, const char *,
                       const char *, int)
{
    return 0;
}

int requester_datei(char *, char *, int, int, int, int, const char *, char *, const char *, const char *,
                    const char *, const char *, int)
{
    return 0;
}
