#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/ComponentsFixtures.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/tween/Tweener.h"
#include "testing/LayoutCheck.h"

#include <cstdlib>

// What the reader's widget tests share: the package's clips, a stage with
// injected taps on the manual clock, and plain pages of a chosen size.
namespace qv::viewskit {

struct StageFixture : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};

    StageFixture()
    {
        loop.setFrameRate(24);
        platform::Tweener::reset();
        for (const char* file : {"reader.json", "readertutorials.json", "buttons.json", "scrollbars.json", "loading.json"})
            EXPECT_EQ(qv::testing::loadPackageClips(file), "") << file;
        loop.addFrameListener([this] { stage->tick(); });
    }
    ~StageFixture() override { platform::Tweener::reset(); }
    void pass(int64_t ms) { loop.advance(ms); }
    // The stage passes the layout check; with QV_SCREENSHOT_DIR set it is written there as name.
    void shot(const std::string& name)
    {
        stage->tick();
        EXPECT_EQ(qv::testing::LayoutCheck::problems(*stage), "") << name;
        const char* out = std::getenv("QV_SCREENSHOT_DIR");
        if (!out)
            return;
        auto pixels = platform::PixelBuffer::create(960, 550, false, 0xFFFFFFFF);
        platform::Renderer::drawSnapshot(*stage, *pixels, platform::Matrix{}, platform::ColorTransform{});
        std::string error;
        EXPECT_TRUE(pixels->writePng(std::string(out) + "/" + name, &error)) << error;
    }
};

// A page of w by h: a container with one filled shape.
inline std::shared_ptr<platform::Container> page(double w, double h)
{
    auto holder = std::make_shared<platform::Container>();
    auto paper = std::make_shared<platform::Shape>();
    paper->drawing().beginFill(0xFFFFFF);
    paper->drawing().drawRect(0, 0, w, h);
    paper->drawing().endFill();
    holder->addChild(paper);
    return holder;
}

} // namespace qv::viewskit
