#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/tween/Tweener.h"

// What the toggle, tab and switch tests share: the package's design clips, and
// a stage with injected pointer input and tweens on the manual clock.
namespace qv::widgetkit {

inline std::filesystem::path packageFolder()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "package";
}

// The package's clip library, loaded once for the whole test program.
inline platform::ClassLibrary& packageClips()
{
    static platform::ClassLibrary classes;
    static std::optional<std::string> error = platform::ApplicationClips::load(packageFolder(), classes);
    EXPECT_FALSE(error) << *error;
    return classes;
}

inline std::shared_ptr<platform::Clip> makeClip(const std::string& className)
{
    std::string error;
    auto clip = packageClips().createAs<platform::Clip>(className, &error);
    EXPECT_TRUE(clip) << className << ": " << error;
    return clip;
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

    // A clip of the package on the stage at (x, y), its first frame built.
    std::shared_ptr<platform::Clip> place(const std::string& className, double x, double y)
    {
        auto clip = makeClip(className);
        if (!clip)
            return nullptr;
        clip->moveTo(x, y);
        stage->addChild(clip);
        stage->tick();
        return clip;
    }
    // Moves on the manual clock and ticks the stage once.
    void frame(int64_t ms = 42)
    {
        loop.advance(ms);
        stage->tick();
    }
};

} // namespace qv::widgetkit
