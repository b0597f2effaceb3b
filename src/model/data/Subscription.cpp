/*
 * Maps the field names of an enrolment to its members, in one table built on first use. It also
 * lists status and studentIndex, which are not stored, so a name in this table does not mean that
 * a column exists for it.
 */
#include "model/data/Subscription.h"

namespace qv {

const FieldTable<Subscription>& Subscription::fieldTable()
{
    static const FieldTable<Subscription> table{
        {"id", &Subscription::id},
        {"status", &Subscription::status},
        {"student_id", &Subscription::student_id},
        {"work", &Subscription::work},
        {"progress", &Subscription::progress},
        {"unlock_stickers", &Subscription::unlock_stickers},
        {"unlock_wallpapers", &Subscription::unlock_wallpapers},
        {"unlock_buddies", &Subscription::unlock_buddies},
        {"app_prefs", &Subscription::app_prefs},
        {"app_sync", &Subscription::app_sync},
        {"history", &Subscription::history},
        {"pp", &Subscription::pp},
        {"complete", &Subscription::complete},
        {"studentIndex", &Subscription::studentIndex},
    };
    return table;
}

} // namespace qv
