#pragma once
#include "high/c/C.h"
