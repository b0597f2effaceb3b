// Up a sub-layer through "../": reported.
#include "../top/Top.h"
