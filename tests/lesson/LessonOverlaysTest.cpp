// The lesson screen's control panel, overlays, loading view and end of the
// lesson, driven by taps and the manual clock, with the popup manager over a
// real navigator so that the Bonus Round offer can be answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>

#include "LessonKit.h"
#include "components/FauxTextInputs.h"
#include "components/movieplayer/CongratsPlayer.h"
#include "components/movieplayer/CourseCongratsPlayer.h"
#include "constants/ColorData.h"
#include "constants/UIMessages.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonStateType.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/valueobjects/HintSoundVO.h"
#include "model/valueobjects/RestoreLesson.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFolders.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "popups/Alert.h"
#include "popups/DialogBox.h"
#include "popups/NavigatorPopupView.h"
#include "popups/ParentAlert.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "popups/PopupManagerHooks.h"
#include "views/LessonView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/QVView.h"
#include "views/base/ScreenServices.h"
#include "views/screens/LoadingWithProgressView.h"
#include "views/screens/components/lesson/ControlPanel.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "views/screens/components/scratchpad/Scratchpad.h"
#include "wallpaper/WPController.h"
#include "testing/LayoutCheck.h"

using namespace qv;
using namespace qv::lessonkit;
namespace fs = std::filesystem;
using Up = ToggleButtonStateType;

namespace {

// Falls back on the working directory when QV_SOURCE_DIR is not set, so a run without it has to
// start at the repository root for the package's movies to be found.
fs::path repository()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return root ? fs::path(root) : fs::current_path();
}

// The event types the fixture records at the stage. An event missing from this list never reaches
// screenEvents, so a test that expects an empty or exact record speaks only for these.
// EVENT_VIEW_BACK is here so that a back event that gets past the wallpaper chooser shows up.
const std::vector<std::string_view> SCREEN_EVENTS = {
    QVEvents::EVENT_VIEW_LESSON_SHOW_SCRATCHPAD, QVEvents::EVENT_VIEW_LESSON_HIDE_SCRATCHPAD,
    QVEvents::EVENT_VIEW_LESSON_SHOW_WALLPAPER,  QVEvents::EVENT_VIEW_LESSON_HIDE_WALLPAPER,
    QVEvents::EVENT_VIEW_LESSON_SHOW_NAV,        QVEvents::EVENT_VIEW_LESSON_CLOSE_NAV,
    QVEvents::EVENT_VIEW_LESSON_BACK_BUTTON,     QVEvents::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND,
    QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE, QVEvents::EVENT_VIEW_LESSON_DISPOSE,
    QVEvents::EVENT_VIEW_BACK,
};

// Fixed file names, so that a lecture can be loaded without any real content. The lesson details
// passed in are ignored; only the lecture flag changes the movie's name.
class NoPaths : public ILessonContentPaths {
public:
    std::string movieFile(const LessonInfo&, bool lecture) override { return lecture ? "L.N.swf" : "L.swf"; }
    std::string audioFolder(const LessonInfo&) override { return "audio/"; }
    std::string problemAudioFile(const LessonInfo&, bool) override { return "P.mp3"; }
    std::string lectureAudioFile(const LessonInfo&) override { return "C.mp3"; }
};

// The lesson screen on a navigator, over recording players, with the popup
// manager and a storage whose package may hold congratulation movies.
struct LessonOverlaysTest : NaviFixture {
    std::shared_ptr<FakeLecturePlayer> lecture = std::make_shared<FakeLecturePlayer>();
    std::shared_ptr<FakePlayer> solution = std::make_shared<FakePlayer>();
    std::shared_ptr<LessonView> view = std::make_shared<LessonView>();
    std::shared_ptr<platform::ScreenNavigator> navigator = std::make_shared<platform::ScreenNavigator>();
    std::shared_ptr<PopupManager> manager;
    // The popups reach the screen through a view manager's services.
    std::shared_ptr<ScreenServices> services = std::make_shared<ScreenServices>();
    std::shared_ptr<QVView> popupsView =
        std::make_shared<QVView>(nullptr, std::make_shared<platform::ScreenNavigator>(), services);
    // Types of the recorded events, in the order they arrived at the stage. Tests with several
    // cases clear it before each one.
    std::vector<std::string> screenEvents;
    // Folder of this test alone, with a random suffix so that runs side by side do not share
    // files. The destructor deletes it.
    fs::path dir;

