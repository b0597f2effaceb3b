/*
 * Names only the fields that this class adds to a student; the inherited ones are listed in the
 * table of Student.
 */
#include "model/data/StudentSubscription.h"

namespace qv {

const FieldTable<StudentSubscription>& StudentSubscription::fieldTable()
{
    static const FieldTable<StudentSubscription> table{
        {"onDevice", &StudentSubscription::onDevice},
        {"preferencesRawData", &StudentSubscription::preferencesRawData},
        {"prefSyncID", &StudentSubscription::prefSyncID},
        {"subscriptionId", &StudentSubscription::subscriptionId},
    };
    return table;
}

} // namespace qv
