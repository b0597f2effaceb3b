#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qv::platform {

class ApplicationShell;
class PixelBuffer;
class Stage;

// Runs the shell with no window and no video driver, and draws the stage at
// its design size for screenshots. On the real clock frames come at the frame
// rate, so timers and animations keep their pace; on a manual clock (tests)
// time jumps from frame to frame.
class HeadlessHost {
public:
    explicit HeadlessHost(ApplicationShell& shell);

    // Returns early when the program is asked to end.
    void runFrames(int64_t frames);
    // Real clock: until the program is asked to end.
    void run();

    std::shared_ptr<PixelBuffer> renderStage() { return renderStage(stage()); }
    bool writeScreenshot(const std::string& path, std::string* error = nullptr)
    {
        return writeScreenshot(stage(), path, error);
    }
    // The stage at its design size, whichever host runs it.
    static std::shared_ptr<PixelBuffer> renderStage(Stage& stage);
    static bool writeScreenshot(Stage& stage, const std::string& path, std::string* error = nullptr);

private:
    Stage& stage() const;

    ApplicationShell& _shell;
};

} // namespace qv::platform
