/*
 * Turns a textbook description into lesson, test and index lists that are ready to query. The
 * constructor does all the parsing: it reads the two books with readBook, then walks the index
 * entries once, filing main entries by letter and tying sub-entries to the main entry before them.
 * getIndices later joins those two maps again for one letter. A field of the wrong type falls back
 * to a default, so it does not stop the rest from being read.
 */
#include "ebook/vo/CourseVO.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "ebook/constants/ChapModes.h"
#include "ebook/utils/EBookUtils.h"
#include "platform/codec/JsonText.h"
#include "testing/Debug.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {

// Replaces each entry's page count with its first page number, in the caller's JSON as well as in
// the lesson. Counts of 4, 6 and 5 give first pages 1, 5 and 11.
std::vector<CourseVO::Lesson> readBook(Json& list)
{
    std::vector<CourseVO::Lesson> book;
    if (!list.is_array())
        return book;
    std::uint32_t running = 1;
    for (auto& entry : list) {
        // An entry that is not an object becomes an empty one rather than being dropped, so
        // positions in the list match the file.
        if (!entry.is_object())
            entry = Json::object();
        std::uint32_t count = 0;
        if (auto v = EBookUtils::readNumber(entry.value("pages", Json())); v && std::isfinite(*v) && *v > 0) {
            if (auto n = JsonNumber::inRange(*v, 0, LessonVO::MAX_PAGES))
                count = static_cast<std::uint32_t>(*n);
            else
                Debug::msg("textbook: a page count of " + entry["pages"].dump() + " read as none");
        }
        entry["pages"] = running;
        book.push_back(std::make_shared<LessonVO>(entry));
        running += count;
    }
    return book;
}

} // namespace

CourseVO CourseVO::fromText(const std::string& text) { return CourseVO(Json(text)); }

CourseVO::CourseVO(const Json& description)
{
    if (description.is_string())
        _data = platform::parseJson(description.get<std::string>());
    else
        _data = description;
    if (!_data.is_object())
        _data = Json::object();

    if (_data.contains("lessons"))
        _lessons = readBook(_data["lessons"]);
    if (_data.contains("tests"))
        _tests = readBook(_data["tests"]);
    if (_data.contains("product") && _data["product"].is_string())
        _product = _data["product"].get<std::string>();
    _chapMode = ChapModes::fromText(_data.value("chap-mode", Json("")).is_string()
                                        ? _data.value("chap-mode", std::string())
                                        : std::string("?"));
    if (auto v = EBookUtils::readNumber(_data.value("page-offset", Json())))
        _pageOffset =
            JsonNumber::inRange(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(0);

    // Entries per letter, sub-entries included: two main entries under one letter with three
    // sub-entries between them count 5. The largest count becomes _maxIndices.
    std::map<std::string, size_t> counts;
    Index current;
    const Json indexes = _data.value("indexes", Json::array());
    if (indexes.is_array())
        for (const auto& raw : indexes) {
            Json entry = raw.is_object() ? raw : Json::object();
            std::string title = entry.value("title", Json("")).is_string() ? entry.value("title", std::string()) : "";
            // A leading '>' marks a sub-entry and is cut off before the entry is built, so ">Area"
            // is stored as "Area".
            const bool sub = !title.empty() && title[0] == '>';
            if (sub)
                entry["title"] = title.substr(1);
            auto item = std::make_shared<CourseIndexVO>(entry, sub);
            _indexes.push_back(item);
            if (!sub) {
                _groups[item->letter].push_back(item);
                // Later sub-entries are keyed by this entry's address, which stays valid because
                // _indexes shares ownership.
                current = item;
                ++counts[item->letter];
            } else if (current) {
                // A sub-entry before any main entry has nothing to belong to: it stays in the full list only.
                _subEntries[current.get()].push_back(item);
                ++counts[current->letter];
            }
        }
    for (const auto& [letter, n] : counts)
        _maxIndices = std::max(_maxIndices, n);
}

std::vector<CourseVO::Index> CourseVO::getIndices(const std::string& letter) const
{
    if (letter.empty())
        return _indexes;
    std::string key = letter;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<Index> list;
    auto group = _groups.find(key);
    if (group == _groups.end())
        return list;
    for (const auto& main : group->second) {
        list.push_back(main);
        if (auto subs = _subEntries.find(main.get()); subs != _subEntries.end())
            list.insert(list.end(), subs->second.begin(), subs->second.end());
    }
    return list;
}

void CourseVO::dispose()
{
    for (auto& l : _lessons)
        l->dispose();
    for (auto& t : _tests)
        t->dispose();
    for (auto& i : _indexes)
        i->dispose();
    // Lookups by letter find nothing from here on, while the full lists keep their elements and
    // sizes.
    _groups.clear();
    _subEntries.clear();
}

} // namespace qv::ebook
