#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv::mail {

// Turns a card between its front and its back: the pictures follow the
// animated children "mc1" (front) and "mc2" (back) of the design clip,
// which itself stays invisible.
class FlipMovie : public platform::EventDispatcher {
public:
    explicit FlipMovie(std::shared_ptr<platform::Clip> clip);
    ~FlipMovie() override;

    bool checkSources(const platform::DisplayItem* front, const platform::DisplayItem* back) const;
    void addSources(std::shared_ptr<platform::DisplayItem> front, std::shared_ptr<platform::DisplayItem> back);
    void playForward();
    void playRewind();
    void reset(bool full = true);
    int direction() const { return _direction; }
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }

private:
    void play(int direction);
    void step();

    std::shared_ptr<platform::Clip> _clip;
    std::shared_ptr<platform::DisplayItem> _front;
    std::shared_ptr<platform::DisplayItem> _back;
    int _direction = 0;
    platform::ListenerScope _frames; // the clip's frames while it plays
};

} // namespace qv::mail
