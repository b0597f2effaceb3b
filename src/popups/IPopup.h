#pragma once

#include <string>

#include "platform/display/Geometry.h"

namespace qv {

// What the popup manager asks of every popup it places: stretch the backdrop
// by the view's ratios, and put the body's corner at a point at a scale.
class IPopup {
public:
    virtual ~IPopup() = default;
    virtual void scaleBG(double ratioX, double ratioY) = 0;
    virtual void scalePopup(platform::Point point, double ratio) = 0;
};

} // namespace qv

namespace qv {

// Content of a hint alert that knows its size letter ("s", "m", "l", "h").
class IHintContentSize {
public:
    virtual ~IHintContentSize() = default;
    virtual std::string getSize() const = 0;
};

} // namespace qv
