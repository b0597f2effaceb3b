/*
 * Turns one contents entry into typed fields and works out from its title and test flag what type
 * it has. The constructor does this once; page movies are attached afterwards through addPage. The
 * entry's JSON is kept so that clone() can run the same parsing again.
 */
#include "ebook/vo/LessonVO.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "ebook/utils/EBookUtils.h"
#include "ebook/constants/MoviesTypes.h"
#include "model/Communications.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// rfind with position 0 can match only at the start, so the rest of the text is not searched.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

LessonVO::LessonVO(const Json& entry) : _data(entry.is_object() ? entry : Json::object())
{
    // Gives no value for a missing, unreadable or out-of-range field, leaving the fallback to the
    // code that asks.
    auto bounded = [this](const char* key, int min, int max) -> std::optional<int> {
        const auto v = EBookUtils::readNumber(_data.value(key, Json()));
        return v ? JsonNumber::inRange(*v, min, max) : std::nullopt;
    };
    id = bounded("id", 0, MAX_ID).value_or(0);
    const bool hasTitle = _data.contains("title") && _data["title"].is_string();
    if (hasTitle)
        title = _data["title"].get<std::string>();
    // The first page number once the book is read, so more than one entry's count.
    pages = static_cast<std::uint32_t>(bounded("pages", 0, std::numeric_limits<int>::max()).value_or(0));
    // Chapter 0 is a valid start; only an entry without a usable number gets -1.
    const auto chap = bounded("chapter", 0, MAX_CHAPTER);
    isChapterStart = chap.has_value();
    chapter = chap.value_or(-1);
    isExtraChapter = _data.contains("extra") && !_data["extra"].is_null();

    std::string t = lower(title);
    isQuiz = hasTitle && startsWith(t, "quiz");
    isAppendix = hasTitle && startsWith(t, "appendix");
    // The order decides: "Quiz 3" with the test flag set is a TEST, though isQuiz stays true.
    if (!hasTitle || title.empty())
        type = MoviesTypes::LESSON;
    else if (Communications::isTrue(_data, "test"))
        type = MoviesTypes::TEST;
    else if (isQuiz)
        type = MoviesTypes::QUIZ;
    else if (isAppendix)
        type = MoviesTypes::APPENDIX;
    else if (startsWith(t, "definitions"))
        type = MoviesTypes::DEFINITIONS;
    else
        type = MoviesTypes::LESSON;
}

std::string LessonVO::getAppendixChar() const
{
    if (type != MoviesTypes::APPENDIX)
        return "";
    // The first character of the second word; a title without one has no letter.
    size_t space = title.find(' ');
    // Steps to the last of several spaces in a row, so "Appendix  b" still gives "B".
    while (space != std::string::npos && space + 1 < title.size() && title[space + 1] == ' ')
        ++space;
    if (space == std::string::npos || space + 1 >= title.size())
        return "";
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(title[space + 1]))));
}

void LessonVO::addPage(const MoviesVO::Page& movie)
{
    if (std::find(_pages.begin(), _pages.end(), movie) == _pages.end())
        _pages.push_back(movie);
}

std::shared_ptr<LessonVO> LessonVO::clone() const
{
    Json data = _data;
    // Takes the present value of pages; attached pages and the _next and _prev links are not in
    // the JSON, so the copy starts without them.
    data["pages"] = pages;
    return std::make_shared<LessonVO>(data);
}

void LessonVO::dispose()
{
    _pages.clear();
    _next = nullptr;
    _prev = nullptr;
}

} // namespace qv::ebook
