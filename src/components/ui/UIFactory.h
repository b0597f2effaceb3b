#pragma once

#include <memory>
#include <string>

#include "components/ui/Directions.h"

namespace qv::platform {
class Clip;
}

namespace qv {

class ScrollBarAbstract;
class ScrollBarConfig;
class ScrollBarThumb;
class SliderConfig;
class ZoomSlider;
class ZoomerThumb;

// The reader's widget factory, as far as the scroll bars and sliders use it:
// each call makes a new widget or picture of the reader's art. It holds
// nothing, so its builders are the class's own and there is no instance.
class UIFactory {
public:
    UIFactory() = delete;

    // A vertical bar for the direction "vertical", a horizontal one otherwise.
    static std::shared_ptr<ScrollBarAbstract> getScrollBar(const ScrollBarConfig& config);
    static std::shared_ptr<ScrollBarThumb> getScrollBarThumb(const std::string& direction);
    // The track picture, 9-sliced 4 points in from every side so it stretches to any length.
    static std::shared_ptr<platform::Clip> getScrollTrack(const std::string& direction = Directions::VERTICAL);
    static std::shared_ptr<ZoomSlider> getZoomSlider(const SliderConfig& config);
    static std::shared_ptr<ZoomerThumb> getZoomerThumb(const std::string& direction);
};

} // namespace qv