    // Builds the whole screen in dependency order: clips and storage first, then the players, the
    // view, the navigator and last the popups. Every test therefore starts with entry 1 of the
    // navigation chosen and a single 42 ms frame gone by.
    LessonOverlaysTest()
    {
        useSession(view->session());
        view->useServices(services);
        for (const char* file : {"playback.json", "lesson.json", "controlpanel.json", "alerts.json", "loading.json",
                                 "switches.json", "scratchpad.json", "buttons.json"})
            EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
        std::random_device rd;
        dir = fs::temp_directory_path() / ("qv-lesson-end-" + std::to_string(rd()));
        // The folder is created but left empty, so the search for movies has a real place to look
        // and comes back with nothing.
        fs::create_directories(dir / "package" / "none");
        useStorage(dir / "package");
        // The lesson congratulation finds no movie unless a test asks for the package's.
        CongratsPlayer::Settings none;
        none.root = "package/none/";
        // This call creates the shared instance with the empty root. Later calls to getInstance()
        // get the same one until destroyInstance(), which is why the test that wants real movies
        // destroys it first.
        auto congrats = CongratsPlayer::getInstance(none);
        // The list of movies is an optional that is filled once the search has finished. Waiting
        // here means the tests meet a known empty list and not a search still under way.
        EXPECT_TRUE(loop.runUntil([&] { return congrats->movies().has_value(); }));

        // At 24 frames a second a frame lasts about 41.7 ms, so the 42 ms step of frame() covers
        // one frame.
        loop.setFrameRate(24);
        platform::Tweener::reset();
        RestoreLesson saved;
        saved.lecturePlayer = lecture;
        saved.psPlayer = player;
        saved.solutionPlayer = solution;
        // The base fixture has put this player on the stage. It is taken off before the view
        // receives it, because the view places it in its own player layer.
        stage->removeChild(player.get());
        view->initializePlayers(true, &saved);
        view->initializeView();
        view->initializeData(model->lesson);
        stage->addChild(navigator);
        // Without a transition the view is the active screen at once, and no test has to wait for
        // an animation to end.
        navigator->pushScreen(view, {.transition = platform::ScreenTransition::none()});
        // The manager is shared by the whole process, so any instance left by an earlier test goes
        // before this one's is made and given a view.
        PopupManager::destroyInstance();
        manager = PopupManager::getInstance();
        manager->setView(std::make_shared<NavigatorPopupView>(navigator));
        // The same hooks object fills three static slots. They outlive the test, so the destructor
        // has to empty each of them.
        auto hooks = std::make_shared<PopupManagerHooks>(manager);
        DialogBox::keyboardHooks().fill(hooks);
        ParentAlert::remover().fill(hooks);
        PopupDialog::closer().fill(hooks);
        // The listeners sit on the stage, so an event sent from deeper in the tree is recorded
        // only when it bubbles all the way up.
        for (auto name : SCREEN_EVENTS)
            stage->addEventListener(std::string(name), [this](platform::Event& e) { screenEvents.push_back(e.type()); });
        navi->refreshData(1);
        frame();
    }
    ~LessonOverlaysTest() override
    {
        // The view is disposed first, while the stage, the popups and the storage still stand. A
        // test may have disposed it already; a second dispose sends no further event.
        view->dispose();
        stage->removeChildren();
        // This flag and the slots emptied below are static, so a value left in them would change
        // the tests that run afterwards.
        LessonView::setOnlineContent(false);
        LessonSession::paths.fill(nullptr);
        DialogBox::keyboardHooks().fill(nullptr);
        ParentAlert::remover().fill(nullptr);
        PopupDialog::closer().fill(nullptr);
        manager.reset();
        PopupManager::destroyInstance();
        CongratsPlayer::destroyInstance();
        CourseCongratsPlayer::destroyInstance();
        platform::Tweener::reset();
        platform::Storage::setInstance(nullptr);
        // With an error code, a file that cannot be deleted does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Only the package folder varies. Storage and cache stay inside the test's temporary folder
    // even when the package is the repository's own.
    void useStorage(const fs::path& package)
    {
        platform::Storage::setInstance(std::make_shared<platform::Storage>(
            platform::StorageFolders{package, dir / "storage", dir / "cache"}));
    }
    // One step of the screen: the clock moves first, so that timers and tweens are due before the
    // stage handles its frame.
    void frame(int64_t ms = 42)
    {
        loop.advance(ms);
        stage->tick();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    ControlPanel& panel() const { return *view->controlPanel(); }
    // Taps the middle of the button where it now lies and ticks the stage without moving the
    // clock. The assertion leaves only this helper, so the calling test carries on after a missing
    // button.
    void tapButton(ToggleButton* button)
    {
        ASSERT_NE(button, nullptr);
        input.tap(centreOf(*button->clip()));
        stage->tick();
    }
    int count(std::string_view name) const
    {
        return static_cast<int>(std::count(screenEvents.begin(), screenEvents.end(), std::string(name)));
    }
    // Lets 20 frames, or 840 ms, pass so that a popup can open and settle, then returns it, or
    // null when the open popup is not an Alert. Every call moves the clock, including those made
    // through alertText() and answer().
    Alert* alert()
    {
        frames(20);
        return dynamic_cast<Alert*>(manager->alertPopup());
    }
    // Empty both when there is no alert and when the alert has no message, so a comparison with
    // the expected text fails in either case.
    std::string alertText()
    {
        auto* a = alert();
        return a && a->info().message ? *a->info().message : std::string();
    }
    // Taps the alert's button that carries the label.
    void answer(const std::string& label)
    {
        auto* a = alert();
        ASSERT_NE(a, nullptr) << "no alert for " << label;
        const auto& buttons = a->info().buttons;
        // Labels and clips are matched by position: the clip at index 1 belongs to the button at
        // index 1. The loop stops at the shorter of the two lists.
        auto clips = a->buttonClips();
        for (size_t i = 0; i < buttons.size() && i < clips.size(); ++i)
            if (buttons[i].label == label) {
                // The tap may remove the alert, so nothing is read from it afterwards. The 20
                // frames let it go before the next question is looked for.
                input.tap(centreOf(*clips[i]));
                frames(20);
                return;
            }
        FAIL() << "no button " << label;
    }
    // Round 1 with its problems.
    struct RoundProblems : ILessonServices {
        // One problem text is enough for the Bonus Round to be offered.
        std::vector<std::string> bonusProblemTexts() override { return {"7 + 5"}; }
    };
    // Empties the lesson service when the fixture's members are destroyed, which happens after the
    // fixture's destructor body and also when an assertion ends the test early. The view is thus
    // disposed while the service is still in place.
    struct LessonSeam {
        ~LessonSeam() { QVModel::services().lesson.fill(nullptr); }
    };
    std::optional<LessonSeam> lessonSeam;
    // The offer is set up in two places: the lesson's own configuration and the service that
    // supplies the problems. The seam is created before the slot is filled, so that the clean-up
    // is already arranged.
    void withBonusRound()
    {
        model->lesson->lessonConfig->thenbonus = 1;
        lessonSeam.emplace();
        QVModel::services().lesson.fill(std::make_shared<RoundProblems>());
    }
    // The screen's parts carry the grey filter of enable(false).
    bool greyed() const
    {
        // Only the first filter counts, and it is compared by its matrix with a freshly made grey
        // one, since the two are separate objects. A layer without filters is not grey.
        const auto& filters = view->layer("contentContainer").filters();
        auto grey = std::dynamic_pointer_cast<const platform::ColorMatrixFilter>(ColorData(0, 0, 0, -100).getFilterData());
        auto f = filters.empty() ? nullptr : std::dynamic_pointer_cast<const platform::ColorMatrixFilter>(filters.front());
        return f && grey && f->matrix() == grey->matrix();
    }
    // The layout check runs every time, but a picture is written only when
    // QV_WRITE_DOC_SCREENSHOTS names a folder; it goes into that folder's docs directory.
    void screenshot(const char* name)
    {
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << name;
        const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS");
        if (!out)
            return;
        stage->tick();
        auto pixels = platform::PixelBuffer::create(960, 550, false);
        platform::Renderer renderer;
        renderer.render(*stage, *pixels, {});
        std::string error;
        EXPECT_TRUE(pixels->writePng((fs::path(out) / "docs" / name).string(), &error)) << error;
    }
};

// ---------------------------------------------------------------- the control panel

TEST_F(LessonOverlaysTest, aNewPanelIsOpenWithControlsDownAndInert)
{
    auto& p = panel();
    EXPECT_EQ(p.x(), LessonView::CONTROL_PANEL_X);
    EXPECT_EQ(p.y(), LessonView::CONTROL_PANEL_Y);
    EXPECT_EQ(p.parent(), &view->layer("controlPanelContainer"));
    EXPECT_TRUE(p.panelOpen());
    EXPECT_EQ(p.controlsButton()->state(), Up::DOWN);
    EXPECT_EQ(p.problemsButton()->state(), Up::UP);
    EXPECT_EQ(p.scratchpadButton()->state(), Up::DISABLED) << "the screen disables it at once";
    EXPECT_EQ(p.wallpapersButton()->state(), Up::DISABLED);

    tapButton(p.controlsButton());
    EXPECT_EQ(p.controlsButton()->state(), Up::DOWN) << "a press changes nothing";
    EXPECT_TRUE(p.panelOpen());
    tapButton(p.scratchpadButton());
    tapButton(p.wallpapersButton());
    EXPECT_TRUE(screenEvents.empty()) << "disabled buttons take no presses";

    // Closing swaps the two backgrounds and hides the problems button, and a second call puts
    // everything back.
    p.togglePanel();
    EXPECT_FALSE(p.panelOpen());
    EXPECT_FALSE(p.panelClip()->childByName("BackgroundOpen")->visible());
    EXPECT_TRUE(p.panelClip()->childByName("BackgroundClosed")->visible());
    EXPECT_FALSE(p.problemsButton()->visible());
    p.togglePanel();
    EXPECT_TRUE(p.panelClip()->childByName("BackgroundOpen")->visible());
    EXPECT_TRUE(p.problemsButton()->visible());
}

TEST_F(LessonOverlaysTest, panelPressesBecomeLessonEvents)
{
    auto& p = panel();
    p.setScratchPadButtonDown(false); // up again and taking presses, though it was disabled
    p.setWallpapersButtonEnabled(true);
    EXPECT_TRUE(p.scratchpadButton()->enabled());

    struct Case {
        const char* name;
        ToggleButton* button;
        std::vector<std::string> events;
        std::string_view stateAfter;
    };
    // The order matters, because each case starts from the state the one before it left. The
    // problems button, for example, goes from up to down in the first case and back up in the
    // second.
    const std::vector<Case> cases = {
        {"problems up -> down opens the grid", p.problemsButton(), {"EVENT_VIEW_LESSON_SHOW_NAV"}, Up::DOWN},
        {"problems down -> up closes it", p.problemsButton(), {"EVENT_VIEW_LESSON_CLOSE_NAV"}, Up::UP},
        {"scratchpad opens it", p.scratchpadButton(), {"EVENT_VIEW_LESSON_SHOW_SCRATCHPAD"}, Up::DOWN},
        {"scratchpad down: its close is not heard", p.scratchpadButton(), {}, Up::UP},
        {"wallpapers every time, and it springs back", p.wallpapersButton(), {"EVENT_VIEW_LESSON_SHOW_WALLPAPER"},
         Up::UP},
        {"wallpapers again", p.wallpapersButton(), {"EVENT_VIEW_LESSON_SHOW_WALLPAPER"}, Up::UP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screenEvents.clear();
        tapButton(c.button);
        EXPECT_EQ(screenEvents, c.events);
        EXPECT_EQ(c.button->state(), c.stateAfter);
    }

    // The panel's own events are plain ones, with the texts listeners match.
    std::vector<std::string> own;
    // The mark for bubbling makes the comparison below fail if either event ever starts to bubble.
    // The close event is sent by the panel even though the table above shows no lesson event for
    // it.
    for (const char* name : {ControlPanel::OPEN_SCRATCHPAD, ControlPanel::CLOSE_SCRATCHPAD})
        p.addEventListener(name, [&own](platform::Event& e) {
            own.push_back(e.type() + (e.bubbles() ? " bubbles" : ""));
        });
    // The table left the scratchpad button up, so the first tap opens and the second closes.
    tapButton(p.scratchpadButton());
    tapButton(p.scratchpadButton());
    EXPECT_EQ(own, (std::vector<std::string>{"ControlPanel.OPEN_SCRATCHPAD", "ControlPanel.CLOSE_SCRATCHPAD"}));

    p.dispose();
    EXPECT_EQ(p.problemsButton(), nullptr);
    EXPECT_EQ(p.panelClip(), nullptr);
    p.dispose(); // twice is harmless
}

TEST_F(LessonOverlaysTest, closingTheGridPutsTheProblemsButtonUp)
{
    // The tap only sends the event. The test then plays the controller's part and opens and closes
    // the grid itself.
    tapButton(panel().problemsButton());
    ASSERT_EQ(screenEvents, (std::vector<std::string>{"EVENT_VIEW_LESSON_SHOW_NAV"}));
    view->processShowNavigation(model->lesson);
    EXPECT_EQ(panel().problemsButton()->state(), Up::DOWN);
    view->processCloseNavigation();
    EXPECT_EQ(panel().problemsButton()->state(), Up::UP);
    view->processCloseNavigation(); // none open: nothing more
    EXPECT_EQ(view->getNavigationView(), nullptr);
}

TEST_F(LessonOverlaysTest, aLectureDisablesTheScratchpadAndFollowsTheWallpaperPreference)
{
    struct Case {
        const char* allowed;
        std::string_view wallpapers;
    };
    // The wallpapers button begins disabled, so "all" has to enable it and "none" has to disable
    // it again. Neither case can pass by leaving the button as it was.
    for (const Case& c : {Case{"all", Up::UP}, Case{"none", Up::DISABLED}}) {
        SCOPED_TRACE(c.allowed);
        // The file names must be available before the lecture is loaded further down.
        LessonSession::paths.fill(std::make_shared<NoPaths>());
        UserPreference prefs;
        prefs.setWallpapersAllowed(c.allowed);
        view->setPreferences(prefs);
        // Enabled on purpose, so that the disabled state checked at the end can only come from
        // loading the lecture.
        panel().setScratchPadButtonEnabled(true);
        navi->refreshData(0);
        view->changeProblem();
        view->loadLessonLectureQuiz(*model->lesson->getLessonInfo());
        EXPECT_EQ(panel().scratchpadButton()->state(), Up::DISABLED);
        EXPECT_EQ(panel().wallpapersButton()->state(), c.wallpapers);
    }
}

// The wallpaper controller dyes the card of the lesson its session handed it
// while the screen is on the stack; once the screen is taken off, a new
// colour leaves that card alone, and nothing is reached through a session
// that has gone.
TEST_F(LessonOverlaysTest, theWallpaperDyesTheOpenLessonsCardUntilItsScreenIsTakenOff)
{
    auto* card = view->notepad();
    ASSERT_NE(card, nullptr);
    auto surface = card->notecard()->childByName("cardColor");
    ASSERT_NE(surface, nullptr);
    auto& wallpapers = WPController::getInstance();
    // The session links the card to the controller; from here on, a new colour given to init()
    // reaches the card.
    view->session().setNotecard(card, &wallpapers);
    UserPreference prefs;
    prefs.setWallpaperColor(0x3A7BD5);
    wallpapers.init(prefs);
    EXPECT_EQ(surface->colorTransform(), platform::ColorTransform::solid(0x3A7BD5)) << "the open lesson's card";

    // Taking the screen off ends the link, although the view and its card are still alive in the
    // fixture. The second colour must therefore leave the first on the card.
    ASSERT_TRUE(navigator->popScreen(platform::ScreenTransition::none()));
    frame();
    prefs.setWallpaperColor(0xDCEBFA);
    wallpapers.init(prefs);
    EXPECT_EQ(surface->colorTransform(), platform::ColorTransform::solid(0x3A7BD5)) << "a lesson taken off keeps its colour";

    // This view is never put on the navigator and is released at once. The controller must notice
    // that the session is gone, and the card, which is still alive, shows whether it was dyed.
    auto other = std::make_shared<LessonView>();
    other->session().setNotecard(card, &wallpapers);
    other.reset();
    wallpapers.init(prefs); // the session that handed the card has gone
    EXPECT_EQ(surface->colorTransform(), platform::ColorTransform::solid(0x3A7BD5));
    // The controller is shared too and would otherwise carry its colour into the next test.
    WPController::destroyInstance();
}

// ---------------------------------------------------------------- overlays

TEST_F(LessonOverlaysTest, theScratchpadBorrowsTheProblemAndGivesItBack)
{
    view->processRemoveScratchpad(); // none open: nothing happens
    // The hint is made available before the scratchpad exists, so the pad has to pick up that
    // state when it opens.
    view->showHintButton(std::vector<bool>{}, {}, false, false);
    view->processShowScratchpad();
    auto pad = view->getScratchpad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->parent(), &view->layer("sketchContainer"));
    EXPECT_TRUE(pad->hintButton()->visible()) << "the hint is available";
    pad->initializeView(nullptr);
    EXPECT_EQ(player->parent(), pad->psContainer().get());
    view->hideHintButton();
    EXPECT_FALSE(pad->hintButton()->visible());

    panel().setScratchPadButtonDown(true);
    // Set to true first, so that the false read after removeScratchpad(false) is proved to come
    // from that call.
    view->setCreateMainUIAfterRemove(true);
    // Closing takes two steps: this call only records the choice and sends the hide event, and
    // processRemoveScratchpad() takes the pad away and returns the player.
    view->removeScratchpad(false);
    EXPECT_FALSE(view->getCreateMainUIAfterRemove());
    EXPECT_EQ(screenEvents, (std::vector<std::string>{"EVENT_VIEW_LESSON_HIDE_SCRATCHPAD"}));
    EXPECT_EQ(view->getScratchpad(), pad) << "the controller closes it after saving";

    view->processRemoveScratchpad();
    EXPECT_EQ(view->getScratchpad(), nullptr);
    // The test's own shared pointer keeps the pad alive after the view has let go of it, so its
    // parent can still be read.
    EXPECT_EQ(pad->parent(), nullptr);
    auto& players = view->layer("playerContainer");
    ASSERT_EQ(player->parent(), &players);
    EXPECT_EQ(players.childAt(players.numChildren() - 1).get(), player.get()) << "above the other players";
    EXPECT_EQ(panel().scratchpadButton()->state(), Up::UP);
}

TEST_F(LessonOverlaysTest, closingTheWallpaperChooserNeverRemovesTheLessonScreen)
{
    view->processShowWallpaperView();
    auto* chooser = view->getWallpaperView();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->parent(), &view->layer("wallpaperViewContainer"));
    // Starts as false, so that the true found after the back event must come from handling it.
    view->setCreateMainUIAfterRemove(false);

    // What the chooser's Back button sends.
    platform::Event back(std::string(QVEvents::EVENT_VIEW_BACK), true);
    chooser->dispatchEvent(back);
    EXPECT_EQ(screenEvents, (std::vector<std::string>{"EVENT_VIEW_LESSON_HIDE_WALLPAPER"}))
        << "the back event stops at the chooser";
    EXPECT_TRUE(view->getCreateMainUIAfterRemove());
    EXPECT_EQ(navigator->activeScreen(), view.get());

    view->processHideWallpaperView();
    EXPECT_EQ(view->getWallpaperView(), nullptr);
    EXPECT_EQ(view->layer("wallpaperViewContainer").numChildren(), 0);
    view->processHideWallpaperView(); // closing what is closed does nothing
    // The background lives in a different layer from the chooser and has to be there still once
    // the chooser has closed.
    auto& wallpaper = view->layer("wallpaperContainer");
    ASSERT_GT(wallpaper.numChildren(), 0);
    EXPECT_EQ(wallpaper.childAt(0)->name(), "WallpaperBackgroundImage");
}

TEST_F(LessonOverlaysTest, theLoadingViewShowsOnlyForOnlineContent)
{
    auto& layer = view->layer("loadingContainer");
    view->showLoadingAnimation(true);
    view->updateLoadingMessage("42%");
    EXPECT_EQ(layer.numChildren(), 0) << "content is on the device in this build";
    EXPECT_EQ(view->loadingView(), nullptr);

    LessonView::setOnlineContent(true);
    view->showLoadingAnimation(true);
    // A plain pointer, used only until the next show, which puts another loading view in its
    // place.
    auto* first = view->loadingView();
    ASSERT_NE(first, nullptr);
    view->updateLoadingMessage("42%");
    EXPECT_EQ(first->loadingMessage().text(), "42%");
    view->showLoadingAnimation(true);
    EXPECT_EQ(layer.numChildren(), 1) << "a second show replaces the first";
    view->showLoadingAnimation(false);
    EXPECT_EQ(layer.numChildren(), 0);
    view->showLoadingAnimation(false); // nothing left to remove
    view->updateLoadingMessage("50%");
    EXPECT_EQ(view->loadingView(), nullptr);
}

TEST_F(LessonOverlaysTest, theLessonHidesWhileItDownloads)
{
    // The loading layer is left out of this list because it must stay visible while the others are
    // hidden.
    std::vector<platform::DisplayItem*> parts = {view->assetForm().get(), &view->layer("wallpaperContainer"),
                                                 &view->layer("naviButtonContainer"), &view->layer("contentContainer"),
                                                 &view->layer("controlPanelContainer")};
    view->hideForDownload();
    for (auto* part : parts)
        EXPECT_FALSE(part->visible()) << part->name();
    EXPECT_TRUE(view->layer("loadingContainer").visible()) << "the download animation shows over it";
    view->showAfterDownload();
    for (auto* part : parts)
        EXPECT_TRUE(part->visible()) << part->name();
}

TEST_F(LessonOverlaysTest, homeIsIgnoredWhileTheBodyFadesIn)
{
    // Only the fixture's single frame has passed since the entry was chosen, so this tap falls
    // inside the fade.
    auto home = view->lessonViewUI()->backBtn();
    input.tap(centreOf(*home));
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_BACK_BUTTON), 0) << "within the first second";
    // Entry 0 makes the lecture player the current one, and its recorded calls can then show whose
    // sound was stopped.
    navi->refreshData(0);
    view->changeProblem();
    loop.advance(LessonView::BODY_EFFECT_MS);
    // Calls made while the problem was changing are dropped, so the count below belongs to the two
    // taps alone.
    lecture->calls.clear();
    input.tap(centreOf(*home));
    input.tap(centreOf(*home));
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_BACK_BUTTON), 2);
    EXPECT_EQ(std::count(lecture->calls.begin(), lecture->calls.end(), "stopSound"), 2)
        << "the current player's sound stops";
}

