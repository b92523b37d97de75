// Empty handlers for menu entries whose code has not landed yet. Each line
// goes away when its real handler is written.
#include "handler.h"

