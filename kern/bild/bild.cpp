// The page image and its loader (see bild.h): PPM P6 reader, conversion of
// other formats through a private temporary file, grey statistics.
#include "bild.h"
#include "beobachter.h"
#include "dateiname.h"
#include "dateipruefung.h"
#include "pfad.h"
#include "programm.h"
#include "shell.h"
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

Bild bild;
std::string seitenpfad;

// Largest accepted page: a 600 dpi A3 scan is about 7000 x 9900 pixels,
// some 70 million; the budget is checked from the header before allocating.
static constexpr int SEITE_MAX = 65535;
static constexpr std::size_t PIXEL_MAX = 100'000'000;

void grau_statistik(Bild &b)
{
    std::size_t n = b.daten ? b.groesse() : 0;
    if (n == 0) {
        b.mingrau = 255;
        b.maxgrau = 0;
        b.mittelgrau = 0;
        return;
    }
    int lo = 255, hi = 0;
    std::uint64_t summe = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int g = b.daten[i];
        if (g < lo) lo = g;
        if (g > hi) hi = g;
        summe += static_cast<std::uint64_t>(g);
    }
    b.mingrau = lo;
    b.maxgrau = hi;
    b.mittelgrau = static_cast<int>(summe / n);
}

// One decimal number of the header after optional white space; -1 when there
// is none, SEITE_MAX + 1 (too large) once it passes the largest useful value.
static long kopfzahl(std::FILE *f)
{
    int c;
    for (;;) {
        do
            c = std::fgetc(f);
        while (c != EOF && std::isspace(c));
        if (c != '#')
            break;
        // a comment runs to the end of its line (tools write "# Created by ...")
        while (c != EOF && c != '\n' && c != '\r')
            c = std::fgetc(f);
    }
    if (c == '+')
        c = std::fgetc(f);
    if (c == '-') {
        // a negative size is as wrong as a missing one, but say it is a number
        c = std::fgetc(f);
        if (c == EOF || !std::isdigit(c))
            return -1;
        while (c != EOF && std::isdigit(c))
            c = std::fgetc(f);
        if (c != EOF)
            std::ungetc(c, f);
        return -2;
    }
    if (c == EOF || !std::isdigit(c))
        return -1;
    long wert = 0;
    while (c != EOF && std::isdigit(c)) {
        if (wert <= SEITE_MAX)
            wert = wert * 10 + (c - '0');
        c = std::fgetc(f);
    }
    if (c != EOF)
        std::ungetc(c, f);
    return wert > SEITE_MAX ? SEITE_MAX + 1 : wert;
}

int ppm_lesen(const char *datei, Bild &b)
{
    bool kein_regulaer;
    std::FILE *f = regulaere_datei_fopen(datei, &kein_regulaer);
    if (!f) {
        if (!kein_regulaer)
            std::printf("kann \"%s\" nicht oeffnen\n", datei);
        return 0;
    }
    int ok = ppm_lesen(f, datei, b);
    std::fclose(f);
    return ok;
}

// Bytes left to read in f when it is a regular file, else -1 (a pipe).
static long long rest_der_datei(std::FILE *f)
{
    int fd = fileno(f);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    long pos = std::ftell(f);
    if (pos < 0)
        return -1;
    return std::max<long long>(0, static_cast<long long>(st.st_size) - pos);
}

static void daten_zu_kurz(const char *datei, std::size_t gelesen, std::size_t zeilenlaenge, long hoehe)
{
    std::printf("Fehler in \"%s\": Bilddaten zu kurz (%zu von %zu Bytes, %zu von %ld Zeilen vollstaendig)\n",
                datei, gelesen, zeilenlaenge * static_cast<std::size_t>(hoehe), gelesen / zeilenlaenge, hoehe);
}

