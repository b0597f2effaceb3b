#pragma once

#include <optional>
#include <string>

#include "platform/display/Geometry.h"

namespace qv {

// A point with the anchor it is measured from (a Positions code).
class RelativePoint : public platform::Point {
public:
    // No position means top left.
    explicit RelativePoint(double x = 0, double y = 0, std::optional<std::string> position = std::nullopt);

    const std::string& position() const { return _position; }
    RelativePoint cloneInstance() const { return *this; }

private:
    std::string _position;
};

} // namespace qv
