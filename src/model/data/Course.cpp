/*
 * Ties the course record's members to the names used for filling and reading them.
 */
#include "model/data/Course.h"

namespace qv {

const FieldTable<Course>& Course::fieldTable()
{
    // A name that is not in this table finds no member, so a new column needs both a member and a
    // row.
    static const FieldTable<Course> table{
        {"id", &Course::id},
        {"name", &Course::name},
        {"abbr", &Course::abbr},
        {"lti", &Course::lti},
        {"chapters", &Course::chapters},
        {"lessoncount", &Course::lessoncount},
        {"quizcount", &Course::quizcount},
        {"bonuscount", &Course::bonuscount},
        {"workload", &Course::workload},
        {"testbook", &Course::testbook},
        {"min_version", &Course::min_version},
        {"new_version", &Course::new_version},
        {"appendix", &Course::appendix},
    };
    return table;
}

} // namespace qv
