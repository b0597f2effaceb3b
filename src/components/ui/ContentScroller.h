#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "components/ui/Border.h"
#include "components/ui/ContentScrollerConfig.h"
#include "platform/events/ListenerScope.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class PointerEvent;
class KeyEvent;
class ZoomEvent;
} // namespace qv::platform

namespace qv {

// The pan-and-zoom engine of a scroll pane: it follows a press-and-drag on
// the stage (damped beyond the content's limits), throws the content on
// release, zooms it by pinch, alt-wheel or shift-arrow, steps it by the wheel
// and the arrow keys, and keeps the vertical and horizontal fractions (0 at
// the top or left limit, 1 at the bottom or right) that the pane's bars show.
// While a press lasts the stage runs at the drag frame rate; whenever the
// content stops moving the rate goes back to 24.
//
// Events (UIEvent, from the engine): SCROLL_START on an accepted press, DRAG
// every frame while it lasts, RELEASED once a release started its throw,
// ZOOM after a zoom about an explicit point, WHEEL_SCROLL and KEYBOARD_SCROLL
// (the engine as data) after a wheel or key step.
class ContentScroller : public platform::EventDispatcher {
public:
    static constexpr unsigned SCROLL_MIN = 20;
    static constexpr double ZOOM_STEP = 0.1;
    static constexpr double GESTURE_ZOOM_STEP = 1;
    static constexpr double REST_FPS = 24;
    static constexpr double THROW_RESISTANCE = 180;
    static constexpr double THROW_MIN = 0.1;
    static constexpr double THROW_MAX = 1.8;
    static constexpr double THROW_OVERSHOOT = 0.3;
    static constexpr double STEP_TIME = 0.3;

    explicit ContentScroller(std::shared_ptr<ContentScrollerConfig> config, bool autoStart = true);
    ~ContentScroller() override;

    void turnOn();
    void turnOff();
    bool isTurnedOn() const { return turned; }
    void reset(bool silent = false);
    void resetZoom(bool silent = false);
    void zoom(double fraction, bool silent = false);
    double getZoom() const;
    double getPercent(const std::string& direction = "vertical") const;
    double getYByPercent(double p) const;
    // Steps of the given size (the scroll step by default), within the limits;
    // a step of (0, 0) puts the content back inside them.
    void changePosition(int dx, int dy, bool immediate = false, std::optional<double> step = std::nullopt);
    void update() { eFr(); }
    void resetAnimations();
    bool isScrolled() const { return wasScrolled; }
    bool isDragging() const { return dragging; }
    bool isGestureUsed() const { return gestureUsed; }
    void dispose();

    const std::shared_ptr<ContentScrollerConfig>& getConfig() const { return config; }
    // The content's limits now (they change with its size).
    Border getWorkArea() const;
    platform::Point getInitPosition() const;
    // The default zoom centre: a quarter into the view, taken as a stage point.
    platform::Point getViewCenter() const;

private:
    double targetWidth() const;
    double targetHeight() const;
    bool movesX() const;
    bool movesY() const;
    bool taller() const;
    bool wider() const;
    bool exceeds() const;
    bool validateAction(const platform::Event& event, platform::Point stagePoint) const;
    void mDown(platform::PointerEvent& event);
    void mMove(platform::PointerEvent& event);
    void mUp();
    void rmMove();
    void mWheel(platform::PointerEvent& event);
    void kDown(platform::KeyEvent& event);
    void zoomHandler(platform::ZoomEvent& event);
    void doZoom(double scale, std::optional<platform::Point> stagePoint, bool silent = false);
    void eFr();
    void throwHandler();
    void throwComplete();
    void endPress();
    void setStageRate(double fps) const;
    platform::Point pointerInView(platform::Point stagePoint) const;

    std::shared_ptr<ContentScrollerConfig> config;
    bool turned = false;
    platform::Point curPos;
    platform::Point mousePos;
    platform::Point scrollWatch;
    bool gestureUsed = false;
    bool wasScrolled = false;
    bool dragging = false;
    platform::Point percent;
    struct MoveRecords {
        int64_t t1 = 0;
        double x1 = 0, y1 = 0;
        int64_t t2 = 0;
        double x2 = 0, y2 = 0;
    } dt;

    platform::ListenerScope _onListeners;     // while turned on
    platform::ListenerScope _releaseListener; // while a press lasts
    platform::ListenerScope _followListeners; // moves and frames of a press, until a pinch
};

} // namespace qv
