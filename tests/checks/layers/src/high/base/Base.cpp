#include "high/base/Base.h"
#include "high/top/Top.h"
