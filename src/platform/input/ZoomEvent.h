#pragma once

#include "platform/display/Geometry.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"

namespace qv::platform {

enum class GesturePhase { Begin, Update, End };

// A two-finger pinch in gesture mode. The scale factors are the change since
// the previous event of the same gesture (1 at begin and end), so a listener
// multiplies them up or adds each change as it comes.
class ZoomEvent : public Event {
public:
    ZoomEvent(GesturePhase phase, double scaleX, double scaleY, Point stagePoint, Point localPoint)
        : Event(InputEvents::ZOOM, true, false), _phase(phase), _scaleX(scaleX), _scaleY(scaleY),
          _stage(stagePoint), _local(localPoint)
    {
    }

    GesturePhase phase() const { return _phase; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    // The centre between the two fingers.
    Point stagePoint() const { return _stage; }
    Point localPoint() const { return _local; }

    std::shared_ptr<Event> clone() const override { return std::shared_ptr<Event>(new ZoomEvent(*this)); }

protected:
    ZoomEvent(const ZoomEvent& other) = default;

private:
    GesturePhase _phase = GesturePhase::Begin;
    double _scaleX = 1;
    double _scaleY = 1;
    Point _stage;
    Point _local;
};

} // namespace qv::platform
