// c, d and e include each other round a cycle, no two of them both ways; the
// steps written with "../" and with angle brackets.
#include "high/c/C.h"
#include "../d/D.h"
#include <memory>
