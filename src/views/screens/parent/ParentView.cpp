/*
 * Carries the parent area: a backdrop, an avatar, and a content layer with one holder on which the
 * panels are built. The goto methods make or reuse a panel, give it its data and dispatch an event
 * that announces it; no panel is made until initParentView() or resetFormAndThenCall() has put a
 * holder in place. The student lists and _subscriptionData are shared between these steps, so a
 * panel works with whatever the latest call stored.
 */
#include "views/screens/parent/ParentView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayItem.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentAnswerKey.h"
#include "views/screens/parent/ParentDeviceStudents2.h"
#include "views/screens/parent/ParentLoginPasswordForm.h"
#include "views/screens/parent/ParentSelectStudentGradeBook.h"
#include "views/screens/parent/ParentSettings.h"
#include "views/screens/parent/ParentSettingsSelectStudent.h"

namespace qv {

namespace {
std::string str(std::string_view v) { return std::string(v); }
} // namespace

ParentView::ParentView()
    : WatchedScreenView(TYPE_NAME, std::string(QVEvents::EVENT_VIEW_PARENT_CREATION_COMPLETE), "ParentView")
{
    _wallpaper = make<platform::Container>();
    _wallpaper->setName("parentWP");
    std::string error;
    if (auto picture = platform::ClassLibrary::instance().create(WALLPAPER_CLASS, &error))
        _wallpaper->addChild(picture);
    else
        Debug::msg("ParentView: no backdrop: " + error);
    _content = make<platform::Container>();
    _content->setName("parentContent");
    // Frame 1 is the avatar before it is loaded; it is never shown again.
    _avatar = platform::ClassLibrary::instance().createAs<platform::Clip>(AVATAR_CLASS, &error);
    if (_avatar) {
        _avatar->setName("avatar");
        _avatar->gotoAndStop(2);
        _avatar->moveTo(AVATAR_X, AVATAR_Y);
        _avatar->setScale(AVATAR_SCALE);
        _avatar->setButtonMode(true);
        _avatar->setMouseChildren(false);
        _listeners.listen(*_avatar, platform::InputEvents::CLICK, [this](platform::Event&) { nextAvatarFrame(); });
        addChild(_avatar);
    } else {
        Debug::msg("ParentView: no avatar: " + error);
    }
}

ParentView::~ParentView() = default;

// Steps past the last frame back to 2: with 5 frames the taps show 3, 4, 5, 2. _avatar needs no
// test here, as the listener that calls this is set only when the avatar was made.
void ParentView::nextAvatarFrame()
{
    const int next = _avatar->currentFrame() + 1;
    _avatar->gotoAndStop(next > _avatar->totalFrames() ? 2 : next);
}

void ParentView::onActivate()
{
    WatchedScreenView::onActivate();
    // The first activation just sets the flag; RETURNED_EVENT goes out from the second one on.
    if (_shownBefore)
        dispatch(RETURNED_EVENT);
    _shownBefore = true;
}

// Replaces the holder and runs whenOnStage once the new one is on the stage: at once if adding it
// was enough, otherwise on its first ADDED_TO_STAGE. The old holder and its listener go first, so
// a callback still waiting on it is dropped.
void ParentView::newHolder(std::function<void()> whenOnStage)
{
    if (_holder) {
        _holderListeners.clear();
        _content->removeChild(_holder.get());
    }
    _holder = std::make_shared<AssetContainer>();
    _holder->setName("holder");
    _content->addChild(_holder);
    if (_holder->stage()) {
        whenOnStage();
        return;
    }
    // A plain pointer is enough to compare with the event's target; a shared one could let the
    // holder's own listener keep the holder alive.
    auto* holder = _holder.get();
    auto once = std::make_shared<std::function<void()>>(std::move(whenOnStage));
    _holderListeners.listen(*_holder, platform::DisplayEvents::ADDED_TO_STAGE, [holder, once](platform::Event& e) {
        if (e.target() != holder || !*once)
            return;
        // Taken out and cleared before the call, so a second event finds nothing to run. Being a
        // local, fn also outlives this listener if the call itself asks for a new holder.
        auto fn = std::move(*once);
        *once = nullptr;
        fn();
    });
}

void ParentView::initParentView()
{
    // Just the first call makes a holder and announces the area; later replacements go through
    // resetFormAndThenCall().
    if (_holder)
        return;
    newHolder([this] { dispatch(str(QVEvents::EVENT_VIEW_PARENT_INITIALIZED)); });
}

void ParentView::resetFormAndThenCall(std::function<void()> fn)
{
    // A panel left on the old holder is off the stage: what it sends later reaches nobody.
    newHolder(std::move(fn));
}

void ParentView::gotoLoginScreen()
{
    if (!_holder)
        return;
    _login = std::make_shared<ParentLoginPasswordForm>(_holder, sharedServices());
    // Sent from the holder, as for the settings choice, whereas the other panels are announced by
    // this view. A handler that looks at the event's target sees the difference.
    _holder->dispatch(str(QVEvents::EVENT_VIEW_PARENT_GOTO_LOGIN));
}

void ParentView::gotoParentHomeScreen(std::shared_ptr<StudentSubscriptionData> studentData)
{
    if (!_holder)
        return;
    _subscriptionData = std::move(studentData);
    // Null studentData is allowed: the list is then empty, and applyTileRules() counts no enrolled
    // students.
    _students = _subscriptionData ? _subscriptionData->getSubscribedStudentsOnDevice() : decltype(_students){};
    _home = std::make_shared<ParentHomeScreen>(_holder, [this](bool flag) { enable(flag); }, sharedServices());
    dispatch(str(QVEvents::EVENT_VIEW_PARENT_GOTO_HOME));
    // Runs after the event, so the rules act on the page as its handlers left it.
    applyTileRules();
}

void ParentView::applyTileRules()
{
    if (!_home)
        return;
    // With at most one enrolled student ON_DEVICE gets false, and if no student is on the device
    // GRADEBOOK, SETTINGS and ANSWER_KEY get it too. One enrolled and on the device changes
    // ON_DEVICE alone; one enrolled but not on the device changes all four; two enrolled change
    // none of them.
    const size_t enrolled = _subscriptionData ? _subscriptionData->getAllSubscribedStudents().size() : 0;
    if (enrolled <= 1) {
        _home->placeItem(ParentHomeScreen::ON_DEVICE, false);
        if (_students.empty())
            for (const char* key : {ParentHomeScreen::GRADEBOOK, ParentHomeScreen::SETTINGS, ParentHomeScreen::ANSWER_KEY})
                _home->placeItem(key, false);
    }
    if (_home->isBlank())
        _home->placeItem(ParentHomeScreen::PASSWORD, false);
}

void ParentView::returnToParentHome(std::shared_ptr<StudentSubscriptionData> studentData)
{
    // A panel that slid out is still on the holder for a moment; the home
    // page is centred on the holder alone.
    for (HeaderAndBodyScreen* panel : std::initializer_list<HeaderAndBodyScreen*>{
             _settings.get(), _settingsChoice.get(), _gradebookChoice.get(), _gradebook.get(), _answerKey.get(),
             _home.get()})
        if (panel)
            panel->removeFromAssetForm();
    gotoParentHomeScreen(std::move(studentData));
    // The panels in the loop above are taken off but kept. The device list leaves after the new
    // home page is announced, and its pointer is dropped as well.
    if (_deviceStudents) {
        _deviceStudents->removeFromAssetForm();
        _deviceStudents.reset();
    }
}

void ParentView::gotoStudentSelector(std::vector<std::shared_ptr<StudentSubscription>> students,
                                     std::shared_ptr<StudentSubscriptionData> studentData)
{
    // Stored before the holder is tested, and kept, so showStudentSelector() can show the same
    // list again without new arguments.
    _students = std::move(students);
    _subscriptionData = std::move(studentData);
    showStudentSelector();
}

void ParentView::showStudentSelector()
{
    if (!_holder)
        return;
    // Dropping the gradebook makes gotoGradebookOverview() build a new one; while the pointer is
    // set, that method reuses the old one for the next student.
    if (_gradebook) {
        _gradebook->removeFromAssetForm();
        _gradebook.reset();
    }
    _gradebookChoice = std::make_shared<ParentSelectStudentGradeBook>(_holder);
    _gradebookChoice->setData(_students, _subscriptionData);
    dispatch(str(QVEvents::EVENT_VIEW_PARENT_SELECT_STUDENT));
}

void ParentView::gotoGradebookOverview(std::shared_ptr<StudentSubscription> student)
{
    if (!_holder)
        return;
    // The home page that led here leaves the holder to the gradebook.
    if (_home)
        _home->removeFromAssetForm();
    if (!_gradebook)
        _gradebook = std::make_shared<GradebookScreen>(_holder, true, sharedServices());
    _studentRenderData = student;
    _gradebook->setStudentData(std::move(student));
    // Set on each call, because the list that decides where Back leads may have changed since the
    // gradebook was made.
    _gradebook->setBackButtonEventName(gradebookBackEvent());
    dispatch(str(QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW));
}

void ParentView::cancelGradebookLessonDetails()
{
    if (!_gradebook)
        return;
    _gradebook->initOverview();
    _gradebook->setBackButtonEventName(gradebookBackEvent());
}

std::string ParentView::gradebookBackEvent() const
{
    // With exactly one student there is no choice to return to, so Back goes home; with none or
    // several it sends the cancel event. The count is that of the last home page or selector,
    // whichever stored _students later.
    return str(_students.size() == 1 ? QVEvents::EVENT_VIEW_PARENT_BACK_TO_HOME
                                     : QVEvents::EVENT_VIEW_GRADEBOOK_OVERVIEW_CANCEL);
}

void ParentView::gotoSettingsSelectStudent(std::vector<std::shared_ptr<StudentSubscription>> students,
                                           std::shared_ptr<StudentSubscriptionData> studentData)
{
    if (!_holder)
        return;
    // Kept apart from _students, whose size decides the gradebook's Back event.
    // gotoSettingsOneStudent() passes this list on for the all-students record.
    _studentsSettings = std::move(students);
    _subscriptionData = std::move(studentData);
    _settingsChoice = std::make_shared<ParentSettingsSelectStudent>(_holder);
    _settingsChoice->setData(_studentsSettings, _subscriptionData);
    _holder->dispatch(str(QVEvents::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT));
}

void ParentView::gotoSettingsOneStudent(std::shared_ptr<StudentSubscription> student, bool hasMobileData)
{
    if (!_holder)
        return;
    _settings = std::make_shared<ParentSettings>(_holder, hasMobileData, sharedServices());
    // This works out whether the parent may change the settings, so it comes before the event that
    // announces the panel.
    _settings->setStudentData(std::move(student), _studentsSettings);
    dispatch(str(QVEvents::EVENT_VIEW_PARENT_SETTINGS));
}

void ParentView::gotoAnswerKey()
{
    if (!_holder)
        return;
    _answerKey = std::make_shared<ParentAnswerKey>(_holder);
    dispatch(str(QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY_ADDED));
}

void ParentView::gotoDeviceStudents(std::shared_ptr<StudentSubscriptionData> studentData)
{
    if (!_holder)
        return;
    _subscriptionData = std::move(studentData);
    _deviceStudents = std::make_shared<ParentDeviceStudents2>(_holder);
    dispatch(str(QVEvents::EVENT_VIEW_PARENT_DEVICE_STUDENTS));
    // Filled after the build, which made the list.
    _deviceStudents->setData(_subscriptionData ? _subscriptionData->getAllSubscribedStudents()
                                               : std::vector<std::shared_ptr<StudentSubscription>>{},
                             _subscriptionData);
}

// False as long as no home page has been made.
bool ParentView::isBlank() const { return _home && _home->isBlank(); }

void ParentView::enable(bool flag)
{
    greyParts({_wallpaper.get(), _content.get(), _avatar.get()}, flag);
    // The keyboard's look follows the same flag; without a popup manager just the view's own parts
    // change.
    if (auto popups = services().popups())
        popups->enableKeyboardAppearance(flag);
}

} // namespace qv
