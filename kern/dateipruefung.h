// Checks on outside files before the program opens them: only regular files
// (or links to one) are read, saving goes through a symbolic link to its
// target, a file is replaced whole or not at all, and a failed write is told
// by its cause in the program's German.
#pragma once
#include <cstdio>
#include <string>

// 1: name is a regular file (or a link to one); -1: it does not exist (or
// cannot be looked at), the caller's "not found" report applies; 0: it
// exists but is something else (a FIFO, a device, a folder): prints
// "\"name\" ist keine regulaere Datei, nicht gelesen" and nothing may open it.
int regulaere_datei_pruefen(const char *name);

// Opens name for reading only when it is a regular file: the open itself
// does not wait for a FIFO's writer, and the opened file is checked again.
// A file descriptor (close-on-exec) on success; -1 when it cannot be opened
// (errno tells why, nothing printed); -2 when it is no regular file (the
// message of regulaere_datei_pruefen printed).
int regulaere_datei_oeffnen(const char *name);
// The same as a stdio stream ("rb"); null in both failure cases, *kein_regulaer
// (when given) set to true for the second.
std::FILE *regulaere_datei_fopen(const char *name, bool *kein_regulaer = nullptr);

// The file a save onto name writes: name itself, or for a symbolic link the
// file it points to (followed through further links, relative to the link's
// folder; the target may not exist yet). Empty when the links loop or run
// too deep.
std::string speicherziel(const char *name);

// The cause of a failed write as the tail of "Konnte Datei \"%s\" nicht
// erstellen": ": kein Platz mehr", ": Dateisystem nur lesbar", ...; "." when
// the error tells nothing more.
std::string schreibfehler_text(int fehler);

// How datei_atomar_ersetzen ended: replaced; the links loop or run too
// deep; the target is no regular file; the temporary file could not be made
// (folder missing or not writable, or the old file not writable: it is
// not replaced behind its owner's back); writing, syncing or renaming failed.
enum class Ersetzt { ja, kein_ziel, nicht_regulaer, nicht_angelegt, nicht_geschrieben };
// Replaces the file name (for a symbolic link the file it points to, see
// speicherziel) by inhalt: written to a temporary file beside it, synced and
// renamed over it. The new file keeps the old one's owner (where allowed)
// and mode bits; a new file gets 0666 less the umask. On anything but
// Ersetzt::ja the old file is as it was and no temporary file is left;
// *fehlernr (when given) holds errno's cause (0 when there is none).
// Prints nothing: the caller tells what it was writing.
Ersetzt datei_atomar_ersetzen(const char *name, const std::string &inhalt, int *fehlernr = nullptr);