// ---------------------------------------------------------------- the end of the lesson

TEST_F(LessonOverlaysTest, theEndComesAfterItsDelay)
{
    // Type 1 asks for the lesson's congratulation. Stopping at 999 ms and then adding 1 ms pins
    // the delay to exactly 1000 ms.
    view->showEndOfLesson(1, 1000);
    loop.advance(999);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), 0);
    loop.advance(1);
    // No lesson movie on the device: the congratulations end at once, the
    // screen in colour again.
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), 1);
    EXPECT_TRUE(!greyed());
    EXPECT_EQ(view->layer("congratsContainer").numChildren(), 0);
}

TEST_F(LessonOverlaysTest, theCourseCongratulationWithoutItsVideoEndsAtOnce)
{
    navi->refreshData(1);
    view->changeProblem();
    // Type 2 asks for the course's congratulation, which has no video here, so the end is reported
    // as soon as the delay is over.
    view->showEndOfLesson(2, 1000);
    loop.advance(1000);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), 1);
    EXPECT_TRUE(!greyed());
    EXPECT_NE(std::find(player->calls.begin(), player->calls.end(), "stopAndRewind"), player->calls.end());
}

TEST_F(LessonOverlaysTest, aLessonCongratulationPlaysOverTheGreyedScreen)
{
    // The instance made by the fixture knows only the empty folder. It has to go, and the storage
    // has to point at the repository's package, before a new one is created.
    CongratsPlayer::destroyInstance();
    useStorage(repository() / "package");
    panel().setNavigationButtonDown(true);
    view->showEndOfLesson(1, 1000);
    loop.advance(1000);
    auto congrats = CongratsPlayer::getInstance();
    EXPECT_EQ(congrats->parent(), &view->layer("congratsContainer"));
    EXPECT_FALSE(!greyed()) << "the screen is greyed while it plays";
    // The movie is loaded in the background, so the picture has to wait until there is one to
    // show.
    ASSERT_TRUE(loop.runUntil([&] { return congrats->movie() != nullptr; }));
    frames(6);
    screenshot("lesson-congratulations.png");
    // The limit of 400 frames is 16.8 seconds on the manual clock. A movie that never ends
    // therefore fails the count below and does not hang the test.
    for (int i = 0; i < 400 && count(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE) == 0; ++i)
        frame();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), 1);
    EXPECT_TRUE(!greyed());
    EXPECT_EQ(view->layer("congratsContainer").numChildren(), 0);
}

