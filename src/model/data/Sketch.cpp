/*
 * Maps the field names of a sketch record to its members, in one table built on first use.
 */
#include "model/data/Sketch.h"

namespace qv {

const FieldTable<Sketch>& Sketch::fieldTable()
{
    static const FieldTable<Sketch> table{
        {"sub_id", &Sketch::sub_id},
        {"student_id", &Sketch::student_id},
        {"lti", &Sketch::lti},
        {"as_time", &Sketch::as_time},
        {"sketchdata", &Sketch::sketchdata},
    };
    return table;
}

} // namespace qv
