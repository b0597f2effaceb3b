/*
 * Answers the events of the student's home and of the settings screen, and opens what a tapped
 * tile stands for. The table sends taps through onTile() to tile() and settings events through
 * onSettings() to settingsEvent(), where the event's type picks the branch. Work that finishes
 * later, after a delay or a save, checks that this road and the controller are both still alive
 * before it touches a screen. startMainView() also sets the watch that brings the student selector
 * back after a logout.
 */
#include "controllers/StudentHomeRoad.h"

#include "constants/QVEvents.h"
#include "controllers/ILessonBook.h"
#include "controllers/IScreenEntry.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/shell/Screen.h"
#include "testing/Debug.h"
#include "utils/Later.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/SettingsView.h"
#include "views/StickersView.h"
#include "views/UserMainMenuView.h"
#include "views/WallpaperView.h"
#include "views/screens/LoginView.h"
#include "views/screens/SettingsMainMenu.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

using E = QVEvents;

// Keeps a watch on the controller's life beside the reference to it, because a delayed call may
// come due after the controller has gone.
StudentHomeRoad::StudentHomeRoad(RoadContext& roads)
    : _controller(roads.steps()), _controllerLife(roads.watch())
{
}

// Ends the token that delayed calls are tied to, before the members they would use are destroyed.
StudentHomeRoad::~StudentHomeRoad() { _life.end(); }

// Ties a delayed call to two lives: _life for this road, which makes it fine for callers to
// capture this, and the controller's, checked when the call comes due. The qv:: is needed because
// the member's own name hides the free function.
void StudentHomeRoad::later(int64_t ms, std::function<void()> fn)
{
    qv::later(_life, ms, [alive = _controllerLife, fn = std::move(fn)] {
        if (!alive.expired())
            fn();
    });
}

// The seven tiles share one handler and the four settings events another, so a new tile needs a
// row here and a branch in tile(). EVENT_VIEW_MMENU_MAIN is listed without a handler.
const EventTable<StudentHomeRoad> StudentHomeRoad::EVENTS = {
    {E::EVENT_VIEW_MMENU_CREATION_COMPLETE, &StudentHomeRoad::homeCreationComplete},
    {E::EVENT_VIEW_MMENU_INITIALIZED, &StudentHomeRoad::homeInitialized},
    {E::EVENT_VIEW_MMENU_LESSONS, &StudentHomeRoad::onTile},
    {E::EVENT_VIEW_MMENU_EBOOK, &StudentHomeRoad::onTile},
    {E::EVENT_VIEW_MMENU_GB, &StudentHomeRoad::onTile},
    {E::EVENT_VIEW_MMENU_WALLPAPER, &StudentHomeRoad::onTile},
    {E::EVENT_VIEW_MMENU_STICKER, &StudentHomeRoad::onTile},
    {E::EVENT_VIEW_MMENU_SETTINGS, &StudentHomeRoad::onTile},
    {E::EVENT_VIEW_MMENU_MESSAGES, &StudentHomeRoad::onTile},
    {E::EVENT_VIEW_MMENU_MAIN},
    {E::EVENT_VIEW_SETTINGS_CREATION_COMPLETE, &StudentHomeRoad::onSettings},
    {E::EVENT_VIEW_SETTINGS_INITIALIZED, &StudentHomeRoad::onSettings},
    {E::EVENT_VIEW_SETTINGS_MAIN, &StudentHomeRoad::onSettings},
    {E::EVENT_VIEW_SETTINGS_UPDATED, &StudentHomeRoad::onSettings},
};

void StudentHomeRoad::onTile(platform::Event& e) { tile(e.type(), e); }

void StudentHomeRoad::onSettings(platform::Event& e) { settingsEvent(e.type()); }

// The login screen is looked up before the home is added over it, and held weakly so that the
// callback does not keep it alive. If the screen, this road or the controller is gone when the
// callback runs, no watch is set.
void StudentHomeRoad::startMainView()
{
    auto* view = _controller.view();
    std::weak_ptr<LoginView> login = view->getLoginView();
    std::weak_ptr<StudentHomeRoad> weak = weak_from_this();
    view->addMainMenuView([weak, login] {
        auto self = weak.lock();
        auto screen = login.lock();
        if (!self || !screen || self->_controllerLife.expired())
            return;
        // Logout: the selector comes back once the login screen is active again.
        self->_logoutWatch.clear();
        // Works once per logout: the watch is cleared as soon as the screen becomes active. The
        // logged-in student is reset before the selector is shown, so the selector does not open
        // with the last student still logged in.
        self->_logoutWatch.listen(*screen, platform::ScreenEvents::ACTIVATE, [weak](platform::Event&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->_logoutWatch.clear();
            if (self->_controllerLife.expired())
                return;
            self->_controller.model()->getStudentSubscriptionData()->setLoggedInStudent(nullptr);
            self->_controller.showStudentLoginScreen();
        });
    });
}

