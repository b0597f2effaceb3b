/*
 * Decodes a lesson's topic on request and pairs the field names of a lesson or test with its
 * members, both kinds sharing one table.
 */
#include "model/data/LessonInfoConfig.h"

#include "model/data/URIComponent.h"

namespace qv {

// A missing topic is decoded as an empty text, so the caller cannot tell the two apart.
std::string LessonInfoConfig::getTopicCleaned() const { return URIComponent::decode(topic.value_or("")); }

const FieldTable<LessonInfoConfig>& LessonInfoConfig::fieldTable()
{
    using L = LessonInfoConfig;
    // The second-try lists have no entry, so nothing that works through this table reaches them.
    static const FieldTable<L> table{
        {"afterlesson", &L::afterlesson},
        {"topic", &L::topic},
        {"workload", &L::workload},
        {"puzzle", &L::puzzle},
        {"lnum", &L::lnum},
        {"qnum", &L::qnum},
        {"thenbonus", &L::thenbonus},
        {"thenquiz", &L::thenquiz},
        {"lectprobs", &L::lectprobs},
        {"praxprobs", &L::praxprobs},
        {"lssnprobs", &L::lssnprobs},
        {"problemcount", &L::problemcount},
        {"lti", &L::lti},
        {"hints", &L::hints},
        {"ch", &L::ch},
        {"ls_count", &L::ls_count},
        {"bookpgs", &L::bookpgs},
        {"downloaded", &L::downloaded},
        {"isQuiz", &L::isQuiz},
        {"lessonLabel", &L::lessonLabel},
    };
    return table;
}

} // namespace qv
