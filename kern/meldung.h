// Meldung: the one channel for the core's diagnostics (traces, notes and
// the reasons a file or a step failed), by level, to one installed sink.
// The default sink writes each text to standard output exactly as printf
// did (the level intern to standard error); a program that keeps its
// standard output for something else installs its own.
#pragma once
#include <string>

// How much a message matters.
enum class Stufe {
    spur,    // debug traces, printed where test or argflag['V'] asks for them
    hinweis, // what the program normally tells while it works
    fehler,  // why a file, a network or a step could not be read or done
    intern,  // a caller's fault in the core's arguments (default: stderr)
};

// Receives every message: its level and its text, newlines included as
// the core wrote them (a line may come in several pieces).
class Meldungsziel {
public:
    virtual ~Meldungsziel() = default;
    virtual void melden(Stufe, const std::string & /*text*/);
};

// The message, formatted as printf would, to the sink in force.
void melden(Stufe stufe, const char *format, ...) __attribute__((format(printf, 2, 3)));

// The sink in force (never null).
Meldungsziel &meldungsziel();
// Installs z; nullptr brings back the default sink. z must outlive its
// installation.
void meldungsziel_setzen(Meldungsziel *z);
