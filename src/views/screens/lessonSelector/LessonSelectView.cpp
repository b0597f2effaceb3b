/*
 * Hosts the lesson book's panel and reports its own progress through events. initializeView puts
 * an asset holder into the content tree, and gotoLessonSelector then builds the
 * LessonSelectorScreen on that holder, so calling them in the other order builds no screen.
 * Activation unlocks the book and refreshes the online indicator, while deactivation and removal
 * share one cleanup.
 */
#include "views/screens/lessonSelector/LessonSelectView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenServices.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"

namespace qv {

namespace {

std::string str(std::string_view v) { return std::string(v); }

} // namespace

LessonSelectView::LessonSelectView() : QVScreenView(TYPE_NAME)
{
    _content = make<platform::Container>();
    _content->setName("content");
    _vertical = _content->make<platform::Container>();
    _vertical->setName("vertical");
}

LessonSelectView::~LessonSelectView() = default;

void LessonSelectView::initializeView()
{
    if (_holder)
        return;
    _holder = std::make_shared<AssetContainer>();
    _holder->setName("holder");
    _vertical->addChild(_holder);
    dispatchOnStage(_holder, str(QVEvents::EVENT_VIEW_SELECT_LESSON_INITIALIZED));
}

void LessonSelectView::gotoLessonSelector(const std::string& userName)
{
    if (!_holder || _screen)
        return;
    _screen = std::make_shared<LessonSelectorScreen>(_holder);
    _screen->useServices(sharedServices());
    // Set before the event goes out, because the screen reads the name when layout() builds the
    // header title.
    _screen->studentName = userName;
    dispatch(str(QVEvents::EVENT_VIEW_SELECT_LESSON_SELECTOR));
}

void LessonSelectView::enable(bool flag)
{
    if (!_screen)
        return;
    _screen->enable(flag);
    greyParts({_content.get()}, flag);
}

void LessonSelectView::onCreationComplete()
{
    // Sent once the navigator has made this the active screen, where the
    // controller looks for it.
    std::weak_ptr<platform::DisplayItem> self = sharedSelf();
    // The weak pointer lets the posted call pass over a page destroyed in the meantime. Without a
    // run loop the event goes out at once.
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->post([self] {
            if (auto page = std::static_pointer_cast<LessonSelectView>(self.lock()))
                page->dispatch(str(QVEvents::EVENT_VIEW_SELECT_LESSON_CREATION_COMPLETE));
        });
    else
        dispatch(str(QVEvents::EVENT_VIEW_SELECT_LESSON_CREATION_COMPLETE));
    // A failure here costs just the indicator: _indicator stays null and onActivate tests it
    // before use.
    try {
        _indicator = services().watch(std::static_pointer_cast<platform::Container>(shared_from_this()));
    } catch (const std::exception& e) {
        Debug::msg(std::string("LessonSelectView: no online indicator: ") + e.what());
    }
}

void LessonSelectView::onActivate()
{
    // A tapped lesson page greyed and locked the book; back on top (the
    // lesson closed over it) it takes taps again.
    enable(true);
    if (auto* online = services().online; online && _indicator)
        online->updateWatcher(std::static_pointer_cast<platform::Container>(shared_from_this()), _indicator);
    dispatch(str(QVEvents::EVENT_VIEW_SELECT_LESSON_FLEX_ADD));
}

void LessonSelectView::onDeactivate() { leaving(); }

void LessonSelectView::onRemoving() { leaving(); }

// Reached from both onDeactivate and onRemoving, so both steps must bear being run twice for one
// page.
void LessonSelectView::leaving()
{
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
}

} // namespace qv
