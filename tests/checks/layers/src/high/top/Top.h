#pragma once
#include "high/a/A.h"
#include "high/b/B.h"
