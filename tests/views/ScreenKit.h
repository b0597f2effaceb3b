#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"

// What the screen-framework tests share: a stage with injected pointer input,
// the manual clock (20 ms frames, so tween progress lands on round times), and
// a few plain display items.
namespace qv::screenkit {

struct StageFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};

    StageFixture()
    {
        loop.setFrameRate(50);
        platform::Tweener::reset();
        Debug::clearBuffer();
    }
    ~StageFixture() override { platform::Tweener::reset(); }
};

// A filled rectangle from (0, 0).
inline std::shared_ptr<platform::Shape> box(double w, double h, uint32_t rgb = 0x375982)
{
    auto s = std::make_shared<platform::Shape>();
    s->drawing().beginFill(rgb);
    s->drawing().drawRect(0, 0, w, h);
    s->drawing().endFill();
    return s;
}

// A container holding one such rectangle.
template <typename T = platform::Container>
std::shared_ptr<T> boxed(double w, double h, uint32_t rgb = 0x375982)
{
    auto c = std::make_shared<T>();
    c->addChild(box(w, h, rgb));
    return c;
}

// How many debug-log entries contain the text.
inline int logLinesWith(const std::string& text)
{
    const std::string log = Debug::getBuffer();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++n;
    return n;
}

} // namespace qv::screenkit
