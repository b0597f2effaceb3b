#pragma once

#include <functional>
#include <memory>

#include "views/screens/lessonSelector/AreaDragger.h"

namespace qv {

class LessonSelectorPage;
class PageRotator;
class ReportCard;
struct BookData;
struct BookSettings;

// The book's page dragger: a drag that starts on the right page pulls the
// leaf toward the previous side (a forward turn), one on the left page back.
// While the finger moves the uncovered side already shows the page that
// comes; letting go past the middle completes the turn, letting go on the
// starting half lays the page back. The book lends it five operations.
class LessonsSelectorAreaDragger : public AreaDragger {
public:
    struct BookOperations {
        std::function<void(int left, int right, bool passing)> render;
        std::function<void(bool dragging, bool turning, bool backward)> updateBookmarks;
        std::function<void(bool on)> enableContent;
        std::function<bool(int target)> checkUpdate;
        std::function<int()> lastLesson;
    };
    struct DragData {
        bool isLeft = false;
    };

    using AreaDragger::AreaDragger;

    // Only the first call counts.
    void init(PageRotator& leftRotator, PageRotator& rightRotator, LessonSelectorPage& leftPage,
              LessonSelectorPage& rightPage, BookData& book, BookOperations operations);
    void setData(const BookSettings& settings, std::shared_ptr<ReportCard> card);
    bool dragPossible() const { return _possible; }
    const DragData& dragData() const { return _dragData; }

protected:
    void onDragStart() override;
    void onDrag() override;
    void onDragComplete() override;

private:
    bool ready() const;
    bool checkDrag() const;

    PageRotator* _leftRotator = nullptr;
    PageRotator* _rightRotator = nullptr;
    LessonSelectorPage* _leftPage = nullptr;
    LessonSelectorPage* _rightPage = nullptr;
    BookData* _book = nullptr;
    BookOperations _ops;
    double _reachTime = 0.2;
    std::shared_ptr<ReportCard> _card;
    DragData _dragData;
    bool _possible = false;
    bool _inDrag = false;
};

} // namespace qv
