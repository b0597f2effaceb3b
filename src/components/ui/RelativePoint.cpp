/*
 * Stores the coordinates in the base point and the anchor code as an owned string.
 */
#include "components/ui/RelativePoint.h"

#include "components/ui/Positions.h"

namespace qv {

RelativePoint::RelativePoint(double x, double y, std::optional<std::string> position)
    : platform::Point{x, y}, _position(position.value_or(Positions::TOP_LEFT))
{
}

} // namespace qv
