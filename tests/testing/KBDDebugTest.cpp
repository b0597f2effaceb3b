/*
 * Checks keyboard shortcuts that are registered by key code or by character and run when a key is
 * released. KBDDebug holds its handlers and its stage statically, so the fixture resets it before
 * and after each test. Keys are injected through a router on the fixture's stage, and handlers
 * made by note() append to a list that the tests compare in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "testing/KBDDebug.h"

using qv::KBDDebug;
using namespace qv::platform;

namespace {

struct Shortcuts : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 550);
    InputRouter input{stage};
    std::vector<std::string> fired;

    Shortcuts() { KBDDebug::reset(); }
    // Registered handlers may capture this fixture, so they are dropped before its members are
    // destroyed.
    ~Shortcuts() override { KBDDebug::reset(); }

    // Sends the key going up without a key down before it, which is enough to run a shortcut.
    void release(int code, char32_t ch = 0, bool shift = false) { input.keyUp(code, ch, KeyModifiers{shift}); }
    // The name is copied into the handler, but the list is reached through the fixture, so the
    // handler must not outlive it.
    auto note(std::string what)
    {
        return [this, what] { fired.push_back(what); };
    }
};

TEST_F(Shortcuts, fireOnReleaseOnlyInTheirShiftState)
{
    KBDDebug::init(stage);
    ASSERT_TRUE(KBDDebug::inited());
    KBDDebug::setCode(KeyCodes::LEFT, note("left"));
    KBDDebug::setCode(KeyCodes::LEFT, note("shift-left"), true);
    input.keyDown(KeyCodes::LEFT);
    EXPECT_TRUE(fired.empty()) << "a key going down runs nothing";
    release(KeyCodes::LEFT);
    release(KeyCodes::LEFT, 0, true);
    // No handler is set for this key, so the release adds nothing.
    release(KeyCodes::RIGHT);
    EXPECT_EQ(fired, (std::vector<std::string>{"left", "shift-left"}));

    // The same key again replaces the earlier handler.
    fired.clear();
    KBDDebug::setCode(KeyCodes::LEFT, note("again"));
    release(KeyCodes::LEFT);
    EXPECT_EQ(fired, std::vector<std::string>{"again"});
}

TEST_F(Shortcuts, charactersComeAfterCodesAndTakeTheirArguments)
{
    KBDDebug::init(stage);
    std::vector<std::string> got;
    // The values after the shift flag are stored and passed to the handler at release: 7 and "x"
    // give "7x".
    KBDDebug::setChar(
        "a", [&](int n, const std::string& s) { got.push_back(std::to_string(n) + s); }, false, 7, std::string("x"));
    KBDDebug::setChar("A", note("A"), true);
    release(KeyCodes::A, U'a');
    release(KeyCodes::A, U'A', true);
    EXPECT_EQ(got, std::vector<std::string>{"7x"});
    EXPECT_EQ(fired, std::vector<std::string>{"A"});

    // Both shortcuts now match an unshifted release of this key; only the code's may run.
    KBDDebug::setCode(KeyCodes::A, note("code"));
    release(KeyCodes::A, U'a');
    EXPECT_EQ(got.size(), 1u) << "a key code's shortcut wins over its character's";
    EXPECT_EQ(fired.back(), "code");
}

TEST_F(Shortcuts, aFailingHandlerIsSwallowed)
{
    KBDDebug::init(stage);
    KBDDebug::setCode(KeyCodes::DOWN, [] { throw std::runtime_error("broken developer aid"); });
    KBDDebug::setCode(KeyCodes::UP, note("up"));
    EXPECT_NO_THROW(release(KeyCodes::DOWN));
    // Shows that the exception did not stop later releases from being handled.
    release(KeyCodes::UP);
    EXPECT_EQ(fired, std::vector<std::string>{"up"});
}

// The stage of an item not yet shown is heard once the item reaches it;
// a second init, with another stage, changes nothing.
TEST_F(Shortcuts, onlyTheFirstInitCountsAndWaitsForTheStage)
{
    // A null item does not use up the first init; the real one below still counts.
    KBDDebug::init(nullptr);
    EXPECT_FALSE(KBDDebug::inited());
    auto parent = std::make_shared<Container>();
    auto item = std::make_shared<Container>();
    parent->addChild(item);
    KBDDebug::init(item);
    EXPECT_TRUE(KBDDebug::inited());
    KBDDebug::setCode(KeyCodes::SPACE, note("space"));
    release(KeyCodes::SPACE);
    EXPECT_TRUE(fired.empty());
    // The item reaches the stage through its parent, not by being added itself.
    stage->addChild(parent);
    release(KeyCodes::SPACE);
    EXPECT_EQ(fired, std::vector<std::string>{"space"});

    auto other = std::make_shared<Stage>(960, 550);
    InputRouter otherInput{other};
    KBDDebug::init(other);
    otherInput.keyUp(KeyCodes::SPACE);
    // Leaving and re-entering the stage must not add a second listener. One release before and one
    // after give two entries; a doubled listener would give three.
    stage->removeChild(parent.get());
    stage->addChild(parent);
    release(KeyCodes::SPACE);
    EXPECT_EQ(fired, (std::vector<std::string>{"space", "space"})) << "heard once per release, on the first stage only";
}

} // namespace
