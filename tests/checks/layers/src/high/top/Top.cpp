// Down through "../": not reported.
#include "../a/A.h"
#include "../../low/Low.h"