TEST_F(LessonOverlaysTest, theBonusRoundIsOfferedFirstAndMayStillBeTaken)
{
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        int bonusRound;
        int congrats;
    };
    // Each row gives the buttons tapped in turn and how often each outcome must be reported.
    // Labels are compared exactly, line break included. The same view ends its lesson once per
    // row, so a row also shows that the one before left nothing open.
    const std::vector<Case> cases = {
        {"OK starts the Bonus Round", {"OK"}, 1, 0},
        {"not now, then OK plays the congratulations", {"Not right now", "OK"}, 0, 1},
        {"not now, then a change of mind starts it", {"Not right now", "I've changed my mind.\nI want to do the Bonus Round now."}, 1, 0},
    };
    withBonusRound();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screenEvents.clear();
        view->showEndOfLesson(1, 1000);
        loop.advance(999);
        EXPECT_FALSE(manager->isActive());
        loop.advance(1);
        // Reading the text lets 840 ms pass, which gives the alert time to open after the delay
        // has run out.
        EXPECT_EQ(alertText(), std::string(UIMessages::DIALOG_LESSON_PLAY_BONUS_ROUND));
        for (const auto& label : c.answers) {
            // Each question read whole, its buttons' labels on their pills.
            frames(30);
            EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << "before " << label;
            answer(label);
        }
        frames(20);
        EXPECT_FALSE(manager->isActive()) << "each answer removes its popup";
        EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND), c.bonusRound);
        EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), c.congrats);
    }
}

