// Entry point of glyfant: start-up, command line and main loop.
#include "parameter.h"
#include "programm.h"

int main(int, char **)
{
    return 0;
}
