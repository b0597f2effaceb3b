/*
 * Hosts one gradebook screen in a holder clip, for the student or, through the second constructor,
 * for a parent. init() must come first: it makes the holder, without which gotoGradebookOverview()
 * does nothing. That method builds the screen on first use and keeps it for later students, and
 * the cancel methods return the same screen to its overview.
 */
#include "views/screens/gradebook/StudentGradebookView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/screens/gradebook/GradebookScreen.h"

namespace qv {

namespace {
std::string str(std::string_view v) { return std::string(v); }
} // namespace

StudentGradebookView::StudentGradebookView() : StudentGradebookView(TYPE_NAME, false) {}

StudentGradebookView::StudentGradebookView(const char* typeName, bool parent)
    : WatchedScreenView(typeName, std::string(QVEvents::EVENT_VIEW_GRADEBOOK_CREATION_COMPLETE),
                        "StudentGradebookView"),
      _parent(parent)
{
    _content = make<platform::Container>();
    _content->setName("content");
}

StudentGradebookView::~StudentGradebookView() = default;

std::string StudentGradebookView::overviewBackEvent() const { return str(QVEvents::EVENT_VIEW_BACK); }

// The holder doubles as the "already done" mark, so a repeated call neither replaces it nor
// announces it again.
void StudentGradebookView::init()
{
    if (_holder)
        return;
    _holder = std::make_shared<AssetContainer>();
    _holder->setName("holder");
    _content->addChild(_holder);
    dispatchOnStage(_holder, str(QVEvents::EVENT_VIEW_GRADEBOOK_INITIALIZED));
}

void StudentGradebookView::gotoGradebookOverview(std::shared_ptr<StudentSubscription> student)
{
    if (!_holder)
        return;
    if (!_screen)
        _screen = std::make_shared<GradebookScreen>(_holder, _parent, sharedServices());
    // Student and back event are set before the dispatch, so a listener finds the screen ready.
    _screen->setStudentData(std::move(student));
    _screen->setBackButtonEventName(overviewBackEvent());
    dispatch(str(QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW));
}

void StudentGradebookView::cancelGradebookLessonDetails()
{
    if (!_screen)
        return;
    _screen->initOverview();
    _screen->setBackButtonEventName(overviewBackEvent());
}

void StudentGradebookView::cancelAwardsList() { cancelGradebookLessonDetails(); }

} // namespace qv
