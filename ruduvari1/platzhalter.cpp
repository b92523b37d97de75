// Stand-ins for library functions that other files of the library call before
// their real code exists. Whoever writes the real function deletes its line
// here in the same commit.
#include "intern.h"

