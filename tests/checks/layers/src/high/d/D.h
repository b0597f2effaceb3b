#pragma once
#include <high/e/E.h>
