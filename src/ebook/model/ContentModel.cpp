/*
 * Keeps two separate page cursors over one course, one for lessons and one for tests, picked by
 * the tests flag. The course fixes both page counts, and a move that would change nothing returns
 * early. Other moves store the page before page-changed goes out, so a listener reads the new
 * value.
 */
#include "ebook/model/ContentModel.h"

#include "ebook/vo/CourseVO.h"
#include "ebook/events/ModelEvent.h"

namespace qv::ebook {

namespace {
// Rounds up so that a part-filled last page counts: 13 entries at 12 a page give 24 / 12 = 2, and
// 0 entries give 0.
uint32_t pagesFor(size_t entries, uint32_t perPage) { return static_cast<uint32_t>((entries + perPage - 1) / perPage); }
} // namespace

void ContentModel::setCourseData(std::shared_ptr<CourseVO> course)
{
    if (_course || _disposed || !course)
        return;
    _course = std::move(course);
    const uint32_t perPage = ROWS * COLUMNS;
    _pages = pagesFor(_course->getLessonsNum(), perPage);
    _tpages = pagesFor(_course->getTestsNum(), perPage);
}

void ContentModel::update(const char* key)
{
    ModelEvent e{std::string(key)};
    dispatchEvent(e);
}

void ContentModel::changed(bool tests, uint32_t page)
{
    (tests ? _tpage : _page) = page;
    update("page-changed");
}

void ContentModel::nextPage(bool tests)
{
    if (_disposed || isLastPage(tests))
        return;
    changed(tests, pageOf(tests) + 1);
}

void ContentModel::prevPage(bool tests)
{
    if (_disposed || isFirstPage(tests))
        return;
    changed(tests, pageOf(tests) - 1);
}

void ContentModel::setPage(uint32_t page, bool tests)
{
    if (_disposed || page == pageOf(tests))
        return;
    changed(tests, page);
}

void ContentModel::reset()
{
    _page = _pages = _tpage = _tpages = 0;
    update("reset");
}

void ContentModel::dispose()
{
    if (_course)
        _course->dispose();
    _disposed = true;
}

} // namespace qv::ebook
