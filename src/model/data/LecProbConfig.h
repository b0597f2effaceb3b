#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One lecture question: the lecture-question row joined with its question
// type. The answer stays in its escaped form for the question players.
class LecProbConfig : public FieldRecord<LecProbConfig> {
public:
    std::int32_t pnum = 0;
    std::optional<std::string> answer;
    std::optional<std::string> name;
    std::string lti;
    std::int32_t commutative = 0;
    std::optional<std::string> maxinput;

    static const FieldTable<LecProbConfig>& fieldTable();
};

} // namespace qv
