// Fuzz harness of the form requester's value reading: the edited text of a
// field (any bytes up to the 1023 a field buffer holds) read back through each
// read format the program's dialogs use, and the shown text of every value
// read back unchanged.
#include <cstring>
#include <string>
#include "gadgets.h"
#include "fuzz_datei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t n)
{
    if (n > 1023)
        return 0;
    std::string text(reinterpret_cast<const char *>(daten), n);
    text = text.c_str(); // a field's text ends at its first NUL

    for (const char *format : {"%d", "%d\n"}) {
        int wert = -7;
        wert_lesen(format, text.c_str(), &wert);
        char gezeigt[1024];
        wert_anzeigen("%d", &wert, gezeigt, sizeof gezeigt);
        int zurueck = 12345;
        wert_lesen(format, gezeigt, &zurueck);
        if (zurueck != wert)
            __builtin_trap();
    }
    for (const char *format : {"%lf", "%lf\n"}) {
        double wert = 0.25;
        wert_lesen(format, text.c_str(), &wert);
        char gezeigt[1024];
        wert_anzeigen("%f", &wert, gezeigt, sizeof gezeigt); // a huge value must still fit
        wert_anzeigen("%lf", &wert, gezeigt, sizeof gezeigt);
        if (!std::memchr(gezeigt, 0, sizeof gezeigt))
            __builtin_trap();
    }
    // a string field's buffer holds at least 81 bytes or its starting text
    char kurz[81] = "nein";
    if (text.size() <= 80) {
        wert_lesen("%s", text.c_str(), kurz);
        if (text != kurz)
            __builtin_trap();
    }
    std::string lang(1024, 'x');
    wert_lesen("%s", text.c_str(), lang.data());
    if (std::strcmp(lang.c_str(), text.c_str()) != 0)
        __builtin_trap();
    return 0;
}
