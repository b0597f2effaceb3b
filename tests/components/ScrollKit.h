#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "components/ui/UIEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/tween/Tweener.h"

// What the scrolling tests share: the bar and button clips, a stage that
// ticks at the run loop's frame rate as the shell makes it do, injected input
// and a recorder of widget events with their times on the manual clock.
namespace qv::scrollkit {

struct Recorded {
    std::string type;
    int64_t at;
    std::any data;
};

// Records the listed event types sent by one dispatcher.
class EventLog {
public:
    EventLog(platform::EventDispatcher& on, const std::vector<std::string>& types)
    {
        for (const auto& type : types)
            on.addEventListener(type, [this, type](platform::Event& e) {
                std::any data;
                if (auto* ui = dynamic_cast<UIEvent*>(&e))
                    data = ui->data();
                events.push_back({type, platform::RunLoop::current().now(), data});
            });
    }
    int count(const std::string& type) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.type == type;
        return n;
    }
    std::vector<int64_t> times(const std::string& type) const
    {
        std::vector<int64_t> t;
        for (const auto& e : events)
            if (e.type == type)
                t.push_back(e.at);
        return t;
    }
    std::vector<std::string> types() const
    {
        std::vector<std::string> t;
        for (const auto& e : events)
            t.push_back(e.type);
        return t;
    }
    void clear() { events.clear(); }

    std::vector<Recorded> events;
};

// A content of one filled rectangle from (0, 0).
inline std::shared_ptr<platform::Container> block(double w, double h, uint32_t rgb = 0x3366CC)
{
    auto content = std::make_shared<platform::Container>();
    auto shape = std::make_shared<platform::Shape>();
    shape->drawing().beginFill(rgb);
    shape->drawing().drawRect(0, 0, w, h);
    shape->drawing().endFill();
    content->addChild(shape);
    return content;
}

struct ScrollFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    platform::RunLoop::FrameListenerId ticker = 0;

    ScrollFixture()
    {
        platform::Tweener::reset();
        ticker = loop.addFrameListener([this] { stage->tick(); });
        loop.setFrameRate(24);
    }
    ~ScrollFixture() override
    {
        loop.removeFrameListener(ticker);
        stage->removeChildren();
        platform::Tweener::reset();
    }
    void SetUp() override
    {
        ASSERT_EQ(qv::testing::loadPackageClips("buttons.json"), "");
        ASSERT_EQ(qv::testing::loadPackageClips("scrollbars.json"), "");
    }
    void advance(int64_t ms) { loop.advance(ms); }
    // A drag in steps, one frame apart.
    void drag(platform::Point from, platform::Point to, int steps = 5, int64_t msPerStep = 42)
    {
        input.pointerDown(from);
        for (int i = 1; i <= steps; ++i) {
            advance(msPerStep);
            input.pointerMove({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
    }
};

} // namespace qv::scrollkit
