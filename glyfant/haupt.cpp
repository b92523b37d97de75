// Entry point of glyfant: start-up, command line and main loop.
#include "bild.h"
#include "dateiname.h"
#include "parameter.h"
#include "pfad.h"
#include "programm.h"

int main(int, char **)
{
    return 0;
}
