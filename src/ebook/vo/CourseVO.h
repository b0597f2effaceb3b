#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ebook/vo/CourseIndexVO.h"
#include "ebook/vo/LessonVO.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// The textbook record built from "ebook.json": the book's contents entries with their
// first page numbers, the chapter tests as a second book, and the index in letter groups.
class CourseVO {
public:
    using Lesson = std::shared_ptr<LessonVO>;
    using Index = std::shared_ptr<CourseIndexVO>;

    // A JSON text or an object; a text that is not JSON gives an empty record.
    explicit CourseVO(const Json& description);
    static CourseVO fromText(const std::string& text);

    std::optional<std::string> getProduct() const { return _product; }
    std::string getChapMode() const { return _chapMode; }
    int getPageOffset() const { return _pageOffset; }
    size_t getLessonsNum() const { return _lessons.size(); }
    size_t getTestsNum() const { return _tests.size(); }
    std::vector<Lesson> getLessons() const { return _lessons; }
    std::vector<Lesson> getTests() const { return _tests; }

    // Without a letter every entry in file order; with one (any case, "#" for digits)
    // its main entries, each followed by its sub-entries.
    std::vector<Index> getIndices(const std::string& letter = "") const;
    size_t getIndicesNum(const std::string& letter = "") const { return getIndices(letter).size(); }
    size_t getMaxIndicesItems() const { return _maxIndices; }
    // Main entries by lower-case letter.
    const std::map<std::string, std::vector<Index>>& getIndicesHash() const { return _groups; }

    void dispose();

private:
    Json _data;
    std::vector<Lesson> _lessons;
    std::vector<Lesson> _tests;
    std::vector<Index> _indexes;
    std::map<std::string, std::vector<Index>> _groups;
    std::map<const CourseIndexVO*, std::vector<Index>> _subEntries;
    std::optional<std::string> _product;
    std::string _chapMode;
    int _pageOffset = 0;
    size_t _maxIndices = 0;
};

} // namespace qv::ebook
