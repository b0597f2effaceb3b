#include "model/valueobjects/LssnGradeSyncInfo.h"

#include <cmath>

#include "model/data/Grade.h"
#include "platform/codec/Json.h"

namespace qv {

void LssnGradeSyncInfo::populateFromLssnGrade(const Grade& grade)
{
    if (grade.lastmod != 0)
        Timestamp = grade.lastmod;
    if (grade.lnum != 0)
        LessonNumber = grade.lnum;
}

Json LssnGradeSyncInfo::toJson() const
{
    Json stamp = nullptr;
    // Whole stamps go as integers: the server compares them as it sent them.
    if (Timestamp)
        stamp = std::floor(*Timestamp) == *Timestamp ? Json(static_cast<std::int64_t>(*Timestamp)) : Json(*Timestamp);
    return Json{{"LessonNumber", LessonNumber}, {"Timestamp", stamp}};
}

} // namespace qv
