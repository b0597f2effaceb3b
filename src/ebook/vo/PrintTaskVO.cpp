/*
 * Builds a print title from a chapter number or, without one, from the text of the entries
 * covered.
 */
#include "ebook/vo/PrintTaskVO.h"

namespace qv::ebook {

PrintTaskVO::PrintTaskVO(const std::string& titleSource, std::vector<Page> pages, int chapter, bool appendix)
    : _title(makeTitle(titleSource, chapter, appendix)), _pages(std::move(pages))
{
}

std::string PrintTaskVO::makeTitle(const std::string& source, int chapter, bool appendix)
{
    // Any chapter from 0 up wins over the source text; the appendix flag counts only here.
    if (chapter >= 0)
        return appendix ? "Print All Appendices" : "Print Chapter " + std::to_string(chapter);
    // A range: "Lesson 1: Sums - Lesson 3" gives "Print Lesson 1 to Lesson 3".
    if (size_t dash = source.find(" - "); dash != std::string::npos) {
        std::string first = source.substr(0, dash);
        // Without a colon find gives npos, and substr then keeps the whole first part.
        first = first.substr(0, first.find(':'));
        return "Print " + first + " to " + source.substr(dash + 3);
    }
    if (size_t colon = source.find(':'); colon != std::string::npos)
        return "Print " + source.substr(0, colon);
    return "Print " + source;
}

} // namespace qv::ebook
