/*
 * Fills a lesson record from loosely typed server JSON, in which a number may also arrive as text.
 * The keys are read one by one, so an unusable value does not stop the rest, and a second call
 * merges into the record instead of clearing it first.
 */
#include "downloading/DownloadPriorityLesson.h"

#include "platform/codec/Json.h"
#include "utils/JsonNumber.h"

namespace qv {

namespace {

void integer(const Json& object, const char* key, std::int32_t& into)
{
    auto it = object.find(key);
    if (it == object.end())
        return;
    if (it->is_number_integer())
        into = JsonNumber::inRange(*it).value_or(into);
    else if (it->is_string())
        try {
            // Leading digits are enough, so "12a" gives 12; text without a number or beyond the
            // range of int throws, and the field keeps its value.
            into = std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
        }
}

} // namespace

void DownloadPriorityLesson::setFieldsFromObject(const Json& object)
{
    if (!object.is_object())
        return;
    integer(object, "number", number);
    integer(object, "priority", priority);
    integer(object, "studentId", studentId);
    // Any text other than exactly "true" or "1" sets the flag to false; it is not ignored.
    if (auto it = object.find("isQuiz"); it != object.end()) {
        if (it->is_boolean())
            isQuiz = it->get<bool>();
        else if (it->is_number())
            isQuiz = it->get<double>() != 0;
        else if (it->is_string())
            isQuiz = it->get<std::string>() == "true" || it->get<std::string>() == "1";
    }
    if (auto it = object.find("LTI"); it != object.end() && it->is_string())
        LTI = it->get<std::string>();
}

std::string DownloadPriorityLesson::toString() const
{
    return "[DownloadPriorityLesson number=" + std::to_string(number) + " priority=" + std::to_string(priority) +
           " quiz=" + (isQuiz ? "true" : "false") + " lti=" + LTI + " student-id=" + std::to_string(studentId) + "]";
}

} // namespace qv
