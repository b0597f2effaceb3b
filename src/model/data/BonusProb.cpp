/*
 * Ties each question field to the name under which the data carries it.
 */
#include "model/data/BonusProb.h"

namespace qv {

const FieldTable<BonusProb>& BonusProb::fieldTable()
{
    static const FieldTable<BonusProb> table{
        {"pnum", &BonusProb::pnum},
        {"problem", &BonusProb::problem},
        {"answer", &BonusProb::answer},
    };
    return table;
}

} // namespace qv
