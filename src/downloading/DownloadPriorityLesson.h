#pragma once

#include <cstdint>
#include <string>

#include "platform/codec/JsonFwd.h"

namespace qv {

// One record of a student's lesson download list from the server.
class DownloadPriorityLesson {
public:
    std::int32_t number = 0;
    std::int32_t priority = 0;
    bool isQuiz = false;
    std::string LTI;
    std::int32_t studentId = 0;

    // Keys naming no field are ignored; a wrong type keeps the field as it was.
    void setFieldsFromObject(const Json& object);
    std::string toString() const;
};

} // namespace qv
