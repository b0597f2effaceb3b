/*
 * Drives one leaf by hand through two rotators, one for each of its sides. A rotator pictures its
 * page when it makes a leaf, so the start and end handlers first give a page the content and
 * bookmark the leaf must carry, then call the rotator, then change the page to what lies beneath.
 * onDragStart makes both pictures, onDrag moves them, and onDragComplete chooses between four
 * endings by the half the drag began on and the half it ended on. Only a completed turn changes
 * the shared BookData.
 */
#include "views/screens/lessonSelector/LessonsSelectorAreaDragger.h"

#include "views/screens/lessonSelector/LessonSelectorPage.h"
#include "views/screens/lessonSelector/LessonsSelector.h"
#include "views/screens/lessonSelector/PageRotator.h"

namespace qv {

void LessonsSelectorAreaDragger::init(PageRotator& leftRotator, PageRotator& rightRotator,
                                      LessonSelectorPage& leftPage, LessonSelectorPage& rightPage, BookData& book,
                                      BookOperations operations)
{
    if (_book)
        return;
    _leftRotator = &leftRotator;
    _rightRotator = &rightRotator;
    _leftPage = &leftPage;
    _rightPage = &rightPage;
    _book = &book;
    _ops = std::move(operations);
}

// A null card makes ready() false, which switches dragging off.
void LessonsSelectorAreaDragger::setData(const BookSettings& settings, std::shared_ptr<ReportCard> card)
{
    _reachTime = settings.reachTime;
    _card = std::move(card);
}

bool LessonsSelectorAreaDragger::ready() const
{
    // _book is tested first because the rotators are null until init(). A leaf held by hand has no
    // tween, so it does not count as animating here.
    return _book && _card && !_leftRotator->isAnimating() && !_rightRotator->isAnimating();
}

bool LessonsSelectorAreaDragger::checkDrag() const
{
    const int page = _book->page;
    // With page 4 open, a drag from the left asks for spread 2 and one from the right for spread
    // 6.
    return _dragData.isLeft ? _ops.checkUpdate(page - 2) : _ops.checkUpdate(page + 2);
}

void LessonsSelectorAreaDragger::onDragStart()
{
    if (!ready())
        return;
    _inDrag = true;
    _dragData.isLeft = isLeft();
    _possible = checkDrag();
    if (!_possible)
        return;
    const int page = _book->page;
    const int L = _ops.lastLesson();
    const double p = getPercent();
    if (!_dragData.isLeft) {
        // The bookmark belongs to position L + 1, so the right page, showing page + 1, carries it
        // when L == page. With page 4, the right leaf is pictured before render() brings in 6 and
        // 7, the left leaf after it.
        _rightPage->bookmark(L == page);
        _rightRotator->drag(p);
        _rightPage->bookmark(L == page + 2);
        _ops.render(page + 2, page + 3, true);
        _ops.updateBookmarks(true, false, false);
        _leftPage->bookmark(L == page + 1);
        _leftRotator->drag(p);
        _leftPage->bookmark(L == page - 1);
        _leftPage->restoreInfo();
    } else {
        _leftPage->bookmark(L == page - 1);
        _leftRotator->drag(p);
        _leftPage->bookmark(L == page - 3);
        _ops.render(page - 2, page - 1, true);
        _ops.updateBookmarks(true, false, true);
        _rightPage->bookmark(L == page - 2);
        _rightRotator->drag(p);
        _rightPage->bookmark(L == page);
        _rightPage->restoreInfo();
    }
    _ops.enableContent(false);
}

void LessonsSelectorAreaDragger::onDrag()
{
    if (!_inDrag || !_possible || !_book)
        return;
    _leftRotator->drag(getPercent());
    _rightRotator->drag(getPercent());
}

void LessonsSelectorAreaDragger::onDragComplete()
{
    const bool wasPossible = _inDrag && _possible && ready();
    _inDrag = false;
    _possible = false;
    if (!wasPossible)
        return;
    int& page = _book->page;
    const int L = _ops.lastLesson();
    const double p = getPercent();
    const double r = _reachTime;
    const bool releasedLeft = isLeft();
    if (!_dragData.isLeft && releasedLeft) {
        page += 2;
        _ops.render(page, page + 1, true);
        _leftPage->bookmark(L == page - 1);
        _leftRotator->dragged(p, r);
        _rightRotator->dragged(p, r);
        _leftPage->restoreInfo();
    } else if (!_dragData.isLeft) {
        // The turn is taken back: the right page needs its old content and bookmark before
        // dragged() pictures it again, and page + 3 after that.
        _rightPage->restoreInfo();
        _leftRotator->dragged(p, r);
        _rightPage->bookmark(L == page);
        _rightRotator->dragged(p, r);
        _rightPage->bookmark(L == page + 2);
        _ops.render(page, page + 3, false);
    } else if (!releasedLeft) {
        page -= 2;
        _ops.render(page, page + 1, true);
        _leftRotator->dragged(p, r);
        _rightPage->bookmark(L == page);
        _rightRotator->dragged(p, r);
        _rightPage->bookmark(L == page + 2);
        _rightPage->restoreInfo();
    } else {
        _leftPage->restoreInfo();
        _leftPage->bookmark(L == page - 1);
        _leftRotator->dragged(p, r);
        _leftPage->bookmark(L == page - 3);
        _rightRotator->dragged(p, r);
        _ops.render(page - 2, page + 1, false);
    }
}

} // namespace qv
