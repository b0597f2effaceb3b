/*
 * Turns stored text or a parsed value into a list of distinct lesson numbers and writes it back as
 * JSON. The two setData overloads pass work to each other: text is parsed and handed on as a
 * value, and a string value goes back as text. Numbers enter through fixLesson, which keeps each
 * one once, in the order first seen.
 */
#include "model/valueobjects/OfflineLessonsWorkVO.h"

#include <algorithm>
#include <cmath>

#include "model/data/NumberText.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"

namespace qv {

void OfflineLessonsWorkVO::setData(const std::string& text)
{
    // Cleared before parsing, so empty or unreadable text leaves nothing of the previous record.
    _lessons.clear();
    if (text.empty())
        return;
    Json parsed = platform::parseJson(text);
    if (!parsed.is_discarded())
        setData(parsed);
}

void OfflineLessonsWorkVO::setData(const Json& value)
{
    if (value.is_string()) {
        setData(value.get<std::string>());
        return;
    }
    _lessons.clear();
    if (!value.is_object() || !value.contains("lessons") || !value["lessons"].is_array())
        return;
    // Stored rows are outside data: entries that are no number are skipped.
    for (const auto& item : value["lessons"]) {
        // NaN marks an entry to skip: [12, "13", null, 12] leaves 12 and 13.
        double n = item.is_number() ? item.get<double>()
                   : item.is_string() ? NumberText::parse(item.get_ref<const std::string&>())
                                      : std::nan("");
        if (!std::isnan(n))
            fixLesson(NumberText::toInt32(n));
    }
}

void OfflineLessonsWorkVO::fixLesson(int number)
{
    if (!checkLesson(number))
        _lessons.push_back(number);
}

bool OfflineLessonsWorkVO::checkLesson(int number) const
{
    return std::find(_lessons.begin(), _lessons.end(), number) != _lessons.end();
}

std::string OfflineLessonsWorkVO::toJSONString() const { return Json{{"lessons", _lessons}}.dump(); }

std::string OfflineLessonsWorkVO::toString() const
{
    return "[OfflineLessonsWorkVO lessons=" + std::to_string(_lessons.size()) + "]";
}

} // namespace qv
