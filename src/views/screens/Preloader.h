#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class ClassLibrary;
class PixelBuffer;
class Shape;
} // namespace qv::platform

namespace qv {

// The splash the platform shows while the application loads: the artwork of
// "FLogin" fitted into the screen the way the screens are fitted later, over
// a backdrop tiled from the logo pattern. No progress is shown. When the
// application has initialised, the splash tells the platform (COMPLETE on
// itself) and takes its children away.
class Preloader : public platform::Container {
public:
    static constexpr int DEFAULT_WIDTH = 960;
    static constexpr int DEFAULT_HEIGHT = 550;
    static constexpr const char* ARTWORK_CLASS = "FLogin";
    // Sent on the splash when it is done; the platform then shows the application.
    static constexpr const char* COMPLETE = "preloaderComplete";

    // What the platform tells the splash about the screen. readStage gives the
    // stage's size in device pixels, or nothing when the stage cannot be read;
    // rootScale is the application root's scale.
    struct Size {
        double width = 0;
        double height = 0;
    };
    struct Host {
        std::function<std::optional<Size>()> readStage;
        Size declaredSize;
        std::function<platform::Point()> rootScale;
    };

    explicit Preloader(Host host, const platform::ClassLibrary* classes = nullptr,
                       std::shared_ptr<platform::PixelBuffer> pattern = nullptr);
    ~Preloader() override;

    // The stage size the platform carries (0 x 0 while unknown).
    void setCarriedStageSize(double width, double height);

    // The platform's loading hooks; only the first and the last do anything.
    void downloadProgress();
    void downloadProgressValue(double) {}
    void libraryLoadProgress() {}
    void initProgressValue(double) {}
    void initProgress() {}
    void initComplete();

    bool showingSplash() const { return _showingSplash; }
    const std::shared_ptr<platform::DisplayItem>& splashScreen() const { return _splashScreen; }
    const std::shared_ptr<platform::Shape>& backdrop() const { return _backdrop; }

private:
    void showSplash();

    Host _host;
    const platform::ClassLibrary* _classes;
    std::shared_ptr<platform::PixelBuffer> _pattern;
    double _stageWidth = 0;
    double _stageHeight = 0;
    bool _showingSplash = false;
    std::shared_ptr<platform::DisplayItem> _splashScreen;
    std::shared_ptr<platform::Shape> _backdrop;
};

} // namespace qv
