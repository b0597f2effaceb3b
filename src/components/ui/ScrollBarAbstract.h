#pragma once

#include <memory>
#include <string>

#include "components/ui/IScrollBar.h"
#include "components/ui/ScrollBarConfig.h"
#include "platform/events/ListenerScope.h"
#include "components/ui/ThumbAbstract.h"
#include "components/ui/UIAbstract.h"
#include "platform/core/RunLoop.h"
#include "platform/display/StateButton.h"

namespace qv {

// A scroll bar: an arrow at each end, a track between them and a draggable
// thumb whose length shows how much of the content fits in the area. It moves
// no content itself: it turns presses, drags and held buttons into a position
// from 0 to 1 and into events, and its owner moves the content.
//
// Events (UIEvent, the bar as an IScrollBar* unless said): SCROLL_START,
// DRAG, DRAGGED and SCROLLED pass the thumb's on, and go out only while the
// content is larger than the area, as does DELAYED_SCROLL; SCROLL_CLICK after
// each arrow or track step; NAV_CLICK (a NavClick) for each arrow step of a
// bar whose arrows only report; RELEASED at the release ending a press.
class ScrollBarAbstract : public UIAbstract, public IScrollBar {
public:
    struct NavClick {
        IScrollBar* from = nullptr;
        std::string target; // "up" or "down"
    };
    static constexpr double TRACK_STEP = 0.33;

    explicit ScrollBarAbstract(const ScrollBarConfig& config);
    ~ScrollBarAbstract() override;

    void setTarget(std::shared_ptr<platform::DisplayItem> target) override;
    void scrollTo(double percent, bool silent = false) override;
    void enable(bool flag) override;
    double getPosition() const override;
    // Re-measures the thumb, then moves it to the percent when one is given.
    void update(double percent = std::numeric_limits<double>::quiet_NaN()) override;
    void forceStop() override;
    void reset() override;
    void addMarker(std::shared_ptr<platform::DisplayItem> marker, bool active = true) override;
    void setUpDowFactor(double factor) override { upDownChange = factor; }
    void setVisible(bool shown) override { UIAbstract::setVisible(shown); }
    platform::DisplayItem& displayItem() override { return *this; }
    void dispose() override;

    void validate() override { UIAbstract::validate(); }
    bool isCreated() const override { return UIAbstract::isCreated(); }
    bool isDisposed() const override { return UIAbstract::isDisposed(); }
    void scale(double factor) override { UIAbstract::scale(factor); }
    void move(double x, double y) override { UIAbstract::move(x, y); }
    double show(double delay = 0) override { return UIAbstract::show(delay); }
    double hide(double delay = 0) override { return UIAbstract::hide(delay); }

    const ScrollBarConfig& getConfig() const { return config; }
    const std::shared_ptr<ThumbAbstract>& getThumb() const { return thumb; }
    bool isPressRunning() const { return timer != -1; }

protected:
    void init() override;
    // The axis's build: arrows, track, picture and thumb.
    virtual void addContent();
    // Whether the content is larger than the area along the axis.
    virtual bool contentExceeds() const { return false; }
    virtual bool isVertical() const { return true; }

    // The shared part of the axis classes' builds: listens to the thumb and
    // the buttons and stacks the children.
    void wireParts();
    // The thumb's length from the target's size along the axis.
    void measureThumb();
    void stepHandler(const std::string& key);

    ScrollBarConfig config;
    std::shared_ptr<platform::DisplayItem> target;
    std::shared_ptr<platform::DisplayItem> marker;
    platform::Point tposition;
    platform::RunLoop::TimerId timer = -1;
    std::shared_ptr<platform::StateButton> up;
    std::shared_ptr<platform::StateButton> down;
    double upDownChange = 0.33;
    std::shared_ptr<platform::StateButton> track;
    std::shared_ptr<ThumbAbstract> thumb;
    std::shared_ptr<platform::DisplayItem> trackBack;

private:
    void passOn(const char* type);
    void stopHold();
    void releaseHandler();

    platform::ListenerScope _partListeners; // on the thumb and the buttons
    platform::ListenerScope _releaseListener;
};

} // namespace qv
