/*
 * Pairs the stored field names of a queued view with the members that hold them, in a table built
 * once and shared.
 */
#include "model/data/ViewsData.h"

namespace qv {

const FieldTable<ViewsData>& ViewsData::fieldTable()
{
    static const FieldTable<ViewsData> table{
        {"student_id", &ViewsData::student_id},
        {"sub_id", &ViewsData::sub_id},
        {"type", &ViewsData::type},
        {"problem_set", &ViewsData::problem_set},
        {"problem", &ViewsData::problem},
        {"time_viewed", &ViewsData::time_viewed},
    };
    return table;
}

} // namespace qv
