// The sink of the core's messages (see meldung.h) and the formatting into
// its text: standard output (standard error for intern) until a program
// installs its own.
#include "meldung.h"

#include <cstdarg>
#include <cstdio>

namespace {
Meldungsziel standard;
Meldungsziel *aktuell = &standard;
} // namespace

// Byte for byte what printf wrote, on the same stdio stream, so the order
// against the program's own printing stays.
void Meldungsziel::melden(Stufe stufe, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stufe == Stufe::intern ? stderr : stdout);
}

void melden(Stufe stufe, const char *format, ...)
{
    char kurz[256];
    va_list argumente;
    va_start(argumente, format);
    const int laenge = std::vsnprintf(kurz, sizeof kurz, format, argumente);
    va_end(argumente);
    if (laenge < 0)
        return;
    std::string text;
    if (static_cast<size_t>(laenge) < sizeof kurz) {
        text.assign(kurz, static_cast<size_t>(laenge));
    } else {
        text.resize(static_cast<size_t>(laenge) + 1);
        va_start(argumente, format);
        std::vsnprintf(text.data(), text.size(), format, argumente);
        va_end(argumente);
        text.resize(static_cast<size_t>(laenge));
    }
    aktuell->melden(stufe, text);
}

Meldungsziel &meldungsziel() { return *aktuell; }

void meldungsziel_setzen(Meldungsziel *z) { aktuell = z ? z : &standard; }
