// The window program's network (see programmnetz.h).
#include "programmnetz.h"

#include "netz.h"

namespace {
Netz *uebergeben = nullptr;
}

Netz &programmnetz()
{
    static Netz vorlaeufig;
    return uebergeben ? *uebergeben : vorlaeufig;
}

void programmnetz_setzen(Netz &n)
{
    uebergeben = &n;
}
