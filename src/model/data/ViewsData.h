#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One lecture, hint or solution view waiting for the server.
class ViewsData : public FieldRecord<ViewsData> {
public:
    std::int32_t student_id = -1;
    std::int32_t sub_id = -1;
    std::string type; // "lecture", "hint" or "solution"
    std::string problem_set;
    std::string problem; // empty for a lecture
    std::optional<std::string> time_viewed;

    static const FieldTable<ViewsData>& fieldTable();
};

} // namespace qv
