// Fuzz harness of the file requester's handling of directory entry names,
// which may hold any bytes but NUL and '/': the listing line made from a name
// gives that name back whole (when it fits the name column and the buffer),
// the shortened display line and the filter match stay inside their buffers.
#include <cstring>
#include <string>
#include "requester.h"
#include "fuzz_datei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    if (n < 2 || n > 600)
        return 0;
    // first byte: how the pieces are cut; then name '\0' filter
    const std::size_t teilung = 1 + daten[0] % (n - 1);
    std::string name(reinterpret_cast<const char *>(daten + 1), teilung - 1);
    std::string filter(reinterpret_cast<const char *>(daten + teilung), n - teilung);
    for (char &c : name)
        if (c == '\0' || c == '/')
            c = '_';
    filter = filter.c_str();

    static const char *const marken[] = {"(dir)", "(lnk)", "     ", "(003)"};
    const char *marke = marken[daten[0] >> 6];
    long long groesse = static_cast<long long>(daten[n - 1]) << (daten[0] & 63);
    std::string zeile = listenzeile(name.c_str(), marke, groesse);

    char zurueck[1024];
    std::memset(zurueck, 'x', sizeof zurueck);
    int passt = listenname(zeile.c_str(), zurueck, 300);
    if (!std::memchr(zurueck, 0, 300) || zurueck[300] != 'x')
        __builtin_trap();
    if (name.size() <= 256 && (name.empty() || name.back() != ' ') &&
        name.find('\n') == std::string::npos && (!passt || name != zurueck))
        __builtin_trap();
    char klein[16];
    listenname(zeile.c_str(), klein, sizeof klein); // too long: refused, never cut past the buffer

    char gezeigt[130];
    textkuerzen(zeile.c_str(), gezeigt, 24, 120);
    if (std::strlen(gezeigt) > 39)
        __builtin_trap();

    char bar[600];
    strcpybisx(bar, zeile.c_str(), sizeof bar);
    filtervergleich(name.c_str(), filter.c_str());
    filtervergleich(filter.c_str(), name.c_str());
    return 0;
}
