#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qv::platform {

class ApplicationShell;

// Runs the shell in a resizable SDL2 window: feeds it the window's size,
// activation, close requests and input (mapped onto the stage through the
// fit), and after each frame in which the stage changed draws it with the
// renderer and copies it into the window's surface.
class SdlHost {
public:
    SdlHost(ApplicationShell& shell, int width, int height);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Makes the window; false with error() when video or the window fails.
    bool open();
    const std::string& error() const;

    // Until the program is asked to end, or after that many frames.
    void run(std::optional<int64_t> frames = std::nullopt);
    // Handles every SDL event waiting now.
    void processEvents();
    // Draws and shows the stage when it changed (or always with force); true when it drew.
    bool present(bool force = false);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace qv::platform
