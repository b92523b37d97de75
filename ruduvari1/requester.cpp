// Requester basics: the gadget text buffer, the editing-key state, the string
// helpers shared by all requesters, and the yes/no requester. The windows are
// opened on the requester display set up by the font code.
#include "gadgets.h"

#include <X11/keysym.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// ---- editing keys ----
int DELL = 127;
// Codes that zeicheninsert takes as delete-left (DELL) and delete-right (DELR) rather than as
// characters to insert.
int DELR = 8;
static int tastatur_gut = 1;  // cleared by the first BackSpace keysym

// Returns 1 for that keysym and, once it has been seen, for every keysym after it; before that, 0.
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
    // Copies at most sichtbreite - 1 characters and never more than the buffer holds, so
    // sichtbreite 10 keeps 9. A null text or a width below 2 leaves the buffer empty. The scroll
    // offset is reset.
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
    // The scroll offset stays between 0 and the buffer size minus 1.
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
    // Returns the longest line length and stores the number of lines. A trailing newline counts an
    // empty last line, and a null or empty text gives 0 and 1. Example: "ab\ncde" gives 3 and 2.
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
    // Unlike strlen_zeile, an empty text has 0 lines and a trailing newline adds none: "ab\n"
    // gives 1.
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
    // Returns the rest of text after the prefix anfang, or null when text does not start with it.
    size_t n = std::strlen(anfang);
    return std::strncmp(text, anfang, n) == 0 ? text + n : nullptr;
}

void stradd(const char *a, const char *b, char *ziel)
{
    size_t la = std::strlen(a), lb = std::strlen(b);
    // memmove lets ziel be the same buffer as a; ziel must hold both strings and the terminator.
    std::memmove(ziel, a, la);
    std::memmove(ziel + la, b, lb);
    ziel[la + lb] = 0;
}

// Copies a, adds trenner unless a already ends with it, then b, all within max bytes including the
// terminator. b is only added when a fitted whole and at least two places are left. Example:
// "dir", '/', "f", max 10 gives "dir/f".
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
    // Only ASCII letters are raised.
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

int strncmpgross(const char *text, const char *muster, int n)
{
    // Leading blanks of text are skipped, and only text is raised to capitals, so muster must be
    // written in capitals to match. The result is also 0 when either string ends before n
    // characters, so " au" matches "AUTO" for n 4.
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
    // Gives the position of the first whole match of muster within the first line of text, or -1.
    // A match never crosses a newline, and an empty muster gives 0.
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
    // Copies at most n - 1 characters, then strips trailing digits, blanks, and a trailing "(dir)"
    // or "(lnk)" tag with its blanks. Example: "daten  (dir)  1234" gives "daten".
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
    // Allocated with new[], so the caller frees it with delete[]; a null text gives an empty
    // string.
    size_t n = text ? std::strlen(text) : 0;
    char *s = new char[n + 1];
    if (n)
        std::memcpy(s, text, n);
    s[n] = 0;
    return s;
}

