#pragma once

#include <memory>

#include "platform/display/Clip.h"
#include "platform/events/ListenerScope.h"

namespace qv {

// A two-frame clip (1 up, 2 pressed) used as a button. A release over the
// clip sends a bubbling click and then MOVIE_BUTTON_CLICK from this wrapper;
// a release outside after a press only returns to frame 1. A clip that sits
// elsewhere already stays there and the wrapper only carries its events.
class MovieButton : public platform::Container {
public:
    static constexpr const char* MOVIE_BUTTON_CLICK = "MOVIE_BUTTON_CLICK";

    explicit MovieButton(std::shared_ptr<platform::Clip> clip = nullptr);
    ~MovieButton() override;

    const std::shared_ptr<platform::Clip>& source() const { return _mc; }
    void setEnabled(bool on);
    void move(double x, double y) { moveTo(x, y); }
    void setVisible(bool on);
    // Removes the handlers from the clip.
    void dispose();

private:
    void released(platform::Event& event);

    std::shared_ptr<platform::Clip> _mc;
    platform::ListenerScope _listeners; // on the clip
};

} // namespace qv
