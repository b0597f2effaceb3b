#pragma once
#include "high/base/Base.h"
