/*
 * Pairs the field names of a lecture question with its members in one table, built on the first
 * call and shared afterwards.
 */
#include "model/data/LecProbConfig.h"

namespace qv {

const FieldTable<LecProbConfig>& LecProbConfig::fieldTable()
{
    using P = LecProbConfig;
    static const FieldTable<P> table{
        {"pnum", &P::pnum},
        {"answer", &P::answer},
        {"name", &P::name},
        {"lti", &P::lti},
        {"commutative", &P::commutative},
        {"maxinput", &P::maxinput},
    };
    return table;
}

} // namespace qv
