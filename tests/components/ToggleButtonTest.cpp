/*
 * Drives toggle buttons through simulated pointer input on a stage and checks the state they
 * report, the looks their clip shows and the toggle events they send. The single-button tests
 * share a fixture whose make() places a clip, wraps it and starts counting toggles, and whose
 * drive() turns a string of letters into pointer calls. A table of cases covers taps, presses,
 * hovering and locking; separate tests cover disabling, disposal, the spring-back button and the
 * container. The group tests have a fixture of their own with three buttons, read back as one
 * short string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetKit.h"
#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonContainer.h"
#include "components/ui/button/ToggleButtonGroup.h"
#include "components/ui/button/ToggleButtonStateType.h"
#include "components/ui/button/ToggleLessButton.h"
#include "platform/input/InputEvents.h"

using namespace qv;
using namespace qv::platform;
using qv::widgetkit::StageFixture;
using State = ToggleButtonStateType;

namespace {

// The 64 by 40 button clips of the package, placed at (100, 100).
constexpr Point ON_BUTTON{130, 120};
// The clip covers x 100 to 164 and y 100 to 140, so ON_BUTTON lies inside it and this point well
// outside.
constexpr Point AWAY{600, 400};

// Which looks of the clip show, as text: "up", "down", "over", "disabled".
std::string shownLooks(const Container& clip)
{
    std::string out;
    // A look the clip lacks is skipped, so it reads the same as a hidden one. The last five
    // characters are cut off: "upState" has 7, so 2 remain and "up " is added. The trailing space
    // is part of the result, which is why the expected strings end in one.
    for (const char* look : {"upState", "downState", "overState", "disabledState"})
        if (auto item = clip.childByName(look); item && item->visible())
            out += std::string(look).substr(0, std::string(look).size() - 5) + " ";
    return out;
}

struct ToggleButtonTest : StageFixture {
    std::shared_ptr<Clip> clip;
    std::shared_ptr<ToggleButton> button;
    int toggles = 0;
    // Kept for comparing identity; nothing is called through it.
    const EventDispatcher* toggleTarget = nullptr;

    // An empty initial state means setState() is not called at all, which is how a button that was
    // never set is tested. The listener is added after that first state, so the count covers what
    // the test itself drives. The count is not reset here; a test that calls this more than once
    // has to do it.
    void make(const std::string& className, std::string_view initial)
    {
        clip = place(className, 100, 100);
        button = std::make_shared<ToggleButton>(clip);
        if (!initial.empty())
            button->setState(initial);
        button->addEventListener(ToggleButton::TOGGLE, [this](Event& e) {
            ++toggles;
            toggleTarget = e.target();
            EXPECT_TRUE(e.bubbles());
        });
    }
    // Steps: 'o' pointer over the button, 'x' pointer away, 'd' press on it,
    // 'u' release on it, 'U' release away from it.
    void drive(const std::string& steps)
    {
        for (char step : steps) {
            switch (step) {
            case 'o': input.pointerMove(ON_BUTTON); break;
            case 'x': input.pointerMove(AWAY); break;
            case 'd': input.pointerDown(ON_BUTTON); break;
            case 'u': input.pointerUp(ON_BUTTON); break;
            case 'U': input.pointerUp(AWAY); break;
            }
        }
    }
};

// One row: the clip and first state, the steps for drive(), then the state, the number of toggles
// and the shownLooks() text expected after the last step.
struct InputCase {
    const char* name;
    const char* clipClass;
    std::string_view initial;
    const char* steps;
    bool locked;
    std::string_view finalState;
    int toggles;
    const char* looks;
};

// The toggle belongs to a release on the button: "du" counts 1, "d" alone shows down with 0, and
// "dxU" goes back to up with 0. A button that was never set ends its first tap on UP, while one
// set to UP ends it on DOWN. Hover rows need ToggleButtonAsset, since the plain clip has no over
// look.
const InputCase INPUT_CASES[] = {
    {"tapOnUpLeavesDown", "ToggleButtonPlainAsset", State::UP, "du", false, State::DOWN, 1, "down "},
    {"tapOnDownLeavesUp", "ToggleButtonPlainAsset", State::DOWN, "du", false, State::UP, 1, "up "},
    {"pressShowsDown", "ToggleButtonPlainAsset", State::UP, "d", false, State::DOWN, 0, "down "},
    {"releaseOutsideRestoresUpWithoutToggle", "ToggleButtonPlainAsset", State::UP, "dxU", false, State::UP, 0, "up "},
    {"neverSetIsUpAfterFirstTap", "ToggleButtonPlainAsset", "", "du", false, State::UP, 1, "up "},
    {"hoverShowsOver", "ToggleButtonAsset", State::UP, "o", false, State::OVER, 0, "over "},
    {"hoverEndRestores", "ToggleButtonAsset", State::DOWN, "ox", false, State::DOWN, 0, "down "},
    {"hoverPressTapEndsDown", "ToggleButtonAsset", State::UP, "odu", false, State::DOWN, 1, "down "},
    {"hoverEndAfterTapChangesNothing", "ToggleButtonAsset", State::UP, "odux", false, State::DOWN, 1, "down "},
    {"withoutOverLookHoverDoesNothing", "ToggleButtonPlainAsset", State::UP, "o", false, State::UP, 0, "up "},
    {"lockedIgnoresPressAndTap", "ToggleButtonPlainAsset", State::UP, "dudu", true, State::UP, 0, "up "},
    {"lockedStillShowsHover", "ToggleButtonAsset", State::UP, "odu", true, State::OVER, 0, "over "},
};

} // namespace

TEST_F(ToggleButtonTest, pointerInputDrivesTheStates)
{
    for (const auto& c : INPUT_CASES) {
        SCOPED_TRACE(c.name);
        // The rows share one stage and one position, so the clip of the row before has to go first
        // or two clips would lie under the pointer.
        if (clip)
            stage->removeChild(clip.get());
        toggles = 0;
        make(c.clipClass, c.initial);
        button->setLocked(c.locked);
        drive(c.steps);
        EXPECT_EQ(button->state(), c.finalState);
        EXPECT_EQ(toggles, c.toggles);
        EXPECT_EQ(shownLooks(*clip), c.looks);
        // A row that ends on OVER expects false here, as does one that ends on UP.
        EXPECT_EQ(button->isSelected(), c.finalState == State::DOWN);
        // Several rows end with the pointer on the button; moving it off lets the next row begin
        // without a hover left over.
        input.pointerMove(AWAY);
    }
}

TEST_F(ToggleButtonTest, theToggleNamesTheButtonAndChildrenTakeNoPointer)
{
    make("ToggleButtonPlainAsset", State::UP);
    EXPECT_FALSE(clip->mouseChildren());
    EXPECT_TRUE(clip->buttonMode());
    EXPECT_TRUE(clip->useHandCursor());
    drive("du");
    // The event names the button object as its target, not the clip that received the pointer.
    EXPECT_EQ(toggleTarget, button.get());
}

TEST_F(ToggleButtonTest, aDisabledButtonTakesNoInputUntilSetUpAgain)
{
    make("ToggleButtonAsset", State::UP);
    button->setState(State::DISABLED);
    EXPECT_EQ(shownLooks(*clip), "disabled ");
    EXPECT_FALSE(clip->mouseEnabled());
    drive("du");
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(button->state(), State::DISABLED);

    // A new state is enough to bring input back, with no separate call to enable. The count is
    // still 0 from the first half, so the 1 below comes from the second tap alone.
    button->setState(State::UP);
    EXPECT_TRUE(clip->mouseEnabled());
    drive("du");
    EXPECT_EQ(toggles, 1);
}

TEST_F(ToggleButtonTest, aStateWithoutLookIsIgnoredButStillTurnsInputOn)
{
    make("ToggleButtonPlainAsset", State::UP);
    // Input is switched off first so that the last check can show setState() turning it on again,
    // even though the plain clip has no over look and the state stays UP.
    button->setEnabled(false);
    button->setState(State::OVER);
    EXPECT_EQ(button->state(), State::UP);
    EXPECT_EQ(shownLooks(*clip), "up ");
    EXPECT_TRUE(button->enabled());
}

TEST_F(ToggleButtonTest, visibleReportsTheLastWriteAndButtonModeSetsBoth)
{
    make("ToggleButtonPlainAsset", State::UP);
    // The getter answers with the last value written through the button, not with the clip's own
    // flag, so before a first write it says false while the clip is visible.
    EXPECT_FALSE(button->visible());
    EXPECT_TRUE(clip->visible());
    button->setVisible(true);
    EXPECT_TRUE(button->visible());
    button->setVisible(false);
    EXPECT_FALSE(clip->visible());
    button->setButtonMode(false);
    EXPECT_FALSE(clip->buttonMode());
    EXPECT_FALSE(clip->useHandCursor());
    button->move(12, 34);
    EXPECT_EQ(clip->x(), 12);
    EXPECT_EQ(clip->y(), 34);
}

TEST_F(ToggleButtonTest, leavingTheStageFinishesTheButton)
{
    make("ToggleButtonPlainAsset", State::UP);
    stage->removeChild(clip.get());
    EXPECT_FALSE(button->hasEventListener(ToggleButton::TOGGLE));
    EXPECT_FALSE(clip->hasEventListener(InputEvents::CLICK));
    // The clip returns to the same spot so that the tap lands on it again. Without this the zero
    // count would prove nothing, and it shows that coming back to the stage does not revive the
    // button.
    stage->addChild(clip);
    drive("du");
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(button->state(), State::UP);
}

TEST_F(ToggleButtonTest, disposeReleasesTheClip)
{
    make("ToggleButtonPlainAsset", State::UP);
    button->dispose();
    // The fixture holds its own pointer to the clip, so the clip can still be examined after the
    // button has let go of it.
    EXPECT_FALSE(clip->hasEventListener(InputEvents::POINTER_DOWN));
    EXPECT_EQ(button->clip(), nullptr);
    drive("du");
    EXPECT_EQ(toggles, 0);
}

TEST_F(ToggleButtonTest, aToggleLessButtonSpringsBackUpAndStillToggles)
{
    clip = place("ToggleButtonPlainAsset", 100, 100);
    // No state is set here: this button starts on UP by itself.
    auto key = std::make_shared<ToggleLessButton>(clip);
    EXPECT_EQ(key->state(), State::UP);
    int count = 0;
    key->addEventListener(ToggleButton::TOGGLE, [&](Event&) {
        ++count;
        // The state is already back to UP when the event arrives, so a listener cannot learn from
        // it that the key was down. The down look shows just between press and release.
        EXPECT_EQ(key->state(), State::UP);
    });
    drive("d");
    EXPECT_EQ(shownLooks(*clip), "down ");
    drive("u");
    drive("du");
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(key->isSelected());
    EXPECT_EQ(shownLooks(*clip), "up ");
}

TEST_F(ToggleButtonTest, theContainerWrapsALooseClipAndFlipsItOnEachTap)
{
    auto loose = widgetkit::makeClip("ToggleButtonPlainAsset");
    auto holder = std::make_shared<ToggleButtonContainer>(loose);
    // Places the wrapped clip where ON_BUTTON points, so drive() works although the fixture's own
    // clip and button stay unset.
    holder->moveTo(100, 100);
    stage->addChild(holder);
    EXPECT_EQ(loose->parent(), holder.get());
    EXPECT_EQ(holder->button()->state(), State::UP);
    int clicks = 0;
    holder->addEventListener(InputEvents::CLICK, [&](Event&) { ++clicks; });
    drive("du");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holder->button()->state(), State::DOWN);
    drive("du");
    EXPECT_EQ(holder->button()->state(), State::UP);
    holder->dispose();
    EXPECT_FALSE(loose->hasEventListener(InputEvents::CLICK));
}

namespace {

// Three buttons at x 100, 200 and 300. At 64 wide they do not overlap, so a tap at x 130 hits the
// first and one at x 230 the second.
struct GroupTest : StageFixture {
    std::vector<std::shared_ptr<Clip>> clips;
    std::vector<std::shared_ptr<ToggleButton>> buttons;
    std::unique_ptr<ToggleButtonGroup> group;

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            clips.push_back(place("ToggleButtonPlainAsset", 100 + i * 100, 100));
            buttons.push_back(std::make_shared<ToggleButton>(clips.back()));
            buttons.back()->setState(State::UP);
        }
        group = std::make_unique<ToggleButtonGroup>(buttons);
    }
    // One entry for each button: D or U for selected or not, then + or - for taking input or not.
    // "U+ D- U+ " means the second is chosen and cannot be tapped.
    std::string states() const
    {
        std::string out;
        for (auto& b : buttons)
            out += std::string(b->isSelected() ? "D" : "U") + (b->enabled() ? "+" : "-") + " ";
        return out;
    }
};

} // namespace

TEST_F(GroupTest, selectByIndexClampsAndMakesTheChosenOneUntappable)
{
    // With three buttons 7 becomes 2 and -2 becomes 0. The rows run on the same group, so each
    // later one also checks that the button chosen before is up and tappable again.
    struct Case {
        int index;
        const char* states;
    } cases[] = {{7, "U+ U+ D- "}, {-2, "D- U+ U+ "}, {1, "U+ D- U+ "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        group->selectByIndex(c.index);
        EXPECT_EQ(states(), c.states);
    }
}

TEST_F(GroupTest, aTapChoosesThatButtonAndFreesTheOthers)
{
    group->selectByIndex(0);
    input.tap({230, 120});
    EXPECT_EQ(states(), "U+ D- U+ ");
    // The chosen button takes no pointer: a second tap changes nothing.
    input.tap({230, 120});
    EXPECT_EQ(states(), "U+ D- U+ ");
    input.tap({130, 120});
    EXPECT_EQ(states(), "D- U+ U+ ");
}

TEST_F(GroupTest, disposeEmptiesTheGroupAndDisposesEveryButton)
{
    group->dispose();
    EXPECT_TRUE(group->buttons().empty());
    for (auto& b : buttons)
        EXPECT_EQ(b->clip(), nullptr);
    group->selectByIndex(0); // an empty group does nothing
    // There is no last index to clamp to here. The test passes by getting through the call without
    // a crash.
    ToggleButtonGroup empty({});
    empty.selectByIndex(3);
}
