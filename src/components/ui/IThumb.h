#pragma once

#include <memory>


namespace qv::platform {
class DisplayItem;
}

namespace qv {

// A draggable thumb on a track: placed between a start and an end point by a
// percent from 0 to 1. Its x and y are those of its moving holder, not of the
// thumb object, which stays at its parent's origin.
class IThumb {
public:
    virtual ~IThumb() = default;

    virtual void setPosition(int x, int y) = 0;
    virtual void setMaxPosition(int x, int y) = 0;
    virtual void setSize(int size) = 0;
    virtual double getPercent() const = 0;
    virtual void setPercent(double percent, bool silent = false) = 0;
    virtual void changePercent(double fraction) = 0;
    // Whether a press on the thumb (or an active marker) starts a drag.
    virtual void setMouseEnabled(bool on) = 0;
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void addMarker(std::shared_ptr<platform::DisplayItem> marker, bool active = true) = 0;
    virtual void removeMarker() = 0;
    virtual void forceStop() = 0;
    virtual void reset() = 0;
    virtual void validate() = 0;
    virtual void dispose() = 0;
};

} // namespace qv
