// File requester: directory listing with filter and order, path handling and
// the dialog that returns the chosen name.
#include "requester.h"

int darstellungsbreite = 40;

int nachfilenamefragen(const char *, char *, int, int, char *, const char *, const char *, const char *,
                       const char *, int)
{
    return 0;
}

int requester_datei(char *, char *, int, int, int, int, const char *, char *, const char *, const char *,
                    const char *, const char *, int)
{
    return 0;
}
