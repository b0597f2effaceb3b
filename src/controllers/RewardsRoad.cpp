/*
 * Fills the sticker and wallpaper books with the course's items, and saves what the student looks
 * at or chooses there. Events from the screens reach the handlers through the EVENTS table:
 * creation starts a screen's init, and the initialized event leads to filling its main menu.
 * Before that the account is refreshed from the server where possible, with a bounded wait, except
 * when the wallpaper chooser lies over a lesson. Choices go through a copy of the student's
 * preferences that is changed and then saved as a whole. A saved wallpaper choice is then passed
 * on to the wallpaper controller and to an active lesson.
 */
#include "controllers/RewardsRoad.h"

#include <cstdlib>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/data/WallpaperConfig.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/StickersView.h"
#include "views/WallpaperView.h"
#include "views/screens/StickerMainMenu.h"
#include "views/screens/WallpaperMainMenu.h"
#include "wallpaper/WPController.h"

namespace qv {

using E = QVEvents;

// Entries that name an event without a method have no handler on this road.
const EventTable<RewardsRoad> RewardsRoad::EVENTS = {
    {E::EVENT_VIEW_STICKER_CREATION_COMPLETE, &RewardsRoad::stickerCreated},
    {E::EVENT_VIEW_STICKER_INITIALIZED, &RewardsRoad::stickerInitialized},
    {E::EVENT_VIEW_STICKER_LOADING, &RewardsRoad::stickerLoading},
    {E::EVENT_VIEW_STICKER_LOADED, &RewardsRoad::stickerLoaded},
    {E::EVENT_VIEW_STICKER_VIEWED, &RewardsRoad::stickerViewed},
    {E::EVENT_VIEW_STICKER_CHOSEN, &RewardsRoad::stickerChosen},
    {E::EVENT_VIEW_WALLPAPER_CREATION_COMPLETE, &RewardsRoad::wallpaperCreated},
    {E::EVENT_VIEW_WALLPAPER_INITIALIZED, &RewardsRoad::wallpaperInitialized},
    {E::EVENT_VIEW_WALLPAPER_VIEWED, &RewardsRoad::wallpaperViewed},
    {E::EVENT_VIEW_WALLPAPER_CHOSEN, &RewardsRoad::wallpaperChosen},
    {E::EVENT_VIEW_WALLPAPER_LOADED},
    {E::EVENT_VIEW_WALLPAPER_LOAD_FAILED},
    {E::EVENT_VIEW_WALLPAPER_MAIN},
};

RewardsRoad::RewardsRoad(RoadContext& roads) : _controller(roads.steps()) {}

namespace {

// Gives null when no student is logged in; the books' gotoMainMenu calls receive that null as
// their last argument.
std::shared_ptr<Subscription> enrolment(IControllerSteps& c)
{
    auto accounts = c.model()->getStudentSubscriptionData();
    const auto& student = accounts->loggedInStudent();
    return student ? accounts->getSubscriptionByStudentID(student->id) : nullptr;
}

// Returned by value: a handler changes its own object and has to pass it to saveUserPreferences
// for the change to last.
UserPreference prefs(IControllerSteps& c) { return c.model()->getStudentSubscriptionData()->getLoggedInStudentPreferences(); }

} // namespace

void RewardsRoad::stickerCreated(platform::Event&)
{
    if (auto screen = _controller.view()->activeViewAs<StickersView>())
        screen->init();
}

// Runs the given step once the account is as fresh as it can be: at once when there is no model,
// account, student or connection, otherwise after the server's reply or the timeout. A failed
// refresh also goes on, with the accounts already on the device.
void RewardsRoad::withAccountFromServer(std::function<void()> then)
{
    auto* model = _controller.model();
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    const auto student = accounts ? accounts->loggedInStudent() : nullptr;
    if (!accounts || !student || !model->isOnline()) {
        then();
        return;
    }
    // Rewards are earned on the server, from the answers it holds: the
    // account it gives now names what the lessons of this session unlocked.
    _controller.roads().alerts().loading(true);
    // The id is copied before the refresh, because the record it comes from is replaced by the
    // reload.
    const int studentId = student->id;
    // Shared between the timeout and the reply, as either of them may be the one to run it.
    auto done = std::make_shared<std::function<void()>>(std::move(then));
    auto wait = BoundedWait::start(ACCOUNT_WAIT_MS, _life.guard([this, accounts, done] {
        // No account in time: the book opens with what the device has.
        accounts->clearRefreshCallback();
        _controller.roads().alerts().loading(false);
        (*done)();
    }));
    accounts->refreshDataFromServer(_life.guard([this, accounts, done, wait, studentId](bool ok, const std::string&) {
        // False means the wait has already ended and the book was opened by the timeout, so
        // opening it again is avoided.
        if (!wait->settle())
            return;
        // The reload made new student records; the logged-in one is hers again.
        if (ok)
            accounts->setLoggedInStudentByID(studentId);
        _controller.roads().alerts().loading(false);
        (*done)();
    }));
}

void RewardsRoad::stickerInitialized(platform::Event&)
{
    withAccountFromServer([this] { fillStickerBook(); });
}

void RewardsRoad::fillStickerBook()
{
    // The screen is looked up now and not before the wait, since the student may have left it
    // meanwhile; then nothing is filled. Without a course config the book opens with an empty
    // list.
    auto screen = _controller.view()->activeViewAs<StickersView>();
    auto course = _controller.model()->getCourseConfigData();
    if (screen)
        screen->gotoMainMenu(course ? course->getStickers() : std::vector<std::shared_ptr<StickerConfig>>{},
                             prefs(_controller), enrolment(_controller));
}

void RewardsRoad::stickerLoading(platform::Event&) { _controller.roads().alerts().loading(true); }

void RewardsRoad::stickerLoaded(platform::Event&) { _controller.roads().alerts().loading(false); }

void RewardsRoad::stickerViewed(platform::Event&)
{
    // Viewing the book clears the mark for new stickers, and the save makes that last beyond this
    // visit.
    UserPreference p = prefs(_controller);
    p.resetStickersNew();
    _controller.saveUserPreferences(p);
}

void RewardsRoad::stickerChosen(platform::Event&)
{
    auto screen = _controller.view()->activeViewAs<StickersView>();
    auto menu = screen ? screen->getScreenMainMenu() : nullptr;
    if (!menu)
        return;
    UserPreference p = prefs(_controller);
    // The whole selection is read from the menu and replaces the former list, so this does not add
    // to or take from what was stored.
    p.setStickersOff(menu->getSelectedItemsData());
    _controller.saveUserPreferences(p);
}

namespace {

// The lesson screen's own chooser while the lesson screen is active, else the active screen.
std::shared_ptr<WallpaperView> chooser(IControllerSteps& c)
{
    if (auto lesson = c.view()->activeViewAs<LessonView>())
        return lesson->wallpaperChooser();
    return c.view()->activeViewAs<WallpaperView>();
}

} // namespace

void RewardsRoad::wallpaperCreated(platform::Event&)
{
    if (auto screen = chooser(_controller))
        screen->init();
}

void RewardsRoad::wallpaperInitialized(platform::Event&)
{
    // Over a lesson the chooser keeps to the device's account: the lesson
    // runs on its records.
    if (_controller.view()->activeViewAs<LessonView>()) {
        fillWallpaperBook();
        return;
    }
    withAccountFromServer([this] { fillWallpaperBook(); });
}

void RewardsRoad::fillWallpaperBook()
{
    auto screen = chooser(_controller);
    auto course = _controller.model()->getCourseConfigData();
    if (screen)
        screen->gotoMainMenu(course ? course->getWallpapers() : std::vector<std::shared_ptr<WallpaperConfig>>{},
                             prefs(_controller), enrolment(_controller));
}

void RewardsRoad::wallpaperViewed(platform::Event&)
{
    UserPreference p = prefs(_controller);
    p.resetWallpapersNew();
    _controller.saveUserPreferences(p);
}

void RewardsRoad::wallpaperChosen(platform::Event&)
{
    auto screen = chooser(_controller);
    auto menu = screen ? screen->getScreenMainMenu() : nullptr;
    auto item = menu ? menu->getChosenWallpaperItem() : nullptr;
    // A missing screen, menu or item ends here, as does an item without a name or extension, both
    // of which are dereferenced below.
    if (!item || !item->name || !item->ext)
        return;
    // The name and extension come from the course's table: only a plain file of the folder.
    const bool inPackage = item->buddy == 1 && QVUtils::isMathProduct(Config::COURSE_ID);
    // A name "moon" with the extension "jpg" gives "moon.jpg" after the downloads prefix.
    const std::string file = std::string(Config::LOCAL_WALLPAPER_DOWNLOADS) + *item->name + "." + *item->ext;
    platform::Storage* storage = nullptr;
    // Storage that cannot be had leaves the pointer null, and the choice is answered with the
    // not-downloaded message instead of an uncaught error.
    try {
        storage = &platform::Storage::instance();
    } catch (const std::logic_error&) {
    }
    const bool plain = WPController::isPlainFileName(*item->name) && WPController::isPlainFileName(*item->ext);
    if (!inPackage && (!plain || !storage || !storage->exists(platform::Storage::Folder::Storage, file))) {
        _controller.roads().alerts().message(std::string(UIMessages::ALERT_WALLPAPER_NOT_DOWNLOADED));
        return;
    }
    UserPreference p = prefs(_controller);
    p.setWallpaper(*item->name);
    p.setWallpaperExt(*item->ext);
    // The colour is read as hexadecimal: "FF8000" gives 16744448. A missing value gives 0, and so
    // does text that does not start as a hexadecimal number.
    p.setWallpaperColor(static_cast<int>(std::strtol(item->bg.value_or("0").c_str(), nullptr, 16)));
    // The save finishes later, and the menu may be closed by then; a weak pointer does not keep it
    // alive for that.
    std::weak_ptr<WallpaperMainMenu> weakMenu = menu;
    _controller.saveUserPreferences(p, _life.guard([this, weakMenu] {
        // Only a saved choice is shown as chosen.
        if (auto m = weakMenu.lock())
            m->choiceSaved();
        preferencesUpdatedAfterWallpaperChoice();
    }));
}

void RewardsRoad::preferencesUpdatedAfterWallpaperChoice()
{
    auto* view = _controller.view();
    RoadAlerts(view).loading(false);
    // Read again from the account after the save, so the wallpaper controller and the lesson
    // receive the same stored state.
    const UserPreference p = prefs(_controller);
    auto& wallpapers = _controller.roads().wallpapers();
    wallpapers.setUserPreference(p);
    auto lesson = view->activeViewAs<LessonView>();
    if (lesson)
        lesson->setPreferences(p);
    // The new preferences are set before the load is asked for. The callback looks up the active
    // view again, because the lesson may have been left or opened while the picture loaded;
    // outside a lesson nothing is resized.
    wallpapers.loadNewWallPaper([view] {
        if (auto active = view->activeViewAs<LessonView>())
            active->resizeWallpaper();
    });
}

} // namespace qv
