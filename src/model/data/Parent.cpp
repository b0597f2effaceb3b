/*
 * Pairs the field names of a parent account with its members in one shared table, which also lists
 * history although the device does not store it.
 */
#include "model/data/Parent.h"

namespace qv {

const FieldTable<Parent>& Parent::fieldTable()
{
    static const FieldTable<Parent> table{
        {"id", &Parent::id},
        {"email", &Parent::email},
        {"magento_id", &Parent::magento_id},
        {"volusion_id", &Parent::volusion_id},
        {"studentcount", &Parent::studentcount},
        {"newsubs", &Parent::newsubs},
        {"firstname", &Parent::firstname},
        {"lastname", &Parent::lastname},
        {"history", &Parent::history},
        {"dev", &Parent::dev},
    };
    return table;
}

} // namespace qv
