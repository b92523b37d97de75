// Running outside commands: system1/system2 by argument vector (no command
// interpreter) with their outcome reports, the error-code texts, and the image converter
// `convert` started directly with an argument vector (no shell).
#pragma once
#include <cstdio>

// Runs kommando, split at blanks into a program and its arguments, without a
// command interpreter, and reports the outcome; nummer labels the trace
// line. Returns the exit code (127: the program cannot be started).
int system1(const char *kommando, int nummer);
// Runs format (words split at blanks, with two %s) with the full names of
// name1 and name2 put in as they are, each inside its own argument; reported
// as system1 number 2.
int system2(const char *format, const char *name1, const char *name2);
// Prints the text for an error code; -1 means the current errno.
void fehlermeldung(int code);

// The running image converter: its process and the read end of its output.
struct Konverter {
    int pid = 0;
    std::FILE *aus = nullptr; // the PPM the converter writes
    int status = 0;           // exit code once ended (127: convert missing)
};
// Starts `convert - ppm:-` by argument vector (no shell) with the open file
// eingabe as its standard input; its binary PPM output is read from k.aus.
// false when it cannot be started (message printed, k.status 127 when
// convert is missing).
bool convert_starten(int eingabe, Konverter &k);
// Closes the output (a converter still writing ends on the broken pipe) and
// waits for it. Returns its exit code, reported like system1.
int convert_beenden(Konverter &k);
