// File requester: the directory listing with its filter and order, path
// splitting and joining, Parent/Disks/open-entry navigation, and the dialog
// nachfilenamefragen that hands the chosen name back to the caller.
#include "gadgets.h"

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
    // Accepts only a line in the layout made by listenzeile: at least 256+1+5+1+9 = 272
    // characters, blanks at columns 256 and 262, and one of the four markers in columns 257 to
    // 261. The length test runs first, so the column reads that follow stay inside the string.
    // Disk-list lines and typed text fail here and are judged by text search instead.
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
    // A disk-list line carries neither marker, so it sorts with the file group.
    return z.find("(dir)") != std::string::npos || z.find("(lnk)") != std::string::npos;
}

// Ordering for the stable sort: the directory group (dir and lnk) comes before everything else.
// Inside a group, names not starting with '.' come before dot names. After that the lines compare
// byte by byte as signed chars, so a byte such as 0xE4 (-28) sorts before 'A' (65).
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
    // Lines built by listenzeile have equal name columns, so the name decides first. For example
    // "ab" padded with a blank sorts before "abc", because ' ' (32) is less than 'c'.
    return a.size() < b.size();
}

void listenzeilen_ordnen(std::vector<std::string> &zeilen)
{
    // Stable, so lines that compare equal keep their readdir order.
    std::stable_sort(zeilen.begin(), zeilen.end(), listenordnung);
}

// Example: "a.txt", marker of five blanks, size 1234 gives "a.txt", then 251 blanks, a blank, the
// marker, a blank and "     1234", 272 characters in all. A size wider than nine digits only
// lengthens the line. ist_listenzeile checks just the minimum length, so such a line is still
// accepted.
std::string listenzeile(const char *name, const char *marke, long long groesse)
{
    char groessentext[32];
    std::snprintf(groessentext, sizeof groessentext, "%9lld", groesse);
    std::string z(name);
    // Longer names are cut at 256, so listenname later returns the shortened name.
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
    // Example: breite 40 gives 24 shown characters; any width below 20 gives 4.
    darstellungsbreite = breite >= 20 ? breite - 16 : 4;
    DIR *d = opendir(pfad);
    // An unreadable directory yields an empty string rather than null. Callers can therefore
    // always copy it and delete[] it.
    if (!d)
        return newstring("");
    std::vector<std::string> zeilen;
    char unbekannt[16];
    // Marker used for entries that lstat cannot read and for entries that are not regular files,
    // links or directories. It has five characters, like the other markers.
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
        // The filter is applied only to regular files and the unknown kinds. Directories and links
        // are always listed, so with a filter such as "*.txt" the user can still move between
        // folders.
        bool passt = !filter_gegeben(filter) || filtervergleich(name, filter);
        // lstat does not follow links, so a link to a folder is marked "(lnk)". Navigation treats
        // that marker like "(dir)".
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
    // Lines are joined with '\n' and no trailing line end. The result comes from newstring and is
    // released with delete[] by fileliste_aktualisieren and requester_datei.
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
    // ziel must hold strlen(text)+1 bytes, including the terminator written at ziel[l].
    size_t l = std::strlen(text);
    for (size_t i = 0; i < l; ++i)
        ziel[i] = text[l - 1 - i];
    ziel[l] = 0;
}

