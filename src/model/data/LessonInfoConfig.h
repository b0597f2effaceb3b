#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/data/DataContainer.h"

namespace qv {

// One lesson or test of the course configuration, filled from a lesson row
// or a quiz row; isQuiz tells which. The second-try lists are set by the
// course data after the fill (they are no row columns).
class LessonInfoConfig : public FieldRecord<LessonInfoConfig> {
public:
    std::int32_t afterlesson = 0;
    std::optional<std::string> topic;
    double workload = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> puzzle;
    std::int32_t lnum = 0;
    std::int32_t qnum = 0;
    std::int32_t thenbonus = 0;
    std::int32_t thenquiz = 0;
    std::int32_t lectprobs = 0;
    std::int32_t praxprobs = 0;
    std::int32_t lssnprobs = 0;
    std::int32_t problemcount = 0;
    std::string lti;
    std::string hints;
    std::int32_t ch = 0;
    std::int32_t ls_count = 0;
    std::int32_t bookpgs = 0;
    std::int32_t downloaded = 0;
    bool isQuiz = false;
    // One entry per practice problem (index 0 is practice A) and per problem
    // slot (index 0 is problem 1): whether a second try is allowed.
    std::optional<std::vector<bool>> prax2Chances;
    std::optional<std::vector<bool>> prob2Chances;
    std::string lessonLabel;

    // The topic with its URI-component escapes decoded; a malformed topic as stored.
    std::string getTopicCleaned() const;

    std::int32_t getLessonOrQuizNumber() const { return isQuiz ? qnum : lnum; }
    bool hasBonus() const { return thenbonus > 0; }

    static const FieldTable<LessonInfoConfig>& fieldTable();
};

} // namespace qv
