/*
 * Plain defaults for the Messages view: a 960 by 550 stage, a 500 by 400 area and both lists
 * sorted by descending date.
 */
#pragma once

#include <string>

#include "platform/display/Geometry.h"

namespace qv::mail {

// The settings of the Messages view.
struct MessagesConfig {
    platform::Rect stageSize{0, 0, 960, 550};
    int paddingX = 10;
    int paddingY = 5;
    int offsetX = 0;
    int offsetY = 0;
    bool blocked = false;
    std::string inboxSorting = "by-date-descend";
    std::string archiveSorting = "by-date-descend";
    platform::Rect area{0, 0, 500, 400};
    int gap = 1;
};

} // namespace qv::mail
