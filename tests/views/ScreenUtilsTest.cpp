/*
 * Checks three static helpers that switch a button on or off, report whether it is on, and turn a
 * tap on it into a named event. The first two tests work on bare display items without a stage.
 * The dispatch tests need one, because they inject a tap and record what arrives in a shared log,
 * whose order shows both whether the callback preceded the event and how far the event bubbled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenKit.h"
#include "platform/display/Clip.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "views/base/ScreenUtils.h"

using namespace qv;
using namespace qv::platform;

namespace {

// Returns a borrowed pointer that lasts only as long as the item's filter list keeps the filter.
// Null means either that the count is not one or that the single filter is of another type, so a
// leftover glow fails the caller's assertion.
const ColorMatrixFilter* onlyMatrix(const DisplayItem& item)
{
    if (item.filters().size() != 1)
        return nullptr;
    return dynamic_cast<const ColorMatrixFilter*>(item.filters()[0].get());
}

} // namespace

TEST(ScreenUtils, enableButtonSetsTheFlagsOfItsKindAndReplacesEveryFilter)
{
    struct Flags {
        bool enabled, mouseEnabled, mouseChildren;
    };
    struct Case {
        const char* kind;
        std::shared_ptr<DisplayItem> item;
        Flags disabled; // what enableButton(false) leaves; mouse children: changed or not
    };
    auto clip = std::make_shared<Clip>();
    auto simple = std::make_shared<StateButton>(screenkit::box(10, 10));
    auto other = std::make_shared<Container>();
    // The simple button's own mouseChildren value is read here, before any call, so its row
    // demands that the flag stays as it was rather than a fixed value.
    const Case cases[] = {
        {"clip", clip, {false, false, false}},
        {"simple button", simple, {false, false, simple->mouseChildren()}},
        {"other item", other, {true, true, true}},
    };
    // A flag the item's kind lacks is reported as true. That is why the plain container can expect
    // enabled to be true even after it has been disabled.
    auto flags = [](const DisplayItem& item) {
        Flags f{true, item.mouseEnabled(), true};
        if (auto* c = dynamic_cast<const Clip*>(&item))
            f.enabled = c->enabled();
        if (auto* b = dynamic_cast<const StateButton*>(&item))
            f.enabled = b->enabled();
        if (auto* c = dynamic_cast<const Container*>(&item))
            f.mouseChildren = c->mouseChildren();
        return f;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting from a glow tells replacing from adding: an added matrix would make two
        // filters, and onlyMatrix would return null.
        c.item->setFilters({std::make_shared<GlowFilter>()});
        ScreenUtils::enableButton(c.item.get(), false);
        const Flags f = flags(*c.item);
        EXPECT_EQ(f.enabled, c.disabled.enabled);
        EXPECT_EQ(f.mouseEnabled, c.disabled.mouseEnabled);
        EXPECT_EQ(f.mouseChildren, c.disabled.mouseChildren);
        ASSERT_NE(onlyMatrix(*c.item), nullptr);
        EXPECT_EQ(onlyMatrix(*c.item)->matrix(), ColorMatrixFilter::adjustment(0, 0, -100, 0));

        ScreenUtils::enableButton(c.item.get(), true);
        const Flags back = flags(*c.item);
        EXPECT_TRUE(back.enabled && back.mouseEnabled);
        // Only the clip had its mouse children switched off, so it must come back to true; the
        // other two must still hold the value they had before.
        EXPECT_EQ(back.mouseChildren, c.item == clip || c.disabled.mouseChildren);
        // The glow is gone for good: one neutral filter remains.
        ASSERT_NE(onlyMatrix(*c.item), nullptr);
        EXPECT_EQ(onlyMatrix(*c.item)->matrix(), ColorMatrixFilter::identity());
    }
    ScreenUtils::enableButton(nullptr, false);
}

TEST(ScreenUtils, aSimpleButtonIsEnabledOnlyWithBothFlags)
{
    auto button = std::make_shared<StateButton>(screenkit::box(10, 10));
    EXPECT_TRUE(ScreenUtils::isButtonEnabled(button.get()));
    button->setMouseEnabled(false);
    EXPECT_FALSE(ScreenUtils::isButtonEnabled(button.get()));
    // The mouse flag is restored first, so the next check fails on the enabled flag alone.
    button->setMouseEnabled(true);
    button->setEnabled(false);
    EXPECT_FALSE(ScreenUtils::isButtonEnabled(button.get()));
    EXPECT_FALSE(ScreenUtils::isButtonEnabled(nullptr));
}

namespace {

struct ButtonDispatchTest : screenkit::StageFixture {
    std::shared_ptr<Container> holder = stage->make<Container>();
    std::shared_ptr<Container> button = holder->make<Container>();
    std::vector<std::string> log;

    ButtonDispatchTest()
    {
        button->addChild(screenkit::box(100, 40));
        button->moveTo(50, 50);
        // Listening on both the holder and its parent, the stage, makes bubbling visible: a
        // bubbling event logs "holder" and then "stage", any other only "holder".
        for (auto* listener : {static_cast<EventDispatcher*>(stage.get()), static_cast<EventDispatcher*>(holder.get())})
            listener->addEventListener("EVENT_VIEW_GO", [this, listener](Event& e) {
                log.push_back(std::string(listener == stage.get() ? "stage" : "holder") +
                              (e.cancelable() ? " cancelable" : ""));
            });
    }
    void tap() { input.tap({100, 70}); }
};

} // namespace

TEST_F(ButtonDispatchTest, wiresOnceOrForEveryTap)
{
    struct Case {
        bool repeat;
        bool bubbles;
        std::vector<std::string> afterTwoTaps;
    } cases[] = {
        {false, false, {"holder cancelable"}},
        {true, false, {"holder cancelable", "holder cancelable"}},
        {false, true, {"holder cancelable", "stage cancelable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeat << " bubbles " << c.bubbles);
        log.clear();
        // A button that is already wired ignores further wiring, and the repeating case leaves its
        // click listener behind. Without this removal the third case would run with the second
        // case's settings.
        button->removeAllEventListeners();
        ScreenUtils::buttonDispatch(holder, button, "EVENT_VIEW_GO", c.bubbles, nullptr, c.repeat);
        tap();
        tap();
        EXPECT_EQ(log, c.afterTwoTaps);
        EXPECT_EQ(button->hasEventListener(InputEvents::CLICK), c.repeat);
    }
}

TEST_F(ButtonDispatchTest, aButtonAlreadyWiredIsLeftAsItIs)
{
    ScreenUtils::buttonDispatch(holder, button, "EVENT_VIEW_GO", false, nullptr, true);
    // Nothing listens for the second event name, so it is the callback that would betray a second
    // wiring by logging "second".
    ScreenUtils::buttonDispatch(holder, button, "EVENT_VIEW_OTHER", false, [this] { log.push_back("second"); });
    tap();
    EXPECT_EQ(log, std::vector<std::string>{"holder cancelable"});
    ScreenUtils::buttonDispatch(holder, nullptr, "EVENT_VIEW_GO");
}

TEST_F(ButtonDispatchTest, theCallbackRunsBeforeTheEvent)
{
    ScreenUtils::buttonDispatch(holder, button, "EVENT_VIEW_GO", false, [this] { log.push_back("callback"); });
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "holder cancelable"}));
}

TEST_F(ButtonDispatchTest, aTargetThatIsGoneSendsNothingButTheCallbackRuns)
{
    auto target = std::make_shared<Container>();
    int sent = 0;
    target->addEventListener("EVENT_VIEW_GO", [&](Event&) { ++sent; });
    ScreenUtils::buttonDispatch(target, button, "EVENT_VIEW_GO", false, [this] { log.push_back("callback"); });
    // This drops the test's only reference. If the wiring kept the target alive, its listener
    // would still count the event and sent would be 1.
    target.reset();
    tap();
    EXPECT_EQ(log, std::vector<std::string>{"callback"});
    EXPECT_EQ(sent, 0);
}