char *strf(const char *format, long wert)
{
    // The 80-byte buffer comes from new[] and is freed with delete[]; the format must consume one
    // long argument.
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

// DELL removes the character before pos, DELR the one at pos, and 0 cuts the text at pos. Any
// other character is inserted at pos, keeping at most len characters. Example: "abc" with len 3
// and 'x' at 1 gives "axb".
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
    // Keeps n below max - 15, so the head, the 15-character tail and the terminator fit. Example:
    // a 40-character text, n 10 and max 100 give the first 10 and the last 15 characters.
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
    // Copies at most n - 1 characters and always terminates when n is positive.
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
        // Two-byte sequences led by 0xC2 or 0xC3 become one Latin-1 byte, so 0xC3 0xA4 gives 0xE4.
        // Other bytes are copied unchanged, and at most n - 1 bytes are written.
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
// Geometry of the yes/no requester in pixels (rpx, rpy: requester font).
Janeinmasse janein_masse(const char *text, const char *ja, const char *nein, int rpx, int rpy)
{
    Janeinmasse m{};
    m.M = strlen_zeile(text, &m.zeilen);
    m.L = maxwert((int)std::strlen(ja), nein ? (int)std::strlen(nein) : 0);
    m.bw = (m.L + 2) * rpx;
    m.bh = 2 * rpy;
    // The window width comes from the wider of the text and the two buttons side by side.
    m.WB = (maxwert(2 * m.L + 6, m.M) + 2) * rpx + 10;
    m.tx = (m.WB - m.M * rpx) / 2;
    // h0 is three quarters of the width. It is the height for one text line and also the centre of
    // the second button; the first button is centred at a quarter, and without nein it moves to
    // the middle. Example: "Weiter?", "ja", "nein", rpx 6 give bw 36, WB 106, x1 8 and x2 61.
    int h0 = (3 * m.WB) / 4;
    if (m.zeilen == 1) {
        m.H = h0;
        m.ty = (3 * m.WB) / 12;
        m.by = (2 * h0) / 3;
    } else {
        m.H = maxwert((4 * rpy * m.zeilen) / 3 + 6 * rpy, h0);
        m.ty = 2 * rpy;
        m.by = m.H - 4 * rpy;
    }
    m.x1 = m.WB / 4 - m.bw / 2;
    m.x2 = h0 - m.bw / 2;
    if (!nein)
        m.x1 += m.WB / 4;
    return m;
}

// Returns 1 for ja and 0 for nein. It also returns 0 when no font or display is available or the
// window is closed. A null nein gives a single button.
int janeinrequester(const char *text, const char *ja, const char *nein)
{
    if (!text)
        text = "";
    if (!ja)
        ja = "ok";
    if (!requester_font_anfordern() || !requester_dpy)
        return 0;
    Display *d = requester_dpy;
    const int rpx = reqpixprobuchst_x > 0 ? reqpixprobuchst_x : 6;
    const int rpy = reqpixprobuchst_y > 0 ? reqpixprobuchst_y : 8;
    Janeinmasse m = janein_masse(text, ja, nein, rpx, rpy);
    int s = DefaultScreen(d);
    reqhigrund = WhitePixel(d, s);
    reqfogrund = BlackPixel(d, s);
    GC gc;
    Window w = requesterfenster(200, 20, m.WB, m.H, "Requester", KeyPressMask | ButtonPressMask | ExposureMask, &gc);
    // auswahl 1 means ja is preselected; antwort stays -1 until an answer is found.
    int auswahl = 1, antwort = -1;
    const int oben = m.by - rpy;
    auto knoepfe = [&]() {
        int basis = m.by + rpy - rpy / 2;
        XDrawImageString(d, w, gc, m.x1 + rpx, basis, ja, (int)std::strlen(ja));
        XDrawRectangle(d, w, gc, m.x1, oben, m.bw, m.bh);
        if (nein) {
            XDrawImageString(d, w, gc, m.x2 + rpx, basis, nein, (int)std::strlen(nein));
            XDrawRectangle(d, w, gc, m.x2, oben, m.bw, m.bh);
        }
        // The selection frame is drawn 3 pixels outside the chosen button, and the frame around
        // the other button is erased in the background colour.
        int xa = auswahl ? m.x1 : m.x2, xb = auswahl ? m.x2 : m.x1;
        XDrawRectangle(d, w, gc, xa - 3, oben - 3, m.bw + 6, m.bh + 6);
        if (nein) {
            XSetForeground(d, gc, reqhigrund);
            XDrawRectangle(d, w, gc, xb - 3, oben - 3, m.bw + 6, m.bh + 6);
            XSetForeground(d, gc, reqfogrund);
        }
    };
    XEvent ev;
    while (antwort < 0) {
        if (!requester_ereignis(w, &ev)) {
            antwort = 0;  // closed by the window manager: "no"
            break;
        }
        if (ev.type == Expose && ev.xexpose.count == 0) {
            const char *z = text;
            for (int k = 0; k < m.zeilen; ++k) {
                const char *e = std::strchr(z, '\n');
                int l = e ? (int)(e - z) : (int)std::strlen(z);
                XDrawImageString(d, w, gc, m.tx, m.ty + (4 * rpy * k) / 3, z, l);
                z = e ? e + 1 : z + l;
            }
            knoepfe();
        } else if (ev.type == ButtonPress) {
            int x = ev.xbutton.x, y = ev.xbutton.y;
            // A button is hit only strictly inside its rectangle; with one button, only ja can be
            // clicked.
            bool zeile = oben < y && y < m.by + rpy;
            if (zeile && m.x1 < x && x < m.x1 + m.bw)
                antwort = 1;
            else if (nein && zeile && m.x2 < x && x < m.x2 + m.bw)
                antwort = 0;
        } else if (ev.type == KeyPress) {
            char puffer[10];
            KeySym ks;
            // Only key presses that give exactly one character are looked at.
            if (XLookupString(&ev.xkey, puffer, sizeof puffer, &ks, nullptr) != 1)
                continue;
            char c = puffer[0];
            if (ks == XK_Escape)
                antwort = nein ? 0 : 1;  // CANCEL; a lone button has no other answer
            else if (c == ja[0])
                antwort = 1;
            else if (nein && c == nein[0])
                antwort = 0;
            else if (c == 13)
                antwort = auswahl;
            else if (c == 9 && nein) {
                // Tab toggles the preselection only when there are two buttons.
                auswahl = !auswahl;
                knoepfe();
            }
        }
    }
    requesterfenster_schliessen(w, gc);
    return antwort;
}

// ---- question with three answers ----
int frage_requester(const char *text, const char *ja, const char *nein, const char *abbrechen)
{
    // Returns 1, 0 or -1 for the three buttons through antwort_von. It also returns -1 without a
    // font or display, on Escape, or when the window is closed. -2 marks an undecided state.
    if (!requester_font_anfordern() || !requester_dpy)
        return -1;
    const char *knopf[3] = {ja ? ja : "ja", nein ? nein : "nein", abbrechen ? abbrechen : "abbrechen"};
    const int antwort_von[3] = {1, 0, -1};
    Display *d = requester_dpy;
    const int rpx = reqpixprobuchst_x > 0 ? reqpixprobuchst_x : 6;
    const int rpy = reqpixprobuchst_y > 0 ? reqpixprobuchst_y : 8;
    int zeilen = 1;
    const int M = strlen_zeile(text ? text : "", &zeilen);
    int L = 0;
    for (const char *k : knopf)
        L = maxwert(L, (int)std::strlen(k));
    // three buttons in a row under the text, the text block centred
    const int bw = (L + 2) * rpx, bh = 2 * rpy, luecke = 2 * rpx;
    const int WB = maxwert(3 * bw + 4 * luecke, (M + 4) * rpx);
    const int tx = (WB - M * rpx) / 2, ty = 2 * rpy;
    const int oben = ty + (4 * rpy * (zeilen - 1)) / 3 + 2 * rpy; // button top, a line under the text
    const int H = oben + bh + 2 * rpy;
    const int x0 = (WB - 3 * bw - 2 * luecke) / 2;
    int s = DefaultScreen(d);
    reqhigrund = WhitePixel(d, s);
    reqfogrund = BlackPixel(d, s);
    GC gc;
    Window w = requesterfenster(200, 20, WB, H, "Requester", KeyPressMask | ButtonPressMask | ExposureMask, &gc);
    int auswahl = 0, antwort = -2;
    auto knoepfe = [&]() {
        for (int i = 0; i < 3; ++i) {
            const int x = x0 + i * (bw + luecke);
            XDrawImageString(d, w, gc, x + rpx, oben + rpy + rpy / 2, knopf[i], (int)std::strlen(knopf[i]));
            doppelbox(i == auswahl, 0, reqhigrund, d, w, gc, x, oben, bw, bh);
            XDrawRectangle(d, w, gc, x, oben, bw, bh);
        }
    };
    XEvent ev;
    while (antwort == -2) {
        if (!requester_ereignis(w, &ev)) {
            antwort = -1;  // closed by the window manager: nothing decided
            break;
        }
        if (ev.type == Expose && ev.xexpose.count == 0) {
            const char *z = text ? text : "";
            for (int k = 0; k < zeilen; ++k) {
                const char *e = std::strchr(z, '\n');
                int l = e ? (int)(e - z) : (int)std::strlen(z);
                XDrawImageString(d, w, gc, tx, ty + (4 * rpy * k) / 3, z, l);
                z = e ? e + 1 : z + l;
            }
            knoepfe();
        } else if (ev.type == ButtonPress) {
            const int x = ev.xbutton.x, y = ev.xbutton.y;
            for (int i = 0; i < 3; ++i) {
                const int kx = x0 + i * (bw + luecke);
                if (kx < x && x < kx + bw && oben < y && y < oben + bh)
                    antwort = antwort_von[i];
            }
        } else if (ev.type == KeyPress) {
            char puffer[10];
            KeySym ks;
            int n = XLookupString(&ev.xkey, puffer, sizeof puffer, &ks, nullptr);
            // Escape is tested before the one-character check, so it counts whatever XLookupString
            // returned.
            if (ks == XK_Escape) {
                antwort = -1;
                continue;
            }
            if (n != 1)
                continue;
            const char c = puffer[0];
            if (c == 13) {
                antwort = antwort_von[auswahl];
            } else if (c == 9) {
                auswahl = (auswahl + 1) % 3;
                knoepfe();
            } else {
                // A letter chooses the first button whose label starts with it.
                for (int i = 0; i < 3 && antwort == -2; ++i)
                    if (c == knopf[i][0])
                        antwort = antwort_von[i];
            }
        }
    }
    requesterfenster_schliessen(w, gc);
    return antwort;
}

int janeinrequester_utf8(const char *text, const char *ja, const char *nein)
{
    // The Latin-1 result is never longer than the UTF-8 input, so a buffer of the input length
    // plus 1 holds it. The buffer is freed after the requester returns.
    size_t n = text ? std::strlen(text) + 1 : 1;
    char *t = new char[n];
    requ_utf8_latin1(t, text ? text : "", (int)n);
    int r = janeinrequester(t, ja, nein);
    delete[] t;
    return r;
}
