/*
 * Pairs the field names of a lesson grade with its members, in one table built on the first call
 * and returned by reference from then on.
 */
#include "model/data/LssnGrade.h"

namespace qv {

const FieldTable<LssnGrade>& LssnGrade::fieldTable()
{
    // Wider than the local row: id and allAnswered are listed although the device does not store
    // them, so this table cannot serve unchanged as the list of local columns. A new member stays
    // unknown to the table until it gets an entry here.
    static const FieldTable<LssnGrade> table{
        {"id", &LssnGrade::id},
        {"sub_id", &LssnGrade::sub_id},
        {"student_id", &LssnGrade::student_id},
        {"lnum", &LssnGrade::lnum},
        {"lti", &LssnGrade::lti},
        {"vl", &LssnGrade::vl},
        {"attempts", &LssnGrade::attempts},
        {"problems", &LssnGrade::problems},
        {"hints", &LssnGrade::hints},
        {"solutions", &LssnGrade::solutions},
        {"probsdone", &LssnGrade::probsdone},
        {"probscorrect", &LssnGrade::probscorrect},
        {"probstotal", &LssnGrade::probstotal},
        {"bonuspoints", &LssnGrade::bonuspoints},
        {"complete", &LssnGrade::complete},
        {"allAnswered", &LssnGrade::allAnswered},
        {"score", &LssnGrade::score},
        {"work", &LssnGrade::work},
        {"stickers", &LssnGrade::stickers},
        {"history", &LssnGrade::history},
        {"lastmod", &LssnGrade::lastmod},
        {"lastwork", &LssnGrade::lastwork},
        {"datestarted", &LssnGrade::datestarted},
        {"answerdata", &LssnGrade::answerdata},
    };
    return table;
}

} // namespace qv
