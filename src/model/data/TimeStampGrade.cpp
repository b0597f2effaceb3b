/*
 * Lists the fields of a grade stamp by name, in one table built on the first call.
 */
#include "model/data/TimeStampGrade.h"

namespace qv {

const FieldTable<TimeStampGrade>& TimeStampGrade::fieldTable()
{
    static const FieldTable<TimeStampGrade> table{
        {"student_id", &TimeStampGrade::student_id},
        {"lti", &TimeStampGrade::lti},
        {"lastmod", &TimeStampGrade::lastmod},
    };
    return table;
}

} // namespace qv
