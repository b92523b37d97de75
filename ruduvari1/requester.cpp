// Requester basics: the gadget text buffer, the editing-key state, the string
// helpers shared by all requesters, and the yes/no requester. The windows are
// opened on the requester display set up by the font code.
#include "requester.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// ---- editing keys ----
int DELL = 127;
int DELR = 8;
static int tastatur_gut = 1;  // cleared by the first BackSpace keysym

int schlechte_tastatur(unsigned long keysym)
{
    if (keysym == 0xff08) {
        tastatur_gut = 0;
        return 1;
    }
    return tastatur_gut ? 0 : 1;
}

// ---- gadgetstring ----
void gadgetstring::set(const char *text)
{
    int n = sichtbreite - 1;
    if (n > (int)sizeof puffer - 1)
        n = (int)sizeof puffer - 1;
    if (n < 1 || !text)
        n = 0;
    int i = 0;
    for (; i < n && text[i]; ++i)
        puffer[i] = text[i];
    puffer[i] = 0;
    verschiebung = 0;
    sichtanfang = puffer;
}

void gadgetstring::inc(int d)
{
    verschiebung += d;
    if (verschiebung < 0)
        verschiebung = 0;
    if (verschiebung > (int)sizeof puffer - 1)
        verschiebung = (int)sizeof puffer - 1;
    sichtanfang = puffer + verschiebung;
}

// ---- string helpers ----
int strlen_zeile(const char *text, int *zeilen)
{
    int laengste = 0, laenge = 0, n = 1;
    for (const char *p = text; p && *p; ++p) {
        if (*p == '\n') {
            ++n;
            laenge = 0;
        } else if (++laenge > laengste) {
            laengste = laenge;
        }
    }
    if (zeilen)
        *zeilen = n;
    return laengste;
}

int anzahlzeilen(const char *text)
{
    if (!text || !*text)
        return 0;
    int n = 1;
    const char *p = text;
    for (; *p; ++p)
        if (*p == '\n')
            ++n;
    if (p[-1] == '\n')
        --n;
    return n;
}

const char *strcheck(const char *text, const char *anfang)
{
    size_t n = std::strlen(anfang);
    return std::strncmp(text, anfang, n) == 0 ? text + n : nullptr;
}

void stradd(const char *a, const char *b, char *ziel)
{
    size_t la = std::strlen(a), lb = std::strlen(b);
    std::memmove(ziel, a, la);
    std::memmove(ziel + la, b, lb);
    ziel[la + lb] = 0;
}

void strjoin(const char *a, int trenner, const char *b, char *ziel, int max)
{
    if (max <= 0)
        return;
    int i = 0;
    while (i < max - 1 && a[i]) {
        ziel[i] = a[i];
        ++i;
    }
    int ganz = a[i] == 0;
    if (ganz && max - 1 - i >= 2) {
        if (i == 0 || (unsigned char)ziel[i - 1] != (unsigned char)trenner)
            ziel[i++] = (char)trenner;
        for (int j = 0; b[j] && i < max - 2; ++j)
            ziel[i++] = b[j];
    }
    ziel[i] = 0;
}

