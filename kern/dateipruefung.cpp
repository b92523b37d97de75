// Checks on outside files (see dateipruefung.h): regular files only, the
// target of a save through symbolic links, replacing a file whole, the
// German causes of write errors.
#include "dateipruefung.h"
#include "meldung.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int regulaere_datei_pruefen(const char *name)
{
    // stat, not open: opening a FIFO for reading blocks until a writer comes
    struct stat st;
    if (stat(name, &st) != 0)
        return -1;
    if (S_ISREG(st.st_mode))
        return 1;
    melden(Stufe::fehler, "\"%s\" ist keine regulaere Datei, nicht gelesen\n", name);
    return 0;
}

int regulaere_datei_oeffnen(const char *name)
{
    if (regulaere_datei_pruefen(name) == 0)
        return -2;
    // O_NONBLOCK: should name have become a FIFO meanwhile, open returns
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        melden(Stufe::fehler, "\"%s\" ist keine regulaere Datei, nicht gelesen\n", name);
        return -2;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE *regulaere_datei_fopen(const char *name, bool *kein_regulaer)
{
    if (kein_regulaer)
        *kein_regulaer = false;
    int fd = regulaere_datei_oeffnen(name);
    if (fd == -2 && kein_regulaer)
        *kein_regulaer = true;
    if (fd < 0)
        return nullptr;
    std::FILE *f = fdopen(fd, "rb");
    if (!f)
        close(fd);
    return f;
}

std::string speicherziel(const char *name)
{
    std::string ziel = name;
    // as many links as the system itself follows in one path
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat st;
        if (lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return ziel;
        std::vector<char> puffer(PATH_MAX + 1);
        ssize_t n = readlink(ziel.c_str(), puffer.data(), PATH_MAX);
        if (n < 0)
            return ziel;
        std::string inhalt(puffer.data(), static_cast<size_t>(n));
        if (inhalt.empty())
            return {};
        if (inhalt[0] == '/') {
            ziel = inhalt;
        } else {
            std::string::size_type strich = ziel.rfind('/');
            ziel = strich == std::string::npos ? inhalt : ziel.substr(0, strich + 1) + inhalt;
        }
    }
    return {};
}

std::string schreibfehler_text(int fehler)
{
    switch (fehler) {
    case ENOSPC:
    case EDQUOT: return ": kein Platz mehr";
    case EROFS: return ": Dateisystem nur lesbar";
    case ENOENT: return ": Ordner fehlt";
    case ENOTDIR: return ": ein Teil des Pfades ist kein Ordner";
    case EACCES:
    case EPERM: return ": kein Schreibrecht";
    case ENAMETOOLONG: return ": Name zu lang";
    case EIO: return ": Ein-/Ausgabefehler";
    case EFBIG: return ": Datei zu gross";
    case ELOOP: return ": zu viele symbolische Links";
    case 0: return ".";
    default: {
        char text[40];
        std::snprintf(text, sizeof text, ": Fehlercode %d", fehler);
        return text;
    }
    }
}

namespace {

// inhalt into the open temporary file fd, synced; fd is closed either way.
bool temporaer_schreiben(int fd, const std::string &inhalt, int &fehlernr)
{
    const char *p = inhalt.data();
    std::size_t rest = inhalt.size();
    while (rest > 0) {
        const ssize_t n = write(fd, p, rest);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fehlernr = n < 0 ? errno : EIO;
            close(fd);
            return false;
        }
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) {
        fehlernr = errno;
        close(fd);
        return false;
    }
    if (close(fd) != 0) {
        fehlernr = errno;
        return false;
    }
    return true;
}

// The owner and group of the old file st for the new file fd: a run as root
// must not take a user's file over. Where that is not allowed the new file
// stays ours, as any new file would. Before the mode, since a change of owner
// clears set-id bits.
bool eigner_uebernehmen(int fd, const struct stat &st)
{
    return fchown(fd, st.st_uid, st.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
}

} // namespace

Ersetzt datei_atomar_ersetzen(const char *name, const std::string &inhalt, int *fehlernr)
{
    int fehler_ersatz = 0;
    int &fehler = fehlernr ? *fehlernr : fehler_ersatz;
    fehler = 0;
    const std::string ziel = speicherziel(name);
    if (ziel.empty())
        return Ersetzt::kein_ziel;
    struct stat st;
    const bool vorhanden = stat(ziel.c_str(), &st) == 0;
    if (vorhanden && !S_ISREG(st.st_mode))
        return Ersetzt::nicht_regulaer;
    // renaming would replace a file its owner made read-only
    if (vorhanden && access(ziel.c_str(), W_OK) != 0) {
        fehler = errno;
        return Ersetzt::nicht_angelegt;
    }
    std::string temp = ziel + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        fehler = errno;
        return Ersetzt::nicht_angelegt;
    }
    if (vorhanden) {
        eigner_uebernehmen(fd, st);
        fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t maske = umask(0);
        umask(maske);
        fchmod(fd, 0666 & ~maske);
    }
    if (!temporaer_schreiben(fd, inhalt, fehler)) {
        unlink(temp.c_str());
        return Ersetzt::nicht_geschrieben;
    }
    if (std::rename(temp.c_str(), ziel.c_str()) != 0) {
        fehler = errno;
        unlink(temp.c_str());
        return Ersetzt::nicht_geschrieben;
    }
    return Ersetzt::ja;
}