int ppm_lesen(std::FILE *f, const char *datei, Bild &b)
{
    int c1 = std::fgetc(f), c2 = std::fgetc(f);
    if (c1 != 'P' || c2 != '6') {
        std::printf("Fehler in \"%s\": P6 fehlt\n", datei);
        return 0;
    }
    // The magic number ends at white space: "P69999" is a P6 glued to a
    // number, not a header. A comment may follow the white space.
    int trenner = std::fgetc(f);
    if (trenner == EOF || !std::isspace(trenner)) {
        std::printf("Fehler in \"%s\": kein Leerraum nach P6\n", datei);
        return 0;
    }
    long breite = kopfzahl(f);
    long hoehe = breite == -1 ? -1 : kopfzahl(f);
    long tiefe = hoehe == -1 ? -1 : kopfzahl(f);
    if (breite == -1 || hoehe == -1 || tiefe == -1) {
        std::printf("Fehler in \"%s\": Kopf unlesbar (Breite Hoehe Maximalwert erwartet)\n", datei);
        return 0;
    }
    if (argflag['V'])
        std::printf("breite=%ld hoehe=%ld tiefe=%ld\n", breite, hoehe, tiefe);
    if (breite <= 0 || hoehe <= 0 || breite > SEITE_MAX || hoehe > SEITE_MAX ||
        static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe) > PIXEL_MAX) {
        std::printf("Fehler in \"%s\": unzulaessige Bildgroesse (Breite und Hoehe 1 bis %d, hoechstens %zu Pixel)\n",
                    datei, SEITE_MAX, PIXEL_MAX);
        return 0;
    }
    if (tiefe <= 0 || tiefe > 65535) {
        std::printf("Fehler in \"%s\": unzulaessiger Maximalwert (1 bis 65535)\n", datei);
        return 0;
    }
    const int bytes = tiefe > 255 ? 2 : 1;
    const std::size_t zeilenlaenge = static_cast<std::size_t>(breite) * 3 * bytes;
    // exactly one white space character (mostly '\n') before the pixels
    int c = std::fgetc(f);
    if (c == EOF) {
        daten_zu_kurz(datei, 0, zeilenlaenge, hoehe);
        return 0;
    }
    if (!std::isspace(c)) {
        std::printf("Fehler in \"%s\": kein Leerraum nach dem Maximalwert\n", datei);
        return 0;
    }
    // a short regular file is refused before the page memory is taken
    long long rest = rest_der_datei(f);
    if (rest >= 0 && static_cast<unsigned long long>(rest) < zeilenlaenge * static_cast<std::size_t>(hoehe)) {
        daten_zu_kurz(datei, static_cast<std::size_t>(rest), zeilenlaenge, hoehe);
        return 0;
    }

    Bild neu;
    neu.anlegen(static_cast<int>(breite), static_cast<int>(hoehe));
    std::vector<unsigned char> zeile(zeilenlaenge);
    for (long y = 0; y < hoehe; ++y) {
        std::size_t gelesen = std::fread(zeile.data(), 1, zeilenlaenge, f);
        if (gelesen < zeilenlaenge) {
            daten_zu_kurz(datei, static_cast<std::size_t>(y) * zeilenlaenge + gelesen, zeilenlaenge, hoehe);
            return 0;
        }
        unsigned char *ziel = &neu.daten[static_cast<std::size_t>(y) * static_cast<std::size_t>(breite)];
        const unsigned char *p = zeile.data();
        for (long x = 0; x < breite; ++x, p += 3 * bytes) {
            // with two bytes per colour only the high (first) byte counts
            int r = p[0], g = p[bytes], bl = p[2 * bytes];
            ziel[x] = static_cast<unsigned char>((r + g + bl + 1) / 3);
        }
    }
    b.breite = neu.breite;
    b.hoehe = neu.hoehe;
    b.daten = std::move(neu.daten);
    return 1;
}

// A page in any other format: the converter reads the file we opened on its
// standard input and hands the PPM over a pipe.
static int konvertiert_lesen(const char *name, const char *quelle, Bild &b)
{
    int fd = regulaere_datei_oeffnen(quelle);
    if (fd == -2)
        return 0;
    if (fd < 0) {
        std::printf("kann \"%s\" nicht oeffnen\n", name);
        return 0;
    }
    Konverter k;
    bool gestartet = convert_starten(fd, k);
    close(fd);
    if (!gestartet) {
        std::printf("Fehler: convert konnte \"%s\" nicht umwandeln (Status %d)\n", name, k.status);
        return 0;
    }
    // nothing written at all: the converter refused; say so instead of "P6 fehlt"
    int c = std::fgetc(k.aus);
    if (c == EOF) {
        int status = convert_beenden(k);
        std::printf("Fehler: convert konnte \"%s\" nicht umwandeln (Status %d)\n", name, status);
        return 0;
    }
    std::ungetc(c, k.aus);
    Bild neu;
    int ok = ppm_lesen(k.aus, name, neu);
    // more after the image (further frames of an animation): only the first counts
    bool mehr = ok && std::fgetc(k.aus) != EOF;
    int status = convert_beenden(k);
    if (ok && status != 0 && !mehr) {
        std::printf("Fehler: convert konnte \"%s\" nicht umwandeln (Status %d)\n", name, status);
        ok = 0;
    }
    if (ok) {
        b.breite = neu.breite;
        b.hoehe = neu.hoehe;
        b.daten = std::move(neu.daten);
    }
    return ok;
}

int bild_einlesen(const char *name)
{
    const char *quelle = pwd.vollpfad(name);
    int ok = istppm(name) ? ppm_lesen(quelle, bild) : konvertiert_lesen(name, quelle, bild);
    if (!ok)
        return 0;
    // kept absolute: the sample writer names the page relative to its learn file
    std::error_code fehler;
    std::filesystem::path pfad = std::filesystem::absolute(quelle, fehler);
    seitenpfad = fehler ? std::string(quelle) : pfad.lexically_normal().string();
    grau_statistik(bild);
    std::printf("mingrau=%d maxgrau=%d mittelgrau=%d\n", bild.mingrau, bild.maxgrau, bild.mittelgrau);
    beobachter().seite_geladen();
    return 1;
}
