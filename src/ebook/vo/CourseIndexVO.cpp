/*
 * Turns one entry of the course index into its title, letter and page. The page value may be a
 * number, a range such as "12-15", a list such as "3,7" or a "(see ...)" reference, and it is kept
 * raw. The page methods interpret it anew on each call, trying a plain number before a range or
 * list. Values beyond an int count as no page.
 */
#include "ebook/vo/CourseIndexVO.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "ebook/utils/EBookUtils.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {

// Keeps empty parts and includes the last one: "12-" gives "12" and "", and an empty text gives
// one empty part.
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

constexpr int MOST = std::numeric_limits<int>::max();

// A page value read as a number; beyond an int it is no page.
std::optional<int> pageNumber(const Json& value, int min)
{
    auto v = EBookUtils::readNumber(value);
    return v ? JsonNumber::inRange(*v, min, MOST) : std::nullopt;
}

// Null becomes "", and a number its JSON text, so 12 can be split like the string "12".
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
    // An id that is a number but does not fit an int becomes 0.
    if (auto v = EBookUtils::readNumber(_data.value("id", Json())))
        id = JsonNumber::inRange(*v, std::numeric_limits<int>::min(), MOST).value_or(0);
    if (_data.contains("title") && _data["title"].is_string())
        title = _data["title"].get<std::string>();
    if (!isSubItem && !title.empty()) {
        // The cast matters: isdigit and tolower are undefined for a negative char.
        unsigned char first = static_cast<unsigned char>(title[0]);
        isNumber = std::isdigit(first) || first == ' ';
        // "Algebra" is filed under "a", "3D shapes" under "#"; a leading space also counts as "#".
        letter = isNumber ? "#" : std::string(1, static_cast<char>(std::tolower(first)));
    }
}

// Gives the first page: "12-15" leads to 12 and "3,7" to 3. An empty string, other text or a
// number too large for an int gives -1.
int CourseIndexVO::pageNum() const
{
    constexpr int least = std::numeric_limits<int>::min();
    if (auto v = EBookUtils::readNumber(page); v && !(page.is_string() && page.get<std::string>().empty()))
        return JsonNumber::inRange(*v, least, MOST).value_or(-1);
    std::string text = textOf(page);
    auto dash = split(text, '-');
    if (dash.size() == 2 && anyPage(dash))
        return pageNumber(Json(dash[0]), least).value_or(-1);
    auto comma = split(text, ',');
    if (comma.size() >= 2 && anyPage(comma))
        return pageNumber(Json(comma[0]), least).value_or(-1);
    return -1;
}

// Unlike pageNum, returns a range or list whole, so "12-15" stays "12-15"; a single page is
// written out from its parsed number.
std::string CourseIndexVO::pageString() const
{
    std::string text = textOf(page);
    if (auto v = EBookUtils::readNumber(page); v && !text.empty() && *v > -1) {
        auto n = pageNumber(page, 0);
        return n ? std::to_string(*n) : std::string();
    }
    auto dash = split(text, '-');
    auto comma = split(text, ',');
    if ((dash.size() == 2 && anyPage(dash)) || (comma.size() >= 2 && anyPage(comma)))
        return text;
    return "";
}

std::optional<std::string> CourseIndexVO::pagePointer() const
{
    std::string text = page.is_string() ? page.get<std::string>() : "";
    // Searching backwards from position 0 tests only the start of the text.
    if (text.rfind("(see ", 0) == 0)
        return text;
    return std::nullopt;
}

bool CourseIndexVO::hasPage() const
{
    std::string text = textOf(page);
    if (auto v = EBookUtils::readNumber(page); v && !text.empty())
        return *v > -1 && pageNumber(page, 0).has_value();
    auto dash = split(text, '-');
    auto comma = split(text, ',');
    // The shortest range has three characters, as in "1-2".
    return (text.size() >= 3 && dash.size() == 2 && anyPage(dash)) || (comma.size() >= 2 && anyPage(comma));
}

std::shared_ptr<CourseIndexVO> CourseIndexVO::clone() const
{
    Json data = _data;
    // Only the title is carried over from the object as it stands; the rest is read again from the
    // kept entry.
    data["title"] = title;
    return std::make_shared<CourseIndexVO>(data, isSubItem);
}

// Empties just the kept entry: the parsed fields remain, but a later clone would have only the
// title and the sub-item flag.
void CourseIndexVO::dispose() { _data = Json::object(); }

} // namespace qv::ebook
