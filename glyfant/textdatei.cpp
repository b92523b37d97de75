// Atomic writing of a read text (see textdatei.h).
#include "textdatei.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dateipruefung.h"

namespace {

// Prints the failure with its cause appended and returns false, so each failing path can end in
// one return.
bool nicht_erstellt(const char *name, const std::string &grund)
{
    std::printf("Konnte Datei \"%s\" nicht erstellen%s\n", name, grund.c_str());
    return false;
}

// All of n bytes, resumed after a short write or a signal; errno on failure.
bool alles_schreiben(int fd, const char *p, size_t n)
{
    while (n > 0) {
        // write may take fewer than n bytes; p and n advance by what it took, and a signal before
        // any byte (EINTR) retries.
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

} // namespace

bool textdatei_schreiben(const char *name, const std::string &text)
{
    if (!name || !name[0])
        return nicht_erstellt("", ": kein Dateiname");
    const std::string ziel = speicherziel(name);
    if (ziel.empty())
        return nicht_erstellt(name, ": zu viele symbolische Links");
    struct stat st;
    // A missing target is allowed; an existing one must be a regular file.
    const bool vorhanden = stat(ziel.c_str(), &st) == 0;
    if (vorhanden && !S_ISREG(st.st_mode))
        return nicht_erstellt(name, ": \"" + ziel + "\" ist keine regulaere Datei");

    std::string temp = ziel + ".XXXXXX";
    // The temporary file lies beside the target, so the rename below stays within one file system.
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return nicht_erstellt(name, schreibfehler_text(errno));
    mode_t modus;
    if (vorhanden) {
        modus = st.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is restored at once; mask 022 gives 0644.
        const mode_t maske = umask(0);
        umask(maske);
        modus = 0666 & ~maske;
    }
    fchmod(fd, modus);

    std::string inhalt = text;
    if (!inhalt.empty() && inhalt.back() != '\n')
        inhalt += '\n';
    int fehler = 0;
    // The data reaches the disk before the rename makes it the file; errno keeps the first
    // failure.
    if (!alles_schreiben(fd, inhalt.data(), inhalt.size()) || fsync(fd) != 0)
        fehler = errno;
    if (close(fd) != 0 && fehler == 0)
        fehler = errno;
    if (fehler == 0 && std::rename(temp.c_str(), ziel.c_str()) != 0)
        fehler = errno;
    if (fehler != 0) {
        unlink(temp.c_str());
        return nicht_erstellt(name, schreibfehler_text(fehler));
    }
    return true;
}
