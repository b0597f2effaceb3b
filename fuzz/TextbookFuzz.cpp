// The textbook description from the package: the record the reader builds
// (contents, tests, the index and its page values) and the page files the
// downloads name from it. Each entry names at most its bounded count of
// pages, and every entry's number is within the book's bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ebook/vo/CourseVO.h"
#include "ebook/utils/TextbookPageFiles.h"
#include "platform/codec/Codec.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (platform::codec::jsonNestingBeyond(text, 64))
        return 0;
    const ebook::CourseVO course{Json(text)};
    auto check = [](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "textbook: %s\n", what);
            std::abort();
        }
    };
    for (const auto& book : {course.getLessons(), course.getTests()})
        for (const auto& entry : book) {
            entry->getAppendixChar();
            check(entry->id >= 0 && entry->id <= ebook::LessonVO::MAX_ID, "an entry's number beyond the bounds");
        }
    for (const auto& entry : course.getIndices()) {
        entry->pageNum();
        entry->pageString();
        entry->hasPage();
    }
    course.getIndices("a");
    const auto names = ebook::TextbookPageFiles::namesOf(text);
    check(names.size() <= (course.getLessonsNum() + course.getTestsNum()) * ebook::LessonVO::MAX_PAGES,
        "more page files than the entries can have");
    return 0;
}
