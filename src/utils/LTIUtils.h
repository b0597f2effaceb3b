#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Splitting of identifiers at their dots.
class LTIUtils {
public:
    LTIUtils() = delete;

    // Without the last part ("QV.PC.L012.P05" gives "QV.PC.L012"); "" without dots.
    static std::string getLessonFromProblemLTI(std::string_view lti);
    // The last part ("P05"); the whole text without dots.
    static std::string getProblemOnlyFromProblemLTI(std::string_view lti);
    // The third part ("L012" or "Q03"); nullopt with fewer than three parts.
    static std::optional<std::string> getLessonIDFromfLTI(std::string_view lti);
    // More than two parts and the third holds "Q".
    static bool isQuiz(std::string_view lti);
};

} // namespace qv
