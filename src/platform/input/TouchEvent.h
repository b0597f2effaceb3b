#pragma once

#include "platform/display/Geometry.h"
#include "platform/events/Event.h"

namespace qv::platform {

// One touch point beginning, moving or ending. The first finger down of a
// contact is the primary one.
class TouchEvent : public Event {
public:
    TouchEvent(std::string type, int touchPointId, bool isPrimary, Point stagePoint, Point localPoint)
        : Event(std::move(type), true, false), _id(touchPointId), _primary(isPrimary), _stage(stagePoint),
          _local(localPoint)
    {
    }

    int touchPointId() const { return _id; }
    bool isPrimaryTouchPoint() const { return _primary; }
    Point stagePoint() const { return _stage; }
    Point localPoint() const { return _local; }

    std::shared_ptr<Event> clone() const override { return std::shared_ptr<Event>(new TouchEvent(*this)); }

protected:
    TouchEvent(const TouchEvent& other) = default;

private:
    int _id = 0;
    bool _primary = false;
    Point _stage;
    Point _local;
};

} // namespace qv::platform
