// Program-wide start-up state (see programm.h).
#include "programm.h"

unsigned char argflag[128];
int exitflag = 0;
char lerndatei[4000];
char bildquellname[200];

void setargflags(const char *s)
{
    for (; *s; ++s) {
        int c = static_cast<unsigned char>(*s);
        // 'v' and 'V' set the same flag; the 7-bit mask keeps bytes above 127 inside the array.
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        argflag[c & 0x7f] = 1;
    }
}
