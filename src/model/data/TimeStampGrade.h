#pragma once

#include <cstdint>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// The stamp of one grade row, for the check of which lessons have expired.
class TimeStampGrade : public FieldRecord<TimeStampGrade> {
public:
    std::int32_t student_id = 0;
    std::string lti;
    double lastmod = 0;

    static const FieldTable<TimeStampGrade>& fieldTable();
};

} // namespace qv
