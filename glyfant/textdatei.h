// Writing a text read from the page to a file of the user's choice: the
// whole file or nothing, by a temporary file beside the target, fsync and
// rename. No X; the messages go to standard output.
#pragma once

#include <string>

// Writes text to name (a final line break added when missing). A symbolic
// link is written through to its file; only a regular file is replaced, and
// it keeps its permissions. On failure prints "Konnte Datei \"%s\" nicht
// erstellen..." with the cause, leaves the old file as it was and returns false.
bool textdatei_schreiben(const char *name, const std::string &text);
