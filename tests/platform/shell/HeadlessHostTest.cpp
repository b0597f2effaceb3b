/*
 * Runs a shell with no window through HeadlessHost, checking the frame count, the screenshot read
 * back from disk, an early end and a failed write. Each test builds its own clock, loop, shell and
 * host, in that order, because each is built on the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/display/PixelBuffer.h"
#include "platform/display/Stage.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/HeadlessHost.h"

using namespace qv::platform;

namespace {

class Painted : public DisplayItem {
public:
    Rect contentBounds() const override { return {0, 0, 10, 10}; }
};

TEST(HeadlessHost, runsFramesAndWritesTheStageAsADesignSizedPng)
{
    auto clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    ApplicationShell shell{loop};
    shell.stage().setBackgroundColor(0xFF336699);
    HeadlessHost host(shell);
    host.runFrames(30);
    EXPECT_EQ(shell.framesRun(), 30);

    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("qv-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "out.png").string();
    std::string error;
    ASSERT_TRUE(host.writeScreenshot(path, &error)) << error;
    auto png = PixelBuffer::readPng(path, &error);
    ASSERT_TRUE(png) << error;
    // No window size was set, so the picture takes the 960x550 design size.
    EXPECT_EQ(png->width(), 960);
    EXPECT_EQ(png->height(), 550);
    EXPECT_EQ(png->getPixel32(480, 275), 0xFF336699u);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessHost, exitRequestEndsTheRunEarly)
{
    auto clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    ApplicationShell shell{loop};
    HeadlessHost host(shell);
    shell.stage().addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) {
        // The count already includes the frame being run: were it raised afterwards, 3 would first
        // be seen in the fourth frame.
        if (shell.framesRun() == 3)
            shell.requestExit();
    });
    host.runFrames(100);
    EXPECT_EQ(shell.framesRun(), 3);
}

TEST(HeadlessHost, unwritablePathIsReported)
{
    auto clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    ApplicationShell shell{loop};
    HeadlessHost host(shell);
    std::string error;
    EXPECT_FALSE(host.writeScreenshot("/nonexistent-dir/x/out.png", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
