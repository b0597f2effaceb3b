/*
 * Holds the course's own values, filled by field name through a static table.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// The one row of the course table.
class Course : public FieldRecord<Course> {
public:
    std::int32_t id = -1;
    std::string name;
    std::string abbr;
    std::string lti;
    // -1 stays where the data has no such field; a null one counts as 0.
    std::int32_t chapters = -1;
    std::int32_t lessoncount = -1;
    std::int32_t quizcount = -1;
    std::int32_t bonuscount = -1;
    double workload = 0;
    std::int32_t testbook = -1;
    std::string min_version;
    std::string new_version;
    std::optional<std::string> appendix;

    static const FieldTable<Course>& fieldTable();
};

} // namespace qv