// Greedy matcher without backtracking. A run of wildcards counts its '?' as k and notes any '*'.
// If the run ends the pattern, the rest of the name must be at least k long (with '*') or exactly
// k long (without). Otherwise the next literal c is taken and k name characters are skipped. With
// '*' the match then jumps to the first c; without '*' c must come next.
int filtervergleich1(const char *name, const char *muster)
{
    const char *n = name, *m = muster;
    // An empty name matches every pattern.
    if (!*n)
        return 1;
    for (;;) {
        // Once the name is used up, it matches only if the pattern has ended too, or only a single
        // '*' is left.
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

// Example: "a.b.txt" against "*.txt" fails forward, because the first '.' leaves "b.txt" to
// compare against "txt". Reversed, "txt.b.a" against "txt.*" matches, because the literals agree
// and the trailing star accepts the rest.
int filtervergleich(const char *name, const char *muster)
{
    // Dot names are refused outright for patterns starting with "*?." or "?*.".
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
    // A non-positive file length, or one larger than laenge, falls back to laenge.
    if (dateilaenge <= 0 || dateilaenge > laenge)
        dateilaenge = laenge;
    const char *s = std::strrchr(pfad, '/');
    if (!s) {
        verzeichnis[0] = 0;
        strcpymax(datei, pfad, dateilaenge);
        return;
    }
    // When the only slash is the first character, "/" stays as the folder. Cutting before it would
    // leave an empty folder, which reads as relative.
    if (s == pfad) {
        strcpymax(verzeichnis, "/", laenge);
    } else {
        int n = (int)(s - pfad) + 1;
        // The slash offset plus one is passed as the strcpymax limit, capped at laenge.
        strcpymax(verzeichnis, pfad, n < laenge ? n : laenge);
    }
    strcpymax(datei, s + 1, dateilaenge);
}

// Puts exactly one slash between the parts. For example "/tmp" and "a" give "/tmp/a", which needs
// 7 bytes. When laenge is positive and too small, the function returns nullptr and writes nothing.
// A null ziel gets a new[] buffer, which the caller then owns.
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

// Example: folder "/home/u" with typed name "src/a.c" gives "/home/u/src/a.c". A typed "/etc/x"
// replaces the folder and gives "/etc/x". An empty folder with "a" gives "a".
std::string dateifeld_zusammensetzen(const char *verzeichnis, const char *datei)
{
    std::string d = datei ? datei : "";
    std::string v = verzeichnis ? verzeichnis : "";
    std::string::size_type strich = d.rfind('/');
    if (strich != std::string::npos) {
        // the folder part of the typed name joins the path (or replaces it
        // when absolute), so a name never lands under a folder twice
        std::string teil = d.substr(0, strich + 1);
        d.erase(0, strich + 1);
        if (teil[0] == '/')
            v = teil;
        else if (v.empty() || v.back() == '/')
            v += teil;
        else
            v += "/" + teil;
    }
    if (!v.empty() && v.back() != '/')
        v += '/';
    return v + d;
}

void elternpfad(const char *pfad, char *ziel, int laenge)
{
    const char *s = std::strrchr(pfad, '/');
    // No slash gives an empty path, and a leading-only slash gives "/". Otherwise the copy is
    // limited at the last slash, capped at laenge.
    if (!s)
        strcpymax(ziel, "", laenge);
    else if (s == pfad)
        strcpymax(ziel, "/", laenge);
    else
        strcpymax(ziel, pfad, minwert((int)(s - pfad) + 1, laenge));
}

// For layout lines, the trailing blanks of the name column are dropped. The function returns 0
// instead of truncating when the name needs more than n-1 characters. Any other line goes through
// strcpybisx unchanged in meaning.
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

// ---- navigation inside the open file requester ----
int aktiver_requester[3];
// Points into the filter field's own buffer, so text edited in the filter field takes effect at
// the next listing.
const char *g_filter;
// One-step memory for going back: the path shown before the last ngnextdir descent. olddirflag
// tells whether it is still unused.
char olddirname[1024];
int olddirflag;

// These lines have no marker column. ngnextdir resolves them through the word before "(disk)".
static const char DISKLISTE[] = "ROOT        (disk)\nHOME        (disk)\nPWD         (disk)\nCDROM       (disk)";

static gadgetstring &pfadfeld() { return gadgetstr[aktiver_requester[1]]; }
// The list gadget sits directly before the path field, matching the field order built in
// requester_datei.
static NewGadget *listengadget() { return &newgadgets[aktiver_requester[1] - 1]; }

void fileliste_aktualisieren(Gadget2 *liste, const char *pfad)
{
    char *t = getfileliste(pfad, g_filter, 40);
    fileliste_ins_gadget_kopieren(t, liste);
    delete[] t;
}

// puts a new path into the path field; refused when the field cannot hold it
static int pfad_setzen(const char *pfad)
{
    gadgetstring &f = pfadfeld();
    // The field must keep room for its terminator, so with sichtbreite 1024 at most 1023
    // characters fit.
    if ((int)std::strlen(pfad) > f.sichtbreite - 1) {
        std::printf("Pfad zu lang: %s\n", pfad);
        return 0;
    }
    f.set(pfad);
    return 1;
}

void ngnewpath(NewGadget *)
{
    // a name typed with a folder part: the folder goes to the path field,
    // the file field keeps the bare name
    gadgetstring &datei = gadgetstr[aktiver_requester[2]];
    // Example: path "/home/u" with file field "src/a.c" becomes path "/home/u/src/" and file
    // "a.c". If the path is refused, the file field is left as it was. The list is refreshed
    // either way.
    if (std::strchr(datei.puffer, '/')) {
        std::string ganz = dateifeld_zusammensetzen(pfadfeld().puffer, datei.puffer);
        std::string::size_type strich = ganz.rfind('/');
        if (pfad_setzen(ganz.substr(0, strich + 1).c_str()))
            datei.set(ganz.c_str() + strich + 1);
    }
    fileliste_aktualisieren(listengadget()->gadget2, pfadfeld().puffer);
}

int ngnewdir(Window, GC, NewGadget *g, int index, char was)
{
    // was 0 means a button press. The letter is then taken from the first non-blank character of
    // the button text, so " Parent" gives 'P'.
    bool vom_knopf = was == 0;
    if (vom_knopf) {
        const char *t = g[index].text ? g[index].text : "";
        while (*t == ' ')
            ++t;
        was = *t;
    }
    if (was == 'P') {
        std::string start(pfadfeld().puffer);
        // Only for a button press: an empty path or "." is replaced by the working directory, so
        // the parent has something to strip.
        if (vom_knopf && (start.empty() || start == ".")) {
            char cwd[4096];
            start = getcwd(cwd, sizeof cwd) ? cwd : "../x";
        }
        // Two extra bytes leave room for the "/" result of a short path.
        std::string eltern(start.size() + 2, 0);
        elternpfad(start.c_str(), eltern.data(), (int)eltern.size());
        if (!pfad_setzen(eltern.c_str()))
            return 0;
        fileliste_aktualisieren(listengadget()->gadget2, eltern.c_str());
        return 1;
    }
    if (was == 'D') {
        // The path field shows "$DISKS" while the fixed disk list replaces the listing. The result
        // of pfad_setzen is not checked here.
        pfad_setzen("$DISKS");
        fileliste_ins_gadget_kopieren(DISKLISTE, listengadget()->gadget2);
        return 1;
    }
    unsigned char z = (unsigned char)was;
    // Any other letter is reported with its code. It is shown as a character only in the range 32
    // to 122.
    std::printf("Error in ngnewdir(): c1=0x%02X='%c' GadgetText='%s'\n", z, (z >= 32 && z <= 122) ? z : ' ',
                listengadget()->text ? listengadget()->text : "");
    return 0;
}

int ngnextdir(Window w, GC gc, NewGadget *liste, int zeile, int zurueck)
{
    Gadget2 *l = liste->gadget2;
    if (zurueck) {
        // Going back works once: the flag is cleared before restoring, so a second request returns
        // 0.
        if (!olddirflag)
            return 0;
        olddirflag = 0;
        if (!pfad_setzen(olddirname))
            return 0;
        fileliste_aktualisieren(l, olddirname);
        return 1;
    }
    // The row on screen is offset by the list's scroll position l->erste.
    int i = l->erste + zeile;
    if (zeile < 0 || i >= l->anzahl)
        return 0;
    const char *z = l->zeilen[i];
    if (std::strcmp(z, "..") == 0)
        return ngnewdir(w, gc, liste, 0, 'P');
    if (!*z)
        return 0;
    std::string neu;
    // Disk entry: the trimmed word before "(disk)" is looked up as an environment variable, as for
    // HOME or PWD. If unset, ROOT falls back to "/" and CDROM to "/cdrom"; any other word is used
    // as the path itself.
    if (std::strstr(z, "(disk)") && !ist_listenzeile(z)) {
        std::string name(z, std::strstr(z, "(disk)"));
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        const char *e = std::getenv(name.c_str());
        if (e && *e)
            neu = e;
        else if (name == "ROOT")
            neu = "/";
        else if (name == "CDROM")
            neu = "/cdrom";
        else
            neu = name;
    } else {
        // Only directory and link lines are entered. Column 257 is NAMENSBREITE+1. Lines not in
        // the layout must carry the marker between blanks. A file line returns 0.
        bool verzeichnis = ist_listenzeile(z)
            ? (std::strncmp(z + 257, "(dir)", 5) == 0 || std::strncmp(z + 257, "(lnk)", 5) == 0)
            : (std::strstr(z, " (dir) ") || std::strstr(z, " (lnk) "));
        if (!verzeichnis)
            return 0;
        char name[1024];
        if (!listenname(z, name, sizeof name))
            return 0;
        neu = pfadfeld().puffer;
        if (!neu.empty() && neu.back() != '/')
            neu += '/';
        neu += name;
    }
    if (neu.size() > sizeof olddirname - 1) {
        std::printf("Pfad zu lang: %s\n", neu.c_str());
        return 0;
    }
    // The old path is saved only after the new one is accepted, so a refused step keeps the
    // previous back target.
    std::string alt(pfadfeld().puffer);
    if (!pfad_setzen(neu.c_str()))
        return 0;
    strcpymax(olddirname, alt.c_str(), sizeof olddirname);
    olddirflag = 1;
    fileliste_aktualisieren(l, neu.c_str());
    return 1;
}

int neuerdateitext(Window w, GC gc, int promptabstand, NewGadget *liste, int zeile, int anzahl, int x, int y)
{
    Gadget2 *l = liste->gadget2;
    // The row is clamped to the last entry. An empty list leaves i at -1, which skips the copy.
    int i = l->erste + (zeile < 0 ? 0 : zeile);
    if (i > l->anzahl - 1)
        i = l->anzahl - 1;
    if (aktiver_requester[0] && i >= 0) {
        gadgetstring &f = gadgetstr[aktiver_requester[2]];
        char name[1024];
        // The chosen name goes into the file field only when it fits, and the field is left
        // unchanged otherwise.
        if (listenname(l->zeilen[i], name, sizeof name) && (int)std::strlen(name) <= f.sichtbreite - 1)
            f.set(name);
    }
    gadgets_anschreiben(w, gc, anzahl, promptabstand, 0, -1);
    int erste = l->erste;
    // Both coordinates negative means keyboard use, so the row itself is passed on as the cursor
    // start.
    int r = eingabekursor(w, gc, liste, x, y, (x < 0 && y < 0) ? zeile : -1);
    if (l->erste != erste) {
        // the scroll column moved the list: show it and the bar again
        gadgets_anschreiben(w, gc, anzahl, promptabstand, 0, -1);
        r = eingabekursor(w, gc, liste, -1, -1, r);
    }
    return r;
}

// ---- the dialog ----
int requester_datei(char *pfad, char *datei, int pfadlaenge, int dateilaenge, int sichtzeilen, int flags,
                    const char *titel, char *filter, const char *oktext, const char *canceltext,
                    const char *parenttext, const char *diskstext, int filterlaenge)
{
    if (!requester_font_anfordern() || !requester_dpy)
        return 0;
    const int rpx = reqpixprobuchst_x > 0 ? reqpixprobuchst_x : 6;
    const int rpy = reqpixprobuchst_y > 0 ? reqpixprobuchst_y : 8;
    // Example with an 8-pixel cell: gaps g = 4 and g2 = 12. The field height hh is 12.
    int g = rpy / 2, g2 = 3 * (rpy / 2);
    if (rpy <= 4) {
        g = 2;
        g2 = 6;
    }
    int hh = (rpy * 3) / 2;
    // Keeps hh - rpy even so the text sits centred. For rpy 7, hh 10 becomes 11.
    if ((hh - rpy) % 2)
        ++hh;
    char *liste = getfileliste(pfad, filter, 40);
    const bool deutsch = flags & 1;
    struct Feld {
        int typ;
        const char *label, *start;
        int sichtbreite, grenze;
    };
    Feld felder[4];
    int n = 0;
    // Field order: optional filter, list, path, file. So the path is at index 1 or 2, the list is
    // just before it, and the file is just after it.
    if (filter)
        felder[n++] = {1, " Filt:", filter, 1024, filterlaenge > 0 ? filterlaenge - 1 : 80};
    felder[n++] = {17, "", "Files ", 1024, 80};
    const int pfadindex = n;
    felder[n++] = {1, deutsch ? " Pfad:" : " Path:", pfad, pfadlaenge, pfadlaenge - 1};
    felder[n++] = {1, deutsch ? "Datei:" : " File:", datei, dateilaenge, dateilaenge - 1};
    int y = g, weiteste = 50;
    for (int k = 0; k < n; ++k) {
        NewGadget &ng = newgadgets[k];
        gadgetstring &s = gadgetstr[k];
        ng = NewGadget{};
        ng.x = (short)(6 * rpx);
        ng.y = (short)y;
        ng.nummer = (unsigned short)k;
        ng.typ = felder[k].typ;
        ng.text = felder[k].typ == 17 ? liste : felder[k].label;
        s.sichtbreite = minwert(felder[k].sichtbreite, (int)sizeof s.puffer);
        s.set(felder[k].start);
        // The edit limit is at least the length of the start text, clamped to 1 up to the buffer
        // size minus 1.
        feldgrenze[k] = minmax(maxwert(felder[k].grenze, (int)std::strlen(s.puffer)), 1, (int)sizeof s.puffer - 1);
        int wl = maxwert(40, maxwert((int)std::strlen(felder[k].typ == 17 ? "Files " : felder[k].label),
                                     (int)std::strlen(felder[k].start)));
        // At least 40 characters wide. With rpx 6 that is (40+1)*6 = 246 pixels.
        int bw = maxwert((wl + 1) * rpx, 5 * rpx);
        if (felder[k].typ == 17) {
            ng.breite = (short)bw;
            // Example: rpy 8 with 10 rows gives 2*2 + 10*10 = 104 pixels.
            ng.hoehe = (short)(2 * (rpy / 3) + sichtzeilen * ((rpy * 5) / 4));
            machgadget(&ng, sichtzeilen);  // widens the box for the scroll bar
            y += ng.hoehe + g2;
        } else {
            ng.breite = (short)(bw + (rpx * 3) / 2);
            ng.hoehe = (short)hh;
            y += hh + g;
        }
        weiteste = maxwert(weiteste, ng.x + ng.breite);
    }
    int yb = y + g2;
    // Four buttons of 9*rpx share the row with five gaps of t. For example W 400 and rpx 6 give t
    // = (400-216)/5 = 36. Too little room widens the window to 36*rpx+10 with gaps of 2.
    int W = weiteste + 6 * rpx, t = (W - 36 * rpx) / 5;
    if (W - 36 * rpx < 10) {
        W = 36 * rpx + 10;
        t = 2;
    }
    const char *knopftexte[4] = {parenttext, diskstext, oktext, canceltext};
    const int knopfx[4] = {9 * rpx + 2 * t, 18 * rpx + 3 * t, t, W - t - 9 * rpx};
    for (int k = 0; k < 4; ++k) {
        NewGadget &ng = newgadgets[n + k];
        ng = NewGadget{};
        ng.x = (short)knopfx[k];
        ng.y = (short)yb;
        ng.breite = (short)(9 * rpx);
        ng.hoehe = (short)hh;
        ng.text = knopftexte[k] ? knopftexte[k] : "";
        ng.nummer = (unsigned short)(n + k);
        ng.typ = 16;
    }
    int H = maxwert(yb + hh + 2 * rpy, 40);
    aktiver_requester[0] = filter ? 17 : 16;
    aktiver_requester[1] = pfadindex;
    aktiver_requester[2] = pfadindex + 1;
    g_filter = filter ? gadgetstr[0].puffer : nullptr;
    int r = xrequester_start(n + 4, newgadgets, hh, 2 * rpy, W, H, titel, filter ? 17 : 16);
    // The filter text is written back even when the dialog is cancelled. Path and file are written
    // back only when r is 1.
    if (filter && filterlaenge > 0)
        strcpymax(filter, gadgetstr[0].puffer, filterlaenge);
    if (r == 1) {
        strcpymax(pfad, gadgetstr[pfadindex].puffer, pfadlaenge);
        strcpymax(datei, gadgetstr[pfadindex + 1].puffer, dateilaenge);
    }
    // The list gadget's data and the listing text are released only after the dialog has returned.
    gadget2_freigeben(newgadgets[pfadindex - 1].gadget2);
    delete[] liste;
    g_filter = nullptr;
    return r;
}

static const char *oktext_aus_titel(const char *titel)
{
    const char *t = titel ? titel : "";
    // Leading blanks are skipped and case is ignored, so "  Save project" yields "  SAVE".
    while (*t == ' ')
        ++t;
    if (strncmpgross(t, "LOAD", 4) == 0 || strncmpgross(t, "LADE", 4) == 0)
        return "  LOAD";
    if (strncmpgross(t, "SAVE", 4) == 0 || strncmpgross(t, "SPEI", 4) == 0)
        return "  SAVE";
    return "   OK";
}

const char *requ_oktext(const char *titel) { return oktext_aus_titel(titel); }

int nachfilenamefragen(const char *titel, char *pfad, int laenge, int flags, char *filter, const char *oktext,
                       const char *canceltext, const char *parenttext, const char *diskstext, int filterlaenge)
{
    // The path is split into a folder of up to 1024 bytes and a name of up to 256. The dialog
    // shows 10 list rows.
    char kopie[1024], verzeichnis[1024], datei[256];
    strcpymax(kopie, pfad, sizeof kopie);
    splitpfad(kopie, verzeichnis, datei, sizeof verzeichnis, sizeof datei);
    if (!oktext)
        oktext = oktext_aus_titel(titel);
    int r = requester_datei(verzeichnis, datei, sizeof verzeichnis, sizeof datei, 10, flags, titel ? titel : "",
                            filter, oktext, canceltext, parenttext, diskstext, filterlaenge);
    if (r != 1)
        return 0;
    // The two fields are rejoined so that a folder part typed into the name field still lands in
    // the path.
    std::string ganz = dateifeld_zusammensetzen(verzeichnis, datei);
    // pfad is changed only on OK and only when the joined name fits in laenge-1 characters.
    // Otherwise the function returns 0 and pfad keeps its old text.
    int ok = laenge > 0 && (int)ganz.size() <= laenge - 1;
    if (ok)
        std::memcpy(pfad, ganz.c_str(), ganz.size() + 1);
    else
        std::printf("Dateiname zu lang (hoechstens %d Zeichen): %s\n", laenge > 0 ? laenge - 1 : 0, ganz.c_str());
    return ok;
}
