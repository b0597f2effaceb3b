/*
 * Drives one popup manager through its public calls on a simulated stage and checks what stands on
 * the screen, whether the screen is enabled and in which order things happen. The fixture supplies
 * a lesson popup builder that keeps every fake it makes, and a listener writes one log line per
 * removal event with the manager's and the view's state at that moment. Tests compare the log, so
 * a missing, extra or early event shows. Fades and delays move only when a test advances the
 * frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupsKit.h"
#include "components/ui/MovieButton.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "popups/Alert.h"
#include "popups/ILessonPopup.h"
#include "popups/IPopup.h"
#include "popups/ParentAlert.h"
#include "popups/PopupLabel.h"
#include "popups/PopupManagerHooks.h"
#include "testing/Debug.h"

using namespace qv;
using platform::Container;
using platform::DisplayItem;
using platform::Rect;

namespace {

const std::string REMOVED(QVEvents::EVENT_VIEW_POPUP_REMOVED);

// A lesson popup of the kind the lesson-popup class builds.
struct FakeLessonPopup : Container, ILessonPopup {
    explicit FakeLessonPopup(std::string label) : label(std::move(label)) {}
    std::string frameLabel() const override { return label; }
    void updateText(const std::string& t) override { text = t; }
    // Counted rather than flagged, so that unloading the same popup twice would show as 2.
    void unload() override { ++unloads; }
    std::string label;
    std::string text;
    int unloads = 0;
};

// Both a display item and a source of a size letter, so the one object handed over as hint content
// also decides where the hint is placed.
struct HintSized : platform::Shape, IHintContentSize {
    explicit HintSized(std::string letter) : letter(std::move(letter)) {}
    std::string getSize() const override { return letter; }
    std::string letter;
};

struct PopupManagerTest : popupkit::PopupFixture {
    std::vector<std::string> log;
    // Shares ownership with the manager, so a popup's unload count and parent can still be read
    // after the manager has let it go. The index is the order of building.
    std::vector<std::shared_ptr<FakeLessonPopup>> lessonPopups;

    // The base fixture's constructor has already run, so the manager and the view exist here. Only
    // the lesson popup builder is set; kinds that need another builder cannot be shown in these
    // tests.
    PopupManagerTest()
    {
        PopupManager::Builders builders;
        builders.lessonPopup = [this](const std::string& label, const std::any&) {
            auto popup = std::make_shared<FakeLessonPopup>(label);
            lessonPopups.push_back(popup);
            return popup;
        };
        manager->setBuilders(builders);
        // The state is read while the event is being sent. "active=0 enabled=1" therefore proves
        // that the slot was emptied and the screen enabled before the announcement, not merely by
        // the end of the test.
        manager->addEventListener(REMOVED, [this](platform::Event&) {
            log.push_back(std::string("removed active=") + (manager->isActive() ? "1" : "0") +
                          " enabled=" + (view->isEnabled() ? "1" : "0"));
        });
    }
    // True only for a direct child of the screen; an item nested deeper counts as not on it.
    bool onScreen(const DisplayItem& item) const { return item.parent() == screen.get(); }
};

TEST_F(PopupManagerTest, showOverALockedLessonPopupTakesItDownFirstAndLiftsTheLock)
{
    // Showing this label also sets the removal lock, which the two checks on the lock and the view
    // confirm before the second popup is asked for.
    manager->showPopupNormal(std::string(PopupLabel::SYS_SECOND_TRY));
    ASSERT_EQ(lessonPopups.size(), 1u);
    EXPECT_FALSE(manager->allowPopupRemoval());
    EXPECT_FALSE(view->isEnabled());

    manager->show(PopupManager::PARENT, std::string(PopupLabel::SYS_MODAL_SMALL_TEXT));
    // The removal event of the lesson popup came first, seen with the slot empty
    // and the screen enabled; then the alert went up and greyed the screen again.
    EXPECT_EQ(log, (std::vector<std::string>{"removed active=0 enabled=1"}));
    EXPECT_EQ(lessonPopups[0]->unloads, 1);
    EXPECT_FALSE(onScreen(*lessonPopups[0]));
    EXPECT_TRUE(manager->allowPopupRemoval());
    EXPECT_NE(dynamic_cast<ParentAlert*>(manager->popupWindow().get()), nullptr);
    EXPECT_FALSE(view->isEnabled());
    // The whole history of the screen: false for the lesson popup, true when it was taken down,
    // false again for the alert. A swap that skipped the middle step would end in the same state
    // but fail here.
    EXPECT_EQ(screen->calls, (std::vector<bool>{false, true, false}));
}

TEST_F(PopupManagerTest, removeWhileLockedDoesNothingUntilTheLockIsLifted)
{
    manager->showPopupNormal(std::string(PopupLabel::SYS_START_ASSIGNMENT));
    // A refused removal is silent: the popup stays and no event is sent, so a caller learns of it
    // only by asking isActive().
    manager->removePopup();
    EXPECT_TRUE(manager->isActive());
    EXPECT_TRUE(log.empty());

    manager->setAllowPopupRemoval(true);
    manager->removePopup();
    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(log, (std::vector<std::string>{"removed active=0 enabled=1"}));
    // Nothing is shown: a second removal sends nothing.
    manager->removePopup();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PopupManagerTest, thePuzzleIntroLeavesRemovalOpenAndIsNotShownTwice)
{
    const std::string intro(PopupLabel::SYS_PUZZLE_INTRO);
    manager->showPopupNormal(intro, {}, false);
    EXPECT_TRUE(manager->allowPopupRemoval());
    // Emptied so that the last check can tell whether the second request placed the popup again. A
    // request for the label already on show must stop before it writes the bound.
    manager->popupNormalBound = {};
    manager->showPopupNormalOnLayer(screen, intro, {}, false);
    EXPECT_EQ(lessonPopups.size(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager->popupNormalBound, Rect{});
}

TEST_F(PopupManagerTest, aLessonPopupAskedForUnderTheLockTakesTheOldOneDown)
{
    // The lock stops removePopup(), but it does not protect a popup from being replaced by another
    // lesson popup. The old one must still be unloaded and taken off, or it would stay on the
    // screen with nothing pointing to it.
    manager->showPopupNormal(std::string(PopupLabel::SYS_SECOND_TRY));
    manager->showPopupNormal(std::string(PopupLabel::PS_COMMA_WARNING));
    ASSERT_EQ(lessonPopups.size(), 2u);
    EXPECT_FALSE(onScreen(*lessonPopups[0])) << "the old popup is not left on the screen";
    EXPECT_EQ(lessonPopups[0]->unloads, 1);
    EXPECT_EQ(manager->popupWindow(), lessonPopups[1]);
    EXPECT_TRUE(onScreen(*lessonPopups[1]));
    EXPECT_FALSE(view->isEnabled()) << "the new popup stands over a greyed screen";

    // The same with removeCurrent false while the (unlocked) intro shows.
    manager->setAllowPopupRemoval(true);
    // Without the line above, this call would be ignored, because the second label set the lock
    // again.
    manager->removePopup();
    manager->showPopupNormal(std::string(PopupLabel::SYS_PUZZLE_INTRO), {}, false);
    manager->showPopupNormal(std::string(PopupLabel::SYS_START_ASSIGNMENT), {}, false);
    // Index 2 is the intro, the third popup built in this test; the start popup that replaces it
    // is index 3. One child on the screen means that only the latter is left.
    EXPECT_FALSE(onScreen(*lessonPopups[2]));
    EXPECT_EQ(screen->numChildren(), 1);
}

TEST_F(PopupManagerTest, removalRunsTheHintCleanUpThenTakesDownThenEnablesThenAnnounces)
{
    // The handler runs while the alert is still shown, so clean-up can still use it; the removal
    // event follows once everything is down. The log holds both lines in that order.
    manager->setHintAlertRemovedHandler([this](const std::any& data) {
        log.push_back("hint lesson=" + std::any_cast<std::string>(data) +
                      " shown=" + (manager->isActive() ? "1" : "0"));
    });
    manager->showWithData(PopupManager::HINT_ALERT, {});
    // A second owner, so that the alert outlives its removal and its parent can be checked at the
    // end.
    auto alert = manager->popupWindow();
    // Wrapped in std::string on purpose: a bare literal would be stored as a const char pointer,
    // and the any_cast to std::string in the handler would throw.
    manager->alertPopup()->setUserData(std::string("L12"));
    manager->removePopup();
    EXPECT_EQ(log, (std::vector<std::string>{"hint lesson=L12 shown=1", "removed active=0 enabled=1"}));
    EXPECT_EQ(alert->parent(), nullptr);
}

TEST_F(PopupManagerTest, popupsAreCentredOnTheDesignStageBySize)
{
    struct Case {
        const char* what;
        std::function<void()> put;
        double x, y;
    };
    // On a stage 960 wide, x is (960 - width) / 2, so x 240 belongs to a popup 480 wide. Larger
    // popups get smaller offsets, as hint h at 147 shows. The cases run in one test without
    // removals between them, so each also has to replace the popup before it.
    const Case cases[] = {
        {"alert", [&] { manager->showWithData(PopupManager::ALERT, {}); }, 240, 143},
        {"large alert", [&] { manager->showWithData(PopupManager::PARENT_ALERT, {}, nullptr, true, nullptr, "large-alert"); }, 187, 117},
        {"hint, no content", [&] { manager->showWithData(PopupManager::HINT_ALERT, {}); }, 227, 144},
        {"hint m", [&] { manager->showWithData(PopupManager::HINT_ALERT, {}, std::make_shared<HintSized>("m")); }, 202, 121},
        {"hint h", [&] { manager->showWithData(PopupManager::HINT_ALERT, {}, std::make_shared<HintSized>("h")); }, 147, 90},
        {"hint l", [&] { manager->showWithData(PopupManager::HINT_ALERT, {}, std::make_shared<HintSized>("l")); }, 175, 117},
        {"theorem", [&] { manager->showWithData(PopupManager::THEOREM_ALERT, {}); }, 202, 121},
        {"parent large", [&] { manager->show(PopupManager::PARENT, std::string(PopupLabel::PA_ALERT_LARGE)); }, 187, 117},
        {"wait message", [&] { manager->show(PopupManager::WAITMESSAGE); }, 240, 143},
        {"plain alert", [&] { manager->show(PopupManager::ALERT, "text"); }, 240, 143},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.put();
        auto popup = manager->popupWindow();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->x(), c.x);
        EXPECT_EQ(popup->y(), c.y);
        auto* alert = dynamic_cast<Alert*>(popup.get());
        ASSERT_NE(alert, nullptr);
        EXPECT_DOUBLE_EQ(alert->assets()->scaleX(), 0.5) << "drawn at twice the size";
        // The sheet still covers the stage from its origin.
        EXPECT_EQ(alert->overlay()->x(), -c.x);
        EXPECT_EQ(alert->overlay()->y(), -c.y);
    }
    EXPECT_EQ(manager->getDragBound(PopupManager::popupNormalDefaultSize), (Rect{2, 2, 560, 343}));
}

TEST_F(PopupManagerTest, popupsFadeInOverThreeQuartersOfASecondExceptInLowQuality)
{
    manager->showWithData(PopupManager::ALERT, {});
    auto popup = manager->popupWindow();
    EXPECT_EQ(popup->alpha(), 0);
    // Nine frames of 42 ms are 378 ms, about half of the 750 ms fade, so alpha must lie strictly
    // between its ends. Ten more make 798 ms, just past the end.
    frames(9);
    EXPECT_GT(popup->alpha(), 0);
    EXPECT_LT(popup->alpha(), 1);
    frames(10);
    EXPECT_EQ(popup->alpha(), 1);

    // A static hook shared by the whole process. It must be set back to null below, or later tests
    // would run without fades.
    Config::isLowQualityMode = [] { return true; };
    manager->showWithData(PopupManager::ALERT, {});
    EXPECT_EQ(manager->popupWindow()->alpha(), 1);
    Config::isLowQualityMode = nullptr;
}

TEST_F(PopupManagerTest, aButtonWhoseCallbackIsRemovePopupRemovesTheAlert)
{
    AlertData data;
    data.message = "Saved.";
    // The callback takes down the alert whose button is still handling the tap, so the alert has
    // to survive being removed from inside its own click.
    data.buttons = std::vector<AlertButtonInfo>{{"OK", [this](const std::string&) { manager->removePopup(); }}};
    manager->showWithData(PopupManager::ALERT, data);
    // Twenty frames are 840 ms, longer than the fade, so the tap meets a fully shown alert.
    frames(20);
    // A plain pointer that does not keep the alert alive. It must not be used after the tap, which
    // removes the alert.
    auto* alert = dynamic_cast<Alert*>(manager->popupWindow().get());
    ASSERT_NE(alert, nullptr);
    tapOn(*alert->buttonClips().at(0));
    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(log, (std::vector<std::string>{"removed active=0 enabled=1"}));
}

TEST_F(PopupManagerTest, anAlertButtonOrCrossWithoutCallbackClosesTheAlert)
{
    for (bool cross : {false, true}) {
        SCOPED_TRACE(cross ? "cross" : "button");
        AlertData data;
        data.message = "Saved.";
        // A null callback means that the button has no action of its own; closing the alert is
        // then the default. The same holds for the cross added below with a null callback.
        data.buttons = std::vector<AlertButtonInfo>{{"OK", nullptr, std::nullopt, ""}};
        manager->showWithData(PopupManager::ALERT, data);
        frames(20);
        auto* alert = dynamic_cast<Alert*>(manager->popupWindow().get());
        ASSERT_NE(alert, nullptr);
        if (cross) {
            alert->addCross(nullptr, 900, 40);
            frame();
            ASSERT_NE(alert->cross(), nullptr);
            tapOn(*alert->cross());
        } else {
            tapOn(*alert->buttonClips().at(0));
        }
        EXPECT_FALSE(manager->isActive()) << "no control of a modal alert does nothing";
        EXPECT_TRUE(view->isEnabled());
    }
    // One removal event per round, so neither way of closing announces itself twice.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PopupManagerTest, theScreenIsEnabledAgainOnlyWhenNothingCoversIt)
{
    // A popup over the loading animation: removing it leaves the screen grey.
    manager->showLoadingAnimation(true);
    // Three things can cover the screen: a popup, the loading animation and the download
    // animation. Taking one down may enable the screen only if the other two are absent, and the
    // steps below check this from both sides.
    manager->showWithData(PopupManager::ALERT, {});
    manager->removePopup();
    EXPECT_FALSE(view->isEnabled());
    manager->showLoadingAnimation(false);
    EXPECT_TRUE(view->isEnabled());

    // Hiding a download animation under a popup leaves the screen grey.
    manager->showWithData(PopupManager::ALERT, {});
    manager->showDownloadAnimation(true);
    manager->showDownloadAnimation(false);
    EXPECT_FALSE(view->isEnabled());
    manager->removePopup();
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(PopupManagerTest, aKindThatIsNotBuiltLeavesTheScreenEnabled)
{
    // The fixture gives no builder for this kind, so nothing can be put up. If the screen were
    // greyed all the same, the user would face a disabled screen with nothing to close.
    manager->show(PopupManager::PARENT_DIALOG, "no dialog builder here");
    EXPECT_FALSE(manager->isActive());
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(PopupManagerTest, textsAndCodesGoToTheFittingPopup)
{
    manager->show(PopupManager::ALERT, "first");
    manager->updatePopupText("changed");
    auto* alert = dynamic_cast<Alert*>(manager->popupWindow().get());
    EXPECT_EQ(alert->messageField()->text(), "first") << "a student alert keeps its text";
    // The letter is put in upper case and joined to the number: "b" and 3 give "Code-B3". Further
    // parts follow after an underscore, so "a", 5 and "2" give "Code-A5_2" below.
    manager->setDialogErrorCode("b", 3);
    EXPECT_EQ(alert->errorField()->text(), "Code-B3");

    manager->show(PopupManager::PARENT, std::string(PopupLabel::SYS_MODAL_SMALL_TEXT));
    // Unlike the student alert above, a parent alert takes the new text, which lets it report
    // progress while it stays up.
    manager->updatePopupText("Configuring 40%");
    auto* parent = dynamic_cast<ParentAlert*>(manager->popupWindow().get());
    EXPECT_EQ(parent->messageField()->text(), "Configuring 40%");
    manager->setDialogErrorCode("a", 5, {"2"});
    EXPECT_EQ(parent->errorField()->text(), "Code-A5_2");

    // Replaces the parent alert, so the pointer taken from it above is not used from here on. For
    // a lesson popup the text goes through updateText(), which the fake stores.
    manager->showPopupNormal(std::string(PopupLabel::SYS_POPUP_TEXT));
    manager->updatePopupText("Printing page 1");
    EXPECT_EQ(lessonPopups.back()->text, "Printing page 1");
}

TEST_F(PopupManagerTest, insetAlignmentIsOneOfTheSixNamesOrCentre)
{
    struct Case {
        const char* given;
        platform::TextAlign used;
    };
    // Names are matched without regard to case, so "lEfT" gives Left. "middle" is not a known name
    // and falls back to Center.
    for (const auto& c : {Case{"Left", platform::TextAlign::Left}, Case{"lEfT", platform::TextAlign::Left},
                          Case{"middle", platform::TextAlign::Center}, Case{"RIGHT", platform::TextAlign::Right},
                          Case{"justify", platform::TextAlign::Justify}}) {
        SCOPED_TRACE(c.given);
        // A new alert for each case, so an alignment left from the round before cannot pass for
        // the one asked for.
        manager->show(PopupManager::PARENT, std::string(PopupLabel::PA_ALERT_LARGE));
        manager->setPopupInsetText("CALL: getsubinfo", c.given);
        auto* alert = dynamic_cast<Alert*>(manager->popupWindow().get());
        ASSERT_NE(alert->insetField(), nullptr);
        EXPECT_EQ(alert->insetField()->defaultTextFormat().align, c.used);
    }
}

TEST_F(PopupManagerTest, delayedShowHidesThePopupAndARemovalCancelsIt)
{
    manager->showWithData(PopupManager::ALERT, {});
    auto popup = manager->popupWindow();
    int calls = 0;
    manager->delayShowPopup(500, [&] { ++calls; });
    EXPECT_FALSE(popup->visible());
    // A single step of exactly the delay: the callback must run at 500 ms, not one frame later,
    // and the popup is visible again with it.
    frame(500);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(popup->visible());

    manager->delayShowPopup(500, [&] { ++calls; });
    manager->removePopup();
    // Twice the delay has passed since the second request, and the count is still 1. The removal
    // therefore dropped the pending callback instead of merely postponing it.
    frame(1000);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupManagerTest, aLeavingScreenTakesThePopupDownAndForgetsTheContainer)
{
    manager->showWithData(PopupManager::ALERT, {});
    // A static call that gets only the screen and finds the manager by itself. Clearing the
    // container matters because the screen is about to go, and a later popup must not be added to
    // it.
    PopupManager::onRemovingView(screen.get());
    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(manager->currentContainer(), nullptr);
}

TEST_F(PopupManagerTest, theBlackoutLiesUnderTheLessonPopup)
{
    manager->showPopupNormal(std::string(PopupLabel::SYS_SECOND_TRY), {}, true, true);
    // Child 0 is drawn first, so the sheet lies below the popup at child 1. Both belong to the one
    // popup: a single removal leaves the screen empty.
    ASSERT_EQ(screen->numChildren(), 2);
    EXPECT_NE(dynamic_cast<platform::Shape*>(screen->childAt(0).get()), nullptr);
    EXPECT_EQ(screen->childAt(1), lessonPopups.back());
    manager->setAllowPopupRemoval(true);
    manager->removePopup();
    EXPECT_EQ(screen->numChildren(), 0);
}

} // namespace

// The popups' seams reach the manager the popups module handed them, and
// only once it has a view; once it has gone they do nothing and make none.
TEST_F(PopupManagerTest, theManagerHooksReachTheirOwnManagerOnlyOnceItHasAView)
{
    PopupManagerHooks hooks(manager);
    AlertData data;
    data.message = "Saved.";
    manager->showWithData(PopupManager::ALERT, data);
    ASSERT_TRUE(manager->isActive());
    hooks.removePopup();
    EXPECT_FALSE(manager->isActive());

    // Both owners have to let go: the fixture's pointer here and the shared instance on the next
    // line.
    manager.reset();
    PopupManager::destroyInstance();
    hooks.removePopup();
    hooks.showKeyboardIcon(true);
    EXPECT_EQ(hooks.showFullKeyboard(true), nullptr);
    EXPECT_FALSE(PopupManager::exists()) << "the hooks must not make a manager";

    // Put back into the fixture's own member, so the rest of the test and the teardown work on the
    // new manager.
    manager = PopupManager::getInstance();
    PopupManagerHooks fresh(manager);
    EXPECT_FALSE(manager->viewGiven());
    // Cleared after the set-up, so the empty buffer checked below speaks only for the two hook
    // calls.
    Debug::clearBuffer();
    fresh.showKeyboardIcon(true);
    EXPECT_EQ(fresh.showFullKeyboard(true), nullptr);
    EXPECT_EQ(Debug::getBuffer(), "") << "a manager without a view is left alone";
    EXPECT_EQ(manager->popupKeyboardFull(), nullptr);

    manager->setView(view);
    EXPECT_EQ(hooks.showFullKeyboard(true), nullptr) << "the gone manager's hooks leave the new one alone";
    EXPECT_EQ(manager->popupKeyboardFull(), nullptr);
    // The same call that returned null before now yields a keyboard; the view was the one thing
    // lacking. It is hidden again on the next line so that the test ends without it on show.
    EXPECT_NE(fresh.showFullKeyboard(true), nullptr);
    fresh.showFullKeyboard(false);
}
