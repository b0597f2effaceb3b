/*
 * Maps server keys and database columns onto the members by name, through one table that is built
 * on the first call.
 */
#include "model/data/EbookPageConfig.h"

namespace qv {

const FieldTable<EbookPageConfig>& EbookPageConfig::fieldTable()
{
    static const FieldTable<EbookPageConfig> table{
        {"lessonLTI", &EbookPageConfig::lessonLTI},
        {"part", &EbookPageConfig::part},
        {"filename", &EbookPageConfig::filename},
        {"downloaded", &EbookPageConfig::downloaded},
        {"etag", &EbookPageConfig::etag},
    };
    return table;
}

} // namespace qv
