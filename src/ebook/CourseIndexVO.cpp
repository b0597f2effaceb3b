/*
 * Reads one index entry from JSON and interprets its page value, which may be a number, a range, a
 * comma list or a "(see " reference. The constructor derives the id, title and index letter once,
 * while the page methods work the page value out again on each call. They try a plain number
 * first, then a range, then a list.
 */
#include "ebook/CourseIndexVO.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "ebook/EBookUtils.h"

namespace qv::ebook {

namespace {

// Empty parts are kept, because the end of the text closes a part too: "12-" gives "12" and "",
// and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == by) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

bool anyPage(const std::vector<std::string>& parts)
{
    Json list = Json::array();
    for (const auto& p : parts)
        list.push_back(p);
    return EBookUtils::isNumericList(list, true);
}

std::string textOf(const Json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    return v.is_null() ? std::string() : v.dump();
}

} // namespace

CourseIndexVO::CourseIndexVO(const Json& entry, bool subEntry)
    : page(entry.is_object() ? entry.value("page", Json()) : Json()), isSubItem(subEntry),
      _data(entry.is_object() ? entry : Json::object())
{
    if (auto v = EBookUtils::readNumber(_data.value("id", Json())))
        id = static_cast<int>(*v);
    if (_data.contains("title") && _data["title"].is_string())
        title = _data["title"].get<std::string>();
    // The title's first byte decides the index group: "Apple" gives "a", while a digit or a
    // leading space gives "#". Sub-items and untitled entries keep the defaults.
    if (!isSubItem && !title.empty()) {
        unsigned char first = static_cast<unsigned char>(title[0]);
        isNumber = std::isdigit(first) || first == ' ';
        letter = isNumber ? "#" : std::string(1, static_cast<char>(std::tolower(first)));
    }
}

int CourseIndexVO::pageNum() const
{
    // An empty string is kept off the numeric path and ends at -1, the value for no page.
    if (auto v = EBookUtils::readNumber(page); v && !(page.is_string() && page.get<std::string>().empty()))
        return static_cast<int>(std::trunc(*v));
    std::string text = textOf(page);
    auto dash = split(text, '-');
    // A range or list stands for its first page: "12-15" gives 12 and "7,9,11" gives 7.
    if (dash.size() == 2 && anyPage(dash)) {
        auto v = EBookUtils::readNumber(Json(dash[0]));
        return v ? static_cast<int>(*v) : -1;
    }
    auto comma = split(text, ',');
    if (comma.size() >= 2 && anyPage(comma)) {
        auto v = EBookUtils::readNumber(Json(comma[0]));
        return v ? static_cast<int>(*v) : -1;
    }
    return -1;
}

std::string CourseIndexVO::pageString() const
{
    std::string text = textOf(page);
    if (auto v = EBookUtils::readNumber(page); v && !text.empty() && *v > -1)
        return std::to_string(static_cast<long long>(std::trunc(*v)));
    auto dash = split(text, '-');
    auto comma = split(text, ',');
    if ((dash.size() == 2 && anyPage(dash)) || (comma.size() >= 2 && anyPage(comma)))
        return text;
    return "";
}

std::optional<std::string> CourseIndexVO::pagePointer() const
{
    std::string text = page.is_string() ? page.get<std::string>() : "";
    if (text.rfind("(see ", 0) == 0)
        return text;
    return std::nullopt;
}

bool CourseIndexVO::hasPage() const
{
    std::string text = textOf(page);
    if (auto v = EBookUtils::readNumber(page); v && !text.empty())
        return *v > -1;
    auto dash = split(text, '-');
    auto comma = split(text, ',');
    return (text.size() >= 3 && dash.size() == 2 && anyPage(dash)) || (comma.size() >= 2 && anyPage(comma));
}

// Rebuilds the entry from the raw data, so of the public fields only a changed title carries over;
// the letter is derived from it afresh.
std::shared_ptr<CourseIndexVO> CourseIndexVO::clone() const
{
    Json data = _data;
    data["title"] = title;
    return std::make_shared<CourseIndexVO>(data, isSubItem);
}

// Only the raw entry is dropped. Parsed fields keep their values, but a later clone has just the
// title.
void CourseIndexVO::dispose() { _data = Json::object(); }

} // namespace qv::ebook
