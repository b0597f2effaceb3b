/*
 * Cuts dotted identifiers into parts: two methods need just the last dot, while the lesson and
 * quiz lookups split the whole text and look at the third part.
 */
#include "utils/LTIUtils.h"

#include <vector>

namespace qv {

namespace {

std::vector<std::string_view> parts(std::string_view lti)
{
    // Empty parts are kept, so "A..B" gives three and an empty text gives one. The views point
    // into lti and must not outlive its text.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t dot = lti.find('.', start);
        out.push_back(lti.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return out;
        start = dot + 1;
    }
}

} // namespace

std::string LTIUtils::getLessonFromProblemLTI(std::string_view lti)
{
    size_t dot = lti.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(lti.substr(0, dot));
}

std::string LTIUtils::getProblemOnlyFromProblemLTI(std::string_view lti)
{
    size_t dot = lti.rfind('.');
    return std::string(dot == std::string_view::npos ? lti : lti.substr(dot + 1));
}

std::optional<std::string> LTIUtils::getLessonIDFromfLTI(std::string_view lti)
{
    auto p = parts(lti);
    if (p.size() < 3)
        return std::nullopt;
    return std::string(p[2]);
}

bool LTIUtils::isQuiz(std::string_view lti)
{
    auto p = parts(lti);
    // The letter may stand anywhere in the third part, and its case matters.
    return p.size() > 2 && p[2].find('Q') != std::string_view::npos;
}

} // namespace qv
