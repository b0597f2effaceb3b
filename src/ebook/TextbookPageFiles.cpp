/*
 * Lists a textbook's page movies by reading its description from the package and expanding the
 * page count of each lesson and test into file names. The list is empty when the description
 * cannot be opened or is not a JSON object.
 */
#include "ebook/TextbookPageFiles.h"

#include <fstream>
#include <sstream>

#include "ebook/CourseVO.h"
#include "ebook/EBookUtils.h"
#include "ebook/Paths.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"

namespace qv::ebook {

std::vector<std::string> TextbookPageFiles::namesOf(const std::string& description)
{
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in an empty list.
    Json raw = Json::parse(description, nullptr, false);
    if (!raw.is_object())
        return {};
    CourseVO course(raw);
    std::vector<std::string> names;
    auto add = [&names](const std::vector<CourseVO::Lesson>& book, const Json& entries) {
        if (!entries.is_array())
            return;
        // Parsed items and raw entries pair up by position, as far as the shorter list goes; the
        // raw entry gives the page count. Pages count from 1, so "pages": 3 adds three names.
        for (size_t i = 0; i < book.size() && i < entries.size(); ++i) {
            auto count = entries[i].is_object() ? EBookUtils::readNumber(entries[i].value("pages", Json(0))) : std::nullopt;
            for (int p = 1; count && p <= static_cast<int>(*count); ++p)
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
    for (const char* prefix : {"./", "package/"})
        if (name.rfind(prefix, 0) == 0)
            name = name.substr(std::string(prefix).size());
    auto file = platform::Storage::instance().resolve(platform::Storage::Folder::Package, name);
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
