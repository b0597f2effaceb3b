// Up a layer through angle brackets: reported.
#include <high/base/Base.h>
// Down from a file of the tree, and a header of no file: not reported.
#include "Low.h"
#include <vector>