// Starts the wallpaper's loading already here, ahead of homeInitialized() and its delay, which
// leaves the picture time to arrive before studentHomeSynced() asks for it.
void StudentHomeRoad::homeCreationComplete(platform::Event&)
{
    auto* view = _controller.view();
    auto home = view->getMainMenuView();
    if (!home)
        return;
    home->initializeView();
    view->preloadWallpaper(_controller.model()->getStudentSubscriptionData()->getLoggedInStudentPreferences());
}

// Tells whichever screen is showing that a kind of content is now there. The kinds are
// "wallpapers", "stickers" and "ebook"; another kind changes nothing, and a null view is accepted.
// The parent's home is handled first without returning, so the student's home is still looked for
// afterwards.
void StudentHomeRoad::contentArrived(QVView* view, std::string_view kind)
{
    // The parent's home carries the textbook's spinner too.
    if (auto area = view && kind == "ebook" ? view->activeViewAs<ParentView>() : nullptr)
        if (auto parentHome = area->getScreenHome())
            parentHome->loadedEbook();
    auto home = view ? view->getMainMenuView() : nullptr;
    auto menu = home ? home->getScreenMainMenu() : nullptr;
    if (!menu) {
        // A lesson on show switches its wallpaper button on now, not at its next problem.
        auto lesson = view && kind == "wallpapers" ? view->activeViewAs<LessonView>() : nullptr;
        auto* model = view ? view->model() : nullptr;
        // A student whose preference is WALLPAPER_ALLOW_NONE keeps the button as it is, even
        // though the pictures have arrived.
        if (lesson && model && model->getStudentSubscriptionData() &&
            model->getStudentSubscriptionData()->getLoggedInStudentPreferences().wallpapersAllowed() !=
                UserPreference::WALLPAPER_ALLOW_NONE)
            lesson->enableWPButton(true);
        return;
    }
    if (kind == "wallpapers")
        menu->wallpapersLoading();
    else if (kind == "stickers")
        menu->loadedStickers();
    else if (kind == "ebook")
        menu->loadedEbook();
}

void StudentHomeRoad::homeInitialized(platform::Event&)
{
    auto home = _controller.view()->getMainMenuView();
    if (!home)
        return;
    home->gotoMainMenu();
    // Held weakly across the wait, so the delay does not keep alive a home that the student has
    // already left.
    std::weak_ptr<UserMainMenuView> weakHome = home;
    later(HOME_SYNC_DELAY_MS, [this, weakHome] { studentHomeSynced(weakHome); });
}

// Fills the home after the delay. Being alive is not enough: the home must also be the one the
// view shows now. If a student leaves and another home opens within the wait, the old one fails
// the comparison and is not filled with the new student's data.
void StudentHomeRoad::studentHomeSynced(const std::weak_ptr<UserMainMenuView>& weakHome)
{
    auto* view = _controller.view();
    auto home = weakHome.lock();
    // The student left within the wait: nothing to fill.
    if (!home || view->getMainMenuView() != home || !home->getScreenMainMenu())
        return;
    auto accounts = _controller.model()->getStudentSubscriptionData();
    auto menu = home->getScreenMainMenu();
    menu->setStudentData(accounts->loggedInStudent());
    menu->initAssets(accounts->getLoggedInStudentPreferences());
    // The wallpaper may not be loaded yet; the home then keeps the background it has.
    if (auto picture = view->getWallpaper())
        home->setWallpaper(picture);
}

