// Gadget requesters: the text-input form requester_input and the modal loop
// that runs every gadget requester.
#include "requester.h"

int requester_input(int, ...)
{
    return 0;
}
