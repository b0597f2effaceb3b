#pragma once

#include <memory>

#include "platform/events/ListenerScope.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

class SliderUI;

// Moves a content clip up and down inside a window clip as a vertical
// slider's value changes (value 1 shows the content's top), and follows the
// mouse wheel over the window. Sends EVENT_CONTENT_MOVE after every move.
class WindowScroller : public platform::EventDispatcher {
public:
    static constexpr const char* EVENT_CONTENT_MOVE = "EVENT_CONTENT_MOVE";
    static constexpr double WHEEL_STEP = 0.05;

    WindowScroller(std::shared_ptr<platform::DisplayItem> window = nullptr, std::shared_ptr<SliderUI> slider = nullptr,
                   std::shared_ptr<platform::DisplayItem> content = nullptr);
    ~WindowScroller() override;

    void assignWindow(std::shared_ptr<platform::DisplayItem> window);
    void assignSlider(std::shared_ptr<SliderUI> slider);
    void assignContent(std::shared_ptr<platform::DisplayItem> content);
    // Measures again after the window or the content changed size.
    void update();

    const std::shared_ptr<platform::DisplayItem>& getContent() const { return content; }
    double getRange() const { return range; }
    platform::Rect getWindowRectangle() const { return rect; }
    // The shown part in the content's own vertical terms, half as wide again as the window.
    platform::Rect getContentRectangle() const;

private:
    void setup();
    void moveContent();
    void wheel(const platform::Event& event);

    std::shared_ptr<platform::DisplayItem> window;
    std::shared_ptr<SliderUI> sliderUI;
    std::shared_ptr<platform::DisplayItem> content;
    double origin = 0;
    double range = 0;
    platform::Rect rect;

    platform::ListenerScope _wheelListener;
    platform::ListenerScope _sliderListener;
};

} // namespace qv
