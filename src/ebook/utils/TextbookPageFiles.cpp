/*
 * Turns the textbook description in the package into the list of .swf page files to download.
 * pageFiles finds and reads the text, and namesOf parses it and names the pages of the lessons,
 * then of the tests. A description that is missing or is no JSON object gives an empty list.
 */
#include "ebook/utils/TextbookPageFiles.h"

#include <fstream>
#include <sstream>

#include "ebook/vo/CourseVO.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/main/Paths.h"
#include "platform/codec/JsonText.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

std::vector<std::string> TextbookPageFiles::namesOf(const std::string& description)
{
    Json raw = platform::parseJson(description);
    if (!raw.is_object())
        return {};
    CourseVO course(raw);
    std::vector<std::string> names;
    // Type and id come from the parsed book, the page count from the raw entry at the same index,
    // so both lists must keep the same order.
    auto add = [&names](const std::vector<CourseVO::Lesson>& book, const Json& entries) {
        if (!entries.is_array())
            return;
        for (size_t i = 0; i < book.size() && i < entries.size(); ++i) {
            if (!entries[i].is_object())
                continue;
            // An id or a count beyond the book's bounds would name pages of
            // another entry, or millions of downloads: the entry names none.
            const auto id = EBookUtils::readNumber(entries[i].value("id", Json()));
            const auto count = EBookUtils::readNumber(entries[i].value("pages", Json(0)));
            if ((id && !JsonNumber::inRange(*id, 0, LessonVO::MAX_ID)) ||
                (count && *count >= 1 && !JsonNumber::inRange(*count, 0, LessonVO::MAX_PAGES))) {
                Debug::msg("textbook: entry " + std::to_string(i) + " refused for the downloads: id " +
                           entries[i].value("id", Json()).dump() + ", pages " + entries[i].value("pages", Json()).dump());
                continue;
            }
            const int pages = count ? JsonNumber::inRange(*count, 0, LessonVO::MAX_PAGES).value_or(0) : 0;
            // Pages count from 1 and the name takes the id plus one: id 4 with 2 pages names pages
            // 1 and 2 of number 5.
            for (int p = 1; p <= pages; ++p)
                names.push_back(EBookUtils::getPageFileName(book[i]->type, book[i]->id + 1, p) + ".swf");
        }
    };
    add(course.getLessons(), raw.value("lessons", Json::array()));
    add(course.getTests(), raw.value("tests", Json::array()));
    return names;
}

std::vector<std::string> TextbookPageFiles::pageFiles()
{
    std::string name(Paths::CONFIG);
    // Both prefixes are dropped in turn, so "./package/a.json" becomes "a.json", relative to the
    // Package folder.
    for (const char* prefix : {"./", "package/"})
        if (name.rfind(prefix, 0) == 0)
            name = name.substr(std::string(prefix).size());
    auto file = platform::Storage::instance().resolve(platform::Storage::Folder::Package, name);
    // An unresolved name gives an empty path, which fails to open, so the check below covers both
    // cases.
    std::ifstream in(file ? *file : std::filesystem::path(), std::ios::binary);
    if (!in) {
        Debug::msg("textbook: no description in the package: " + name);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return namesOf(text.str());
}

} // namespace qv::ebook
