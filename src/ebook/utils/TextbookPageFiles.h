#pragma once

#include <string>
#include <vector>

#include "model/submodels/CourseConfigData.h"

namespace qv::ebook {

// The page files that the package's textbook description names, for the
// downloads: the course tables list the lessons' and tests' pages only, not
// the book's own quizzes, definitions and appendices.
class TextbookPageFiles : public ITextbookPages {
public:
    std::vector<std::string> pageFiles() override;
    // The file names of a description text, in book order; none for text that is no description.
    static std::vector<std::string> namesOf(const std::string& description);
};

} // namespace qv::ebook
