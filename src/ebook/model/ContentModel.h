/*
 * Answers paging questions from two pairs of page and count, and both private getters pick the
 * pair by the tests flag. Pages count from 0, and both counts stay 0 until a course arrives.
 */
#pragma once

#include <memory>

#include "components/ui/GridSize.h"
#include "platform/events/EventDispatcher.h"

namespace qv::ebook {

class CourseVO;

// The paging of the book's table of contents and of the chapter tests'
// contents, 12 entries a page.
class ContentModel : public platform::EventDispatcher {
public:
    static constexpr uint32_t ROWS = 6;
    static constexpr uint32_t COLUMNS = 2;

    // Once, by the data service; later calls are ignored.
    void setCourseData(std::shared_ptr<CourseVO> course);
    std::shared_ptr<CourseVO> getCourseData() const { return _course; }
    // The flag makes no difference here: both lists share the 6 by 2 grid.
    GridSize getSize(bool = false) const { return GridSize(ROWS, COLUMNS); }
    bool hasContent(bool tests = false) const { return pagesOf(tests) > 0; }
    bool isFirstPage(bool tests = false) const { return pageOf(tests) == 0; }
    // With no pages the list is on its first and last page at once, so neither nextPage nor
    // prevPage moves. With 3 pages, page 2 is the last, as 2 + 1 >= 3.
    bool isLastPage(bool tests = false) const { return pagesOf(tests) == 0 || pageOf(tests) + 1 >= pagesOf(tests); }
    void nextPage(bool tests = false);
    void prevPage(bool tests = false);
    void setPage(uint32_t page, bool tests = false);
    uint32_t getPage(bool tests = false) const { return pageOf(tests); }
    uint32_t getPages(bool tests = false) const { return pagesOf(tests); }
    void reset();
    void dispose();

private:
    uint32_t pageOf(bool tests) const { return tests ? _tpage : _page; }
    uint32_t pagesOf(bool tests) const { return tests ? _tpages : _pages; }
    void changed(bool tests, uint32_t page);
    void update(const char* key);

    std::shared_ptr<CourseVO> _course;
    uint32_t _page = 0, _pages = 0, _tpage = 0, _tpages = 0;
    bool _disposed = false;
};

} // namespace qv::ebook
