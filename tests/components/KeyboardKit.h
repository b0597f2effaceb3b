#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ComponentsFixtures.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/tween/Tweener.h"

// What the keyboard, keypad and faux-input tests share: the package's
// keyboard clips in the application's class library, a stage with injected
// input, and the manual clock.
namespace qv::keyboardkit {

struct KeyboardFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};

    KeyboardFixture()
    {
        EXPECT_EQ(testing::loadPackageClips("keyboard.json"), "");
        EXPECT_EQ(testing::loadPackageClips("keypad.json"), "");
        loop.setFrameRate(24);
        platform::Tweener::reset();
    }
    ~KeyboardFixture() override { platform::Tweener::reset(); }

    static platform::Point centreOf(const platform::DisplayItem& item)
    {
        const auto r = item.bounds(item.root());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tapItem(const platform::DisplayItem& item) { input.tap(centreOf(item)); }
    // Presses the item, holds it for ms on the manual clock, releases it over it.
    void hold(const platform::DisplayItem& item, int64_t ms)
    {
        const auto p = centreOf(item);
        input.pointerDown(p);
        loop.advance(ms);
        input.pointerUp(p);
    }
};

} // namespace qv::keyboardkit
