#pragma once

#include <string_view>

namespace qv {

// The names under which the course database keeps batch results. Readers
// take the results by position, so each batch's statement order is fixed.
class BatchQueryNames {
public:
    BatchQueryNames() = delete;

    static constexpr std::string_view LESSON_COUNTS = "LESSON_COUNTS";
    static constexpr std::string_view GET_CONFIG_DATA = "GET_CONFIG_DATA";
    static constexpr std::string_view GET_SUBSCRIPTION_DATA = "GET_SUBSCRIPTION_DATA";
    static constexpr std::string_view GET_LESSON_PROBS = "GET_LESSON_PROBS";
    static constexpr std::string_view GET_ALL_GRADE_TIMESTAMPS = "GET_ALL_GRADE_TIMESTAMPS";
    static constexpr std::string_view GET_GRADE_DATA = "GET_GRADE_DATA";
};

} // namespace qv
