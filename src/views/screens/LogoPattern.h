#pragma once

#include <memory>

namespace qv::platform {
class ClassLibrary;
class PixelBuffer;
} // namespace qv::platform

namespace qv {

// The tile of the application's backdrop: the design clip "LogoPattern"
// drawn once into a picture at its own size, which the splash and the
// background repeat over the stage.
class LogoPattern {
public:
    LogoPattern() = delete;
    static constexpr const char* CLASS_NAME = "LogoPattern";

    // A new picture of the tile; nullptr (and one debug-log line) when the
    // clip is missing or draws nothing.
    static std::shared_ptr<platform::PixelBuffer> newPicture(const platform::ClassLibrary& classes);
    static std::shared_ptr<platform::PixelBuffer> newPicture();
};

} // namespace qv
