#pragma once

#include <cstdint>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// The fields of a lesson grade row. Only Grade is ever made.
class LssnGrade : public FieldRecord<LssnGrade> {
public:
    std::int32_t id = 0; // the server's id; not stored locally
    std::int32_t sub_id = 0;
    std::int32_t student_id = 0;
    std::int32_t lnum = 0;
    std::string lti;
    std::int32_t vl = 0;
    std::string attempts;
    std::string problems;
    std::string hints;
    std::string solutions;
    std::int32_t probsdone = 0;
    std::int32_t probscorrect = 0;
    std::int32_t probstotal = 0;
    std::int32_t bonuspoints = 0;
    std::int32_t complete = 0;
    bool allAnswered = false; // not stored
    std::int32_t score = 0;
    std::int32_t work = 0;
    std::string stickers;
    std::string history;
    double lastmod = 0; // 1: changed on this device since it last came from the server
    std::string lastwork;
    std::string datestarted;
    std::string answerdata;

    static const FieldTable<LssnGrade>& fieldTable();
};

} // namespace qv
