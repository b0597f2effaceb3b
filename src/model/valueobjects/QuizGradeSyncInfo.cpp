#include "model/valueobjects/QuizGradeSyncInfo.h"

#include <cmath>

#include "model/data/Grade.h"
#include "platform/codec/Json.h"

namespace qv {

void QuizGradeSyncInfo::populateFromQuizGrade(const Grade& grade)
{
    if (grade.lastmod != 0)
        Timestamp = grade.lastmod;
    if (grade.qnum != 0)
        QuizNumber = grade.qnum;
}

Json QuizGradeSyncInfo::toJson() const
{
    Json stamp = nullptr;
    // Whole stamps go as integers: the server compares them as it sent them.
    if (Timestamp)
        stamp = std::floor(*Timestamp) == *Timestamp ? Json(static_cast<std::int64_t>(*Timestamp)) : Json(*Timestamp);
    return Json{{"QuizNumber", QuizNumber}, {"Timestamp", stamp}};
}

} // namespace qv
