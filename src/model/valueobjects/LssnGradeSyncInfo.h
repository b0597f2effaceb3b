#pragma once

#include <cstdint>
#include <optional>

#include "platform/codec/JsonFwd.h"

namespace qv {

class Grade;

// One lesson of the list a grade synchronisation sends: the lesson number
// and the stamp of the copy the device holds (none: never worked on).
class LssnGradeSyncInfo {
public:
    std::int32_t LessonNumber = 0;
    std::optional<double> Timestamp;

    // Takes lnum and lastmod, each only when it is not 0.
    void populateFromLssnGrade(const Grade& grade);
    // {"LessonNumber": n, "Timestamp": stamp or null}
    Json toJson() const;
};

} // namespace qv
