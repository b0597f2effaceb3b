#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/Timeline.h"
#include "platform/input/InputRouter.h"
#include "platform/tween/Tweener.h"

// Movies and a playback bar built in code for the player tests, and a stage
// on the manual clock with injected pointer input.
namespace qv::playerkit {

// A clip of a number of frames, stopped, with labels at frames.
inline std::shared_ptr<platform::Clip> timelineClip(int frames, std::vector<platform::FrameLabel> labels = {})
{
    auto timeline = std::make_shared<platform::Timeline>(frames);
    for (const auto& l : labels)
        timeline->addLabel(l.name, l.frame);
    auto clip = std::make_shared<platform::Clip>(timeline);
    clip->stop();
    return clip;
}

// A filled rectangle from (0, 0), optionally inside a clip of that name.
inline std::shared_ptr<platform::Shape> rect(double w, double h, uint32_t rgb = 0x3366CC)
{
    auto shape = std::make_shared<platform::Shape>();
    shape->drawing().beginFill(rgb, 1);
    shape->drawing().drawRect(0, 0, w, h);
    shape->drawing().endFill();
    return shape;
}

inline std::shared_ptr<platform::Clip> control(const std::string& name, double x, double y, double w, double h,
                                               double ox = 0, double oy = 0, uint32_t rgb = 0x3366CC)
{
    auto clip = std::make_shared<platform::Clip>();
    clip->setName(name);
    auto r = rect(w, h, rgb);
    r->moveTo(ox, oy);
    clip->addChild(r);
    clip->moveTo(x, y);
    return clip;
}

// The bar: the track from 82.35 over 242.4 points, the scrubber on it, play and
// pause in one place, rewind, and the toggle area at the right; ten frames
// with a stop on frames 1 and 10.
inline std::shared_ptr<platform::Clip> barClip(uint32_t rgb = 0x3366CC)
{
    auto timeline = std::make_shared<platform::Timeline>(10);
    timeline->setAction(1, [](platform::Clip& c) { c.stop(); });
    timeline->setAction(10, [](platform::Clip& c) { c.stop(); });
    auto bar = std::make_shared<platform::Clip>(timeline);
    bar->addChild(control("ffBar", 82.35, 10, 242.4, 8, 0, 0, rgb));
    bar->addChild(control("playtrackMask", 84, 10, 1, 8, 0, 0, rgb));
    bar->addChild(control("playbackScrub", 82.35, 14, 10, 10, -5, -5, rgb));
    bar->addChild(control("playButton", 20, 4, 20, 20, 0, 0, rgb));
    bar->addChild(control("pauseButton", 20, 4, 20, 20, 0, 0, rgb));
    bar->addChild(control("rewindButton", 50, 4, 20, 20, 0, 0, rgb));
    bar->addChild(control("toggleArea", 350, 4, 30, 20, 0, 0, rgb));
    return bar;
}

struct StageFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};

    StageFixture()
    {
        loop.setFrameRate(24);
        platform::Tweener::reset();
    }
    ~StageFixture() override { platform::Tweener::reset(); }

    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            loop.advance(42);
            stage->tick();
        }
    }
};

} // namespace qv::playerkit
