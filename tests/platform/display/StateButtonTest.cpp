/*
 * Drives a button with hand-made events, so no router or real pointer is involved, and reads the
 * result back from the display tree. The fixture puts the button on a stage because the hit tests
 * ask the stage, not the button, which item lies at a point.
 */
#include <gtest/gtest.h>

#include "display/DisplayTestUtil.h"
#include "platform/display/StateButton.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"

using namespace qv::platform;
using qv::platform::testing::dumpTree;
using qv::platform::testing::rectShape;

namespace {

struct StateButtonTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<StateButton> button = std::make_shared<StateButton>(
        rectShape("up", 0, 0, 40, 20), rectShape("over", 0, 0, 40, 20), rectShape("down", 0, 0, 40, 20),
        rectShape("hit", 0, 0, 60, 30, 0, 0));

    void SetUp() override
    {
        button->setName("button");
        stage->addChild(button);
    }

    void send(const char* type)
    {
        Event e(type);
        button->dispatchEvent(e);
    }
    // The face shown is the button's first child, so its name tells the state; the count is
    // checked first so that index 0 is not read when there are no children.
    std::string shown() const { return button->numChildren() ? button->childAt(0)->name() : "none"; }
};

TEST_F(StateButtonTest, pointerMovesItThroughItsStates)
{
    // The dump also proves that the hidden faces and the hit area are not children of the button.
    EXPECT_EQ(dumpTree(*button), "button\n  up\n");
    struct Step {
        const char* event;
        const char* shows;
    } steps[] = {
        {InputEvents::POINTER_OVER, "over"},  {InputEvents::POINTER_DOWN, "down"},
        {InputEvents::POINTER_OUT, "up"},     {InputEvents::POINTER_OVER, "down"}, // still pressed
        {InputEvents::POINTER_UP, "over"},    {InputEvents::POINTER_OUT, "up"},
        {InputEvents::POINTER_OVER, "over"},  {InputEvents::POINTER_DOWN, "down"},
        {InputEvents::POINTER_OUT, "up"},     {InputEvents::RELEASE_OUTSIDE, "up"},
        {InputEvents::POINTER_OVER, "over"},
    };
    // The steps share one button, so each result depends on those before it: a press survives
    // POINTER_OUT, but after RELEASE_OUTSIDE the next POINTER_OVER shows "over" instead of "down".
    for (const auto& s : steps) {
        send(s.event);
        EXPECT_EQ(shown(), s.shows) << s.event;
    }
}

TEST_F(StateButtonTest, hitAreaDecidesTheHitAndTheButtonIsTheTarget)
{
    EXPECT_EQ(stage->itemAt({10, 10}), button.get());
    EXPECT_EQ(stage->itemAt({50, 25}), button.get()); // outside the face, inside the hit area
    EXPECT_EQ(stage->itemAt({70, 10}), stage.get());
    button->setHitArea(nullptr); // then the face shown takes the hits
    EXPECT_EQ(stage->itemAt({50, 25}), stage.get());
    EXPECT_EQ(stage->itemAt({10, 10}), button.get());
}

TEST_F(StateButtonTest, disabledButtonStaysUp)
{
    button->setEnabled(false);
    send(InputEvents::POINTER_OVER);
    EXPECT_EQ(shown(), "up");
    // Disabling takes the button out of hit testing as well as stopping its state changes.
    EXPECT_NE(stage->itemAt({10, 10}), button.get());
    button->setEnabled(true);
    send(InputEvents::POINTER_OVER);
    EXPECT_EQ(shown(), "over");
}

TEST_F(StateButtonTest, missingStatesFallBackToUp)
{
    auto plain = std::make_shared<StateButton>(rectShape("only", 0, 0, 10, 10));
    Event over(InputEvents::POINTER_OVER), down(InputEvents::POINTER_DOWN);
    plain->dispatchEvent(over);
    plain->dispatchEvent(down);
    // The state still advances to Down; only the face falls back to the single one given.
    EXPECT_EQ(plain->state(), StateButton::State::Down);
    EXPECT_EQ(plain->childAt(0)->name(), "only");
}

} // namespace
