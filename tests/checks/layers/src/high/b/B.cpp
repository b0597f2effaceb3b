#include "high/b/B.h"
#include "high/a/A.h"