TEST_F(LessonOverlaysTest, typeZeroClearsTheCongratulationsAtOnce)
{
    // Stands for something an earlier congratulation left in the layer. Type 0 must remove it
    // without waiting for the delay, and the 2000 ms that follow show that no end was scheduled.
    auto leftOver = std::make_shared<platform::Container>();
    view->layer("congratsContainer").addChild(leftOver);
    view->showEndOfLesson(0, 1000);
    EXPECT_EQ(view->layer("congratsContainer").numChildren(), 0);
    loop.advance(2000);
    EXPECT_TRUE(screenEvents.empty());
}

TEST_F(LessonOverlaysTest, anEndWithoutCongratulationsGreysAndReports)
{
    // Unlike showEndOfLesson(), this leaves the grey filter on after reporting the end.
    view->showEndOfLessonSelect(1000);
    loop.advance(999);
    EXPECT_TRUE(screenEvents.empty());
    loop.advance(1);
    EXPECT_EQ(screenEvents, (std::vector<std::string>{"EVENT_VIEW_LESSON_CONGRATS_COMPLETE"}));
    EXPECT_FALSE(!greyed()) << "left greyed for the lesson-complete alert";
}

TEST_F(LessonOverlaysTest, disposeTellsTheInteractiveOnceAndEndsThePendingEnd)
{
    PSUtility::fauxTextInputs() = std::make_shared<FauxTextInputs>(stage); // the problem's boxes take keys
    // The end is now due in 1000 ms, and the dispose that follows has to cancel it. Advancing by
    // 2000 ms afterwards would bring out a timer that was still running.
    view->showEndOfLesson(1, 1000);
    view->dispose();
    EXPECT_EQ(PSUtility::fauxTextInputs(), nullptr) << "the problem's soft inputs are closed";
    view->dispose();
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_DISPOSE), 1);
    loop.advance(2000);
    EXPECT_EQ(count(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE), 0) << "a closed lesson does not end again";
}

// The panel as the student sees it over the lesson (docs/lesson-control-panel.png).
TEST_F(LessonOverlaysTest, screenshotOfThePanel)
{
    // The fixture leaves both buttons disabled, so they are enabled here for the picture.
    panel().setScratchPadButtonEnabled(true);
    panel().setWallpapersButtonEnabled(true);
    panel().setNavigationButtonDown(true);
    // Runs the fade of the body to its end, so that the lesson is fully visible in the picture.
    loop.advance(LessonView::BODY_EFFECT_MS);
    frames(3);
    screenshot("lesson-control-panel.png");
    EXPECT_EQ(panel().problemsButton()->state(), Up::DOWN);
}

} // namespace
