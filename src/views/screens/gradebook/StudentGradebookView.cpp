#include "views/screens/gradebook/StudentGradebookView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/AssetContainer.h"
#include "views/screens/gradebook/GradebookScreen.h"

namespace qv {

namespace {
std::string str(std::string_view v) { return std::string(v); }
} // namespace

StudentGradebookView::StudentGradebookView() : StudentGradebookView(TYPE_NAME, false) {}

StudentGradebookView::StudentGradebookView(const char* typeName, bool parent)
    : QVScreenView(typeName), _parent(parent)
{
    _content = make<platform::Container>();
    _content->setName("content");
}

StudentGradebookView::~StudentGradebookView() = default;

std::string StudentGradebookView::overviewBackEvent() const { return str(QVEvents::EVENT_VIEW_BACK); }

void StudentGradebookView::init()
{
    if (_holder)
        return;
    _holder = std::make_shared<AssetContainer>();
    _holder->setName("holder");
    _content->addChild(_holder);
    if (_holder->stage()) {
        _initializedSent = true;
        dispatch(str(QVEvents::EVENT_VIEW_GRADEBOOK_INITIALIZED));
        return;
    }
    _holder->addEventListener(
        platform::DisplayEvents::ADDED_TO_STAGE,
        [this](platform::Event& e) {
            if (e.target() != _holder.get() || _initializedSent)
                return;
            _initializedSent = true;
            dispatch(str(QVEvents::EVENT_VIEW_GRADEBOOK_INITIALIZED));
        },
        false, 0, this);
}

void StudentGradebookView::gotoGradebookOverview(std::shared_ptr<StudentSubscription> student)
{
    if (!_holder)
        return;
    if (!_screen)
        _screen = std::make_shared<GradebookScreen>(_holder, _parent);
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

void StudentGradebookView::onCreationComplete()
{
    // Sent once the navigator has made this the active screen.
    std::weak_ptr<platform::DisplayItem> self = sharedSelf();
    platform::RunLoop::current().post([self] {
        if (auto page = std::static_pointer_cast<StudentGradebookView>(self.lock()))
            page->dispatch(str(QVEvents::EVENT_VIEW_GRADEBOOK_CREATION_COMPLETE));
    });
    QVModel* model = QVModel::getInstance();
    try {
        _indicator = OnlineWatcher::getInstance().addWatcher(
            std::static_pointer_cast<platform::Container>(shared_from_this()), false,
            model && model->showDebugButton());
    } catch (const std::exception& e) {
        Debug::msg(std::string("StudentGradebookView: no online indicator: ") + e.what());
    }
}

void StudentGradebookView::onRemoving()
{
    PopupManager::onRemovingView(this);
    OnlineWatcher::getInstance().removeWatcher(*this);
}

} // namespace qv
