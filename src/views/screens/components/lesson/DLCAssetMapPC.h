#pragma once

#include "views/screens/components/lesson/DLCAssetMap.h"

namespace qv {

// The clip map of the course "PC". Its panels ship with each unit's
// problem-set movie, so a group only joins problems of one lesson or test.
class DLCAssetMapPC {
public:
    DLCAssetMapPC() = delete;
    static const DLCAssetMap& instance();
};

} // namespace qv
