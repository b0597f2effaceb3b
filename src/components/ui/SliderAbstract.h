#pragma once

#include <memory>
#include <string>

#include "components/ui/SliderConfig.h"
#include "platform/events/ListenerScope.h"
#include "components/ui/ThumbAbstract.h"
#include "components/ui/UIAbstract.h"
#include "platform/core/RunLoop.h"
#include "platform/display/StateButton.h"

namespace qv {

// A horizontal slider of a position from 0 to 1: a decreasing button at the
// left end, an increasing one at the right, a track and a draggable thumb.
// Buttons and track step by a tenth with hold repeat; an end button is dimmed
// (alpha 0.5, no presses) once the position reaches its end.
//
// Events (UIEvent): SLIDER_CLICK (the slider as SliderAbstract*) at the first
// step of a press, SCROLLED (no data) every time the thumb is placed.
class SliderAbstract : public UIAbstract {
public:
    static constexpr double STEP = 0.1;

    explicit SliderAbstract(const SliderConfig& config);
    ~SliderAbstract() override;

    // The thumb's percent on a built slider; the asked-for one before.
    double getPosition() const;
    void setPosition(double p, bool silent = false);
    void enable(bool flag);
    void dispose() override;

    bool isPressRunning() const { return timer != -1; }
    const std::shared_ptr<ThumbAbstract>& getThumb() const { return thumb; }
    const std::shared_ptr<platform::StateButton>& getUp() const { return up; }
    const std::shared_ptr<platform::StateButton>& getDown() const { return down; }
    const std::shared_ptr<platform::StateButton>& getTrack() const { return track; }

protected:
    void init() override;
    virtual void addContent();
    // Wires the buttons and the thumb once the subclass made them.
    void wireParts();
    void stepHandler(const std::string& key);
    void updateButtons();

    SliderConfig config;
    platform::RunLoop::TimerId timer = -1;
    std::shared_ptr<platform::StateButton> up;
    std::shared_ptr<platform::StateButton> down;
    std::shared_ptr<platform::StateButton> track;
    std::shared_ptr<ThumbAbstract> thumb;
    std::shared_ptr<platform::DisplayItem> back;
    double percent = 0;

private:
    void stopHold();
    void releaseHandler();

    platform::ListenerScope _partListeners; // on the thumb and the buttons
    platform::ListenerScope _releaseListener;
};

} // namespace qv
