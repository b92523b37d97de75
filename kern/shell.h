// Running outside commands: system1/system2 through the command interpreter
// with their outcome reports, the error-code texts, and the image converter
// `convert` started directly with an argument vector (no shell).
#pragma once

// Runs kommando through /bin/sh and reports the outcome; nummer labels the
// trace line. Returns the status of system().
int system1(const char *kommando, int nummer);
// Runs format (with two %s) filled with the full names of name1 and name2,
// each quoted for the shell, reported as system1 number 2.
int system2(const char *format, const char *name1, const char *name2);
// Prints the text for an error code; -1 means the current errno.
void fehlermeldung(int code);

// Starts `convert quelle ziel` by argument vector and waits for it. A source
// beginning with '-' or holding "prefix:" is passed as "./name" (or its
// absolute form) so convert cannot take it for an option or a coder; the
// target gets an explicit "ppm:" coder. Returns 0 when convert ended with
// status 0, else the status reported like system1 (127 when it cannot run).
int convert_starten(const char *quelle, const char *ziel);