// Opens what the tile stands for, or tells the student why it stays closed. The preferences are
// read at the tap, so a lock set since the home was filled already counts.
void StudentHomeRoad::tile(std::string_view event, platform::Event& e)
{
    auto* view = _controller.view();
    auto* model = _controller.model();
    const UserPreference preferences = model->getStudentSubscriptionData()->getLoggedInStudentPreferences();
    if (event == E::EVENT_VIEW_MMENU_LESSONS) {
        RoadAlerts(view).loading(true);
        // Captures the type and not the event, which is a reference that need not outlive this
        // call. The animation is taken away before the book is looked up, so it also goes when no
        // lesson book is linked.
        later(OPEN_DELAY_MS, [this, type = e.type()] {
            _controller.roads().alerts().loading(false);
            if (auto* book = _controller.roads().links().lessonBook)
                book->openBook();
            else
                RoadContext::unanswered("lessonBook", type);
        });
    } else if (event == E::EVENT_VIEW_MMENU_GB) {
        RoadAlerts(view).loading(true);
        later(OPEN_DELAY_MS, [this, type = e.type()] {
            // The gradebook removes the animation once it is filled.
            platform::Event open(type, false, false);
            RoadContext::openThrough(_controller.roads().links().studentGradebook, "studentGradebook", open);
        });
    } else if (event == E::EVENT_VIEW_MMENU_EBOOK) {
        if (!model->ebookAvailable) {
            _controller.roads().alerts().ebookDownloading(nullptr);
            return;
        }
        // The textbook's road shows the loading animation and opens the book.
        platform::Event open(e.type(), false, false);
        RoadContext::openThrough(_controller.roads().links().ebook, "ebook", open);
    } else if (event == E::EVENT_VIEW_MMENU_WALLPAPER) {
        // Availability is asked before the lock here, and the other way round for stickers. While
        // both are still downloading, a student with both locked is told that wallpapers are
        // downloading but that stickers are locked.
        if (!model->allWallPapersAvailable)
            _controller.roads().alerts().wpDownloading(nullptr);
        else if (preferences.wallpapersAllowed() == UserPreference::WALLPAPER_ALLOW_NONE)
            _controller.roads().alerts().lockedWallpapers(nullptr);
        else
            view->addView<WallpaperView>();
    } else if (event == E::EVENT_VIEW_MMENU_STICKER) {
        if (preferences.stickersDisabled())
            _controller.roads().alerts().lockedStickers(nullptr);
        else if (!model->allStickersAvailable)
            _controller.roads().alerts().stickersDownloading(nullptr);
        else {
            // The home takes no second tap while the sticker screen opens over it.
            if (auto home = view->getMainMenuView(); home && home->getScreenMainMenu())
                home->getScreenMainMenu()->lockAllButtons();
            view->addView<StickersView>();
        }
    } else if (event == E::EVENT_VIEW_MMENU_MESSAGES) {
        // Passed on within the same call, so the tap's own event can be used without building a
        // new one.
        RoadContext::openThrough(_controller.roads().links().messages, "messages", e);
    } else if (event == E::EVENT_VIEW_MMENU_SETTINGS) {
        // The settings open only if animationHintsParent() is true; otherwise the locked message
        // is shown.
        if (!preferences.animationHintsParent())
            _controller.roads().alerts().lockedHintAnims(nullptr);
        else
            view->addSettingsView();
    } else {
        // Reached when a row of the table points to onTile() but has no branch here.
        RoadContext::unanswered("studentHome", event);
    }
}

// Serves the settings screen's steps from creation to saving. An event that comes when the screen
// is already gone is dropped.
void StudentHomeRoad::settingsEvent(std::string_view event)
{
    auto* view = _controller.view();
    auto settings = view->getSettingsView();
    if (!settings)
        return;
    auto* model = _controller.model();
    auto accounts = model->getStudentSubscriptionData();
    if (event == E::EVENT_VIEW_SETTINGS_CREATION_COMPLETE) {
        settings->init();
    } else if (event == E::EVENT_VIEW_SETTINGS_INITIALIZED) {
        // Without course configuration the menu still opens, with an empty list of sounds.
        auto config = model->getCourseConfigData();
        settings->gotoMainMenu(config ? config->getSounds() : std::vector<HintSoundVO>{},
                               accounts->getLoggedInStudentPreferences());
    } else if (event == E::EVENT_VIEW_SETTINGS_MAIN) {
        if (auto menu = settings->getScreenMainMenu())
            menu->init();
    } else if (event == E::EVENT_VIEW_SETTINGS_UPDATED) {
        auto menu = settings->getScreenMainMenu();
        if (!menu)
            return;
        RoadAlerts(view).loading(true);
        // Starts from the student's current preferences and overwrites just the two hint settings,
        // so the rest, such as the wallpaper permission, are saved unchanged.
        UserPreference preferences = accounts->getLoggedInStudentPreferences();
        preferences.setAnimationHints(menu->animationHintsEnabled());
        preferences.setSoundHints(menu->soundHints());
        std::weak_ptr<StudentHomeRoad> weak = weak_from_this();
        LifeToken::Watch alive = _controllerLife;
        // The animation switched on above stays until this callback runs, as it is
        // preferencesUpdatedAfterWallpaperChoice() that takes it away. The weak reference lets
        // this road go while the save is still under way.
        _controller.saveUserPreferences(preferences, [weak, alive] {
            auto self = weak.lock();
            if (self && !alive.expired())
                self->preferencesUpdatedAfterWallpaperChoice();
        });
    }
}

// Runs after the settings save too, despite its name. The preferences are read again from the
// account data rather than handed over by the caller, so the preload follows what is stored there
// now.
void StudentHomeRoad::preferencesUpdatedAfterWallpaperChoice()
{
    auto* view = _controller.view();
    RoadAlerts(view).loading(false);
    view->preloadWallpaper(_controller.model()->getStudentSubscriptionData()->getLoggedInStudentPreferences());
}

} // namespace qv
