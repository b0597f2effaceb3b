/*
 * Drives an ApplicationShell without a window: it sets the window to the stage's own size, runs
 * the loop for some frames or until it quits, and draws the stage into a pixel buffer. A manual
 * loop is advanced step by step here, while any other loop runs by itself and is stopped by a
 * frame listener. Screenshots go through renderStage and are then written as PNG.
 */
#include "platform/shell/HeadlessHost.h"

#include <cmath>

#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/shell/ApplicationShell.h"

namespace qv::platform {

namespace {
constexpr double DEFAULT_FRAME_RATE = 24;
}

HeadlessHost::HeadlessHost(ApplicationShell& shell) : _shell(shell)
{
    _shell.setWindowSize(_shell.stage().stageWidth(), _shell.stage().stageHeight(), 1);
    // runFrames divides by the frame rate, so it must be above zero.
    if (_shell.loop().frameRate() <= 0)
        _shell.loop().setFrameRate(DEFAULT_FRAME_RATE);
}

void HeadlessHost::runFrames(int64_t frames)
{
    RunLoop& loop = _shell.loop();
    const int64_t until = loop.frameCount() + std::max<int64_t>(0, frames);
    if (loop.isManual()) {
        // Step a millisecond at a time so no frame of the grid is skipped.
        const int64_t limit = static_cast<int64_t>(std::ceil(1000.0 / loop.frameRate())) * (frames + 1) + 1000;
        for (int64_t step = 0; loop.frameCount() < until && !_shell.exitRequested() && step < limit; ++step)
            loop.advance(1);
        return;
    }
    // Checked before run, because the listener below could quit only after one more frame.
    if (loop.frameCount() >= until || _shell.exitRequested())
        return;
    // Captures locals by reference, so it has to be removed before this method returns.
    auto id = loop.addFrameListener([&] {
        if (loop.frameCount() >= until)
            loop.quit();
    });
    loop.run();
    loop.removeFrameListener(id);
}

void HeadlessHost::run()
{
    _shell.loop().run();
}

Stage& HeadlessHost::stage() const { return _shell.stage(); }

std::shared_ptr<PixelBuffer> HeadlessHost::renderStage(Stage& stage)
{
    // Rounded to whole pixels: a width of 320.5 gives 321.
    auto buffer = PixelBuffer::create(static_cast<int>(std::lround(stage.stageWidth())),
                                      static_cast<int>(std::lround(stage.stageHeight())), false);
    if (!buffer)
        return nullptr;
    Renderer renderer;
    renderer.render(stage, *buffer, Matrix{});
    stage.markRendered();
    return buffer;
}

bool HeadlessHost::writeScreenshot(Stage& stage, const std::string& path, std::string* error)
{
    auto buffer = renderStage(stage);
    if (!buffer) {
        if (error)
            *error = "the stage has no drawable size";
        return false;
    }
    return buffer->writePng(path, error);
}

} // namespace qv::platform