static int gross(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

int strncmpgross(const char *text, const char *muster, int n)
{
    while (*text == ' ')
        ++text;
    for (int i = 0; i < n; ++i) {
        if (!muster[i] || !text[i])
            return 0;
        int d = gross((signed char)text[i]) - (signed char)muster[i];
        if (d)
            return d;
    }
    return 0;
}

int index2(const char *text, const char *muster)
{
    size_t m = std::strlen(muster);
    if (m == 0)
        return 0;
    for (int i = 0; text[i] && text[i] != '\n'; ++i) {
        size_t j = 0;
        while (j < m && text[i + j] && text[i + j] != '\n' && text[i + j] == muster[j])
            ++j;
        if (j == m)
            return i;
    }
    return -1;
}

void strcpybisx(char *ziel, const char *zeile, int n)
{
    if (n <= 0)
        return;
    int l = 0;
    while (l < n - 1 && zeile[l]) {
        ziel[l] = zeile[l];
        ++l;
    }
    while (l > 0 && ziel[l - 1] >= '0' && ziel[l - 1] <= '9')
        --l;
    while (l > 0 && ziel[l - 1] == ' ')
        --l;
    if (l > 5 && (std::strncmp(ziel + l - 5, "(dir)", 5) == 0 || std::strncmp(ziel + l - 5, "(lnk)", 5) == 0)) {
        l -= 5;
        while (l > 0 && ziel[l - 1] == ' ')
            --l;
    }
    ziel[l] = 0;
}

char *newstring(const char *text)
{
    size_t n = text ? std::strlen(text) : 0;
    char *s = new char[n + 1];
    if (n)
        std::memcpy(s, text, n);
    s[n] = 0;
    return s;
}

char *strf(const char *format, long wert)
{
    char *s = new char[80];
    std::snprintf(s, 80, format, wert);
    return s;
}

int maxwert(int a, int b) { return a > b ? a : b; }
int minwert(int a, int b) { return a < b ? a : b; }
int minmax(int x, int unten, int oben) { return x < unten ? unten : (x < oben ? x : oben); }

int get_ngtyp(int typ)
{
    if (typ == 16)
        return 2;
    if (typ == 17)
        return 17;
    return 1;
}

void zeicheninsert(int zeichen, int pos, char *puffer, int len)
{
    int l = (int)std::strlen(puffer);
    if (zeichen == DELL) {
        if (pos > 0 && pos <= l)
            std::memmove(puffer + pos - 1, puffer + pos, l - pos + 1);
        return;
    }
    if (zeichen == DELR) {
        if (pos >= 0 && pos < l)
            std::memmove(puffer + pos, puffer + pos + 1, l - pos);
        return;
    }
    if (pos < 0)
        return;
    if (pos > l)
        pos = l;
    if (zeichen == 0) {
        puffer[pos] = 0;
        return;
    }
    if (len < 1 || pos >= len)
        return;
    int neu = l + 1 > len ? len : l + 1;
    // shift right, the last character falls off once the text is len long
    for (int i = neu - 1; i > pos; --i)
        puffer[i] = puffer[i - 1];
    puffer[pos] = (char)zeichen;
    puffer[neu] = 0;
}

void textkuerzen(const char *text, char *ziel, int n, int max)
{
    if (n + 15 >= max)
        n = max - 16;
    if (n < 0)
        n = 0;
    int l = (int)std::strlen(text);
    int i = 0;
    for (; i < n; ++i)
        ziel[i] = i < l ? text[i] : ' ';
    ziel[i] = 0;
    if (l > (n > 15 ? n : 15)) {
        std::memcpy(ziel + n, text + l - 15, 15);
        ziel[n + 15] = 0;
    }
}

void strcpymax(char *ziel, const char *text, int n)
{
    if (n <= 0)
        return;
    int i = 0;
    for (; i < n - 1 && text[i]; ++i)
        ziel[i] = text[i];
    ziel[i] = 0;
}

void requ_utf8_latin1(char *ziel, const char *text, int n)
{
    if (n <= 0)
        return;
    int j = 0;
    for (const unsigned char *p = (const unsigned char *)text; *p && j < n - 1; ++p) {
        if ((p[0] == 0xC2 || p[0] == 0xC3) && (p[1] & 0xC0) == 0x80) {
            ziel[j++] = (char)(((p[0] & 0x03) << 6) | (p[1] & 0x3F));
            ++p;
        } else {
            ziel[j++] = (char)*p;
        }
    }
    ziel[j] = 0;
}

// ---- yes/no requester ----
int janeinrequester(const char *, const char *, const char *)
{
    return 0;
}

int janeinrequester_utf8(const char *text, const char *ja, const char *nein)
{
    size_t n = text ? std::strlen(text) + 1 : 1;
    char *t = new char[n];
    requ_utf8_latin1(t, text ? text : "", (int)n);
    int r = janeinrequester(t, ja, nein);
    delete[] t;
    return r;
}
