#pragma once

#include <memory>
#include <string>

#include "components/ui/ContentScroller.h"
#include "components/ui/IScrollBar.h"
#include "components/ui/ScrollerConfig.h"
#include "components/ui/UIAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Shape;
}

namespace qv {

// The scroll pane: a rectangular view through which one content object is
// shown, dragged, thrown and zoomed (by its ContentScroller), with optional
// vertical and horizontal bars and a clip mask. The pane keeps the bars and
// the engine in step: a bar's position places the content, and the content's
// moves place the bars silently, so neither echoes the other.
//
// Events (UIEvent, not bubbling): SCROLL_START, SCROLL_CLICK, RELEASED (the
// vertical bar as IScrollBar* when it came from it), SCROLLED, DELAYED_SCROLL,
// DRAG, DRAGGED (the pane), WHEEL_SCROLL and KEYBOARD_SCROLL (the pane), ZOOM
// (the engine's zoom fraction as a double).
class Scroller : public UIAbstract {
public:
    explicit Scroller(const ScrollerConfig& config);
    explicit Scroller(const Json& settings);
    ~Scroller() override;

    // Replaces the content; none detaches it (disposing it) and drops the engine.
    void setContent(std::shared_ptr<platform::DisplayItem> content);
    void updateContent();
    void enable(bool flag);
    void launch(double delay = 2.3);
    void addMarker(std::shared_ptr<platform::DisplayItem> marker, const std::string& direction = "vertical");
    void setShift(double step = 100, bool vertical = true);
    void moveScrollBar(const std::string& direction, platform::Point by);
    void scrollToPercent(double p);
    void scrollToY(double y);
    // Never sends a zoom event, silent or not.
    void zoom(double fraction, bool silent = false);
    void resetZoom();
    void updateUpDownFactor(double factor = 2, bool vertical = true, double ceiling = 0.33);
    void reset(bool silent = false);
    platform::Rect getArea() const { return config.area(); }
    double getScroll() const;
    double getZoom() const;
    bool isScrolled() const;
    bool isDragging() const;
    bool isGestureUsed() const;
    void dispose() override;

    bool isLaunched() const { return launched; }
    bool isEnabled() const { return _enabled; }
    const ScrollerConfig& getConfig() const { return config; }
    const std::shared_ptr<platform::DisplayItem>& getContent() const { return content; }
    const std::shared_ptr<ContentScroller>& getEngine() const { return cscroller; }
    const std::shared_ptr<IScrollBar>& getVScroll() const { return vscroll; }
    const std::shared_ptr<IScrollBar>& getHScroll() const { return hscroll; }
    const std::shared_ptr<platform::DisplayItem>& getHitArea() const { return mhit; }
    const std::shared_ptr<platform::Shape>& getMask() const { return mmask; }

protected:
    void init() override;
    void hideHandler() override;

private:
    std::shared_ptr<IScrollBar> makeBar(bool vertical);
    void detachContent();
    void disposeEngine();
    void scrollHandler(IScrollBar* bar);
    void scrollerHandler();
    void scrollerComplete();
    void updateScrolls();
    void navClick(const platform::Event& event);
    void updatePosition(double y);
    void relay(const char* type, std::any data = {});

    bool launched = false;
    ScrollerConfig config;
    std::shared_ptr<platform::Shape> mmask;
    std::shared_ptr<platform::DisplayItem> mhit;
    std::shared_ptr<platform::DisplayItem> content;
    std::shared_ptr<ContentScroller> cscroller;
    double _zoom = 1;
    bool _enabled = false;
    struct Shifts {
        double vertical = 100;
        double horizontal = 100;
    } _shifts;
    std::shared_ptr<IScrollBar> vscroll;
    std::shared_ptr<IScrollBar> hscroll;
    platform::ListenerScope _engineListeners;
    platform::ListenerScope _barListeners;
};

} // namespace qv
