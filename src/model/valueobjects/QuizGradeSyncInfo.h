#pragma once

#include <cstdint>
#include <optional>

#include "platform/codec/JsonFwd.h"

namespace qv {

class Grade;

// One test of the list a grade synchronisation sends: the test number and
// the stamp of the copy the device holds (none: never worked on).
class QuizGradeSyncInfo {
public:
    std::int32_t QuizNumber = 0;
    std::optional<double> Timestamp;

    // Takes qnum and lastmod, each only when it is not 0.
    void populateFromQuizGrade(const Grade& grade);
    // {"QuizNumber": n, "Timestamp": stamp or null}
    Json toJson() const;
};

} // namespace qv
