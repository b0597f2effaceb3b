/*
 * Sets and prints a movement range.
 */
#include "components/ui/Border.h"

#include <cmath>

#include "components/ui/NumberText.h"

namespace qv {

void Border::setXTo(double min, double max)
{
    _minX = min;
    // NaN stands for a maximum not given, and only isnan detects it: setXTo(5) gives 5 to 5,
    // setXTo(5, 9) keeps both.
    _maxX = std::isnan(max) ? min : max;
}

void Border::setYTo(double min, double max)
{
    _minY = min;
    _maxY = std::isnan(max) ? min : max;
}

std::string Border::toString() const
{
    return "[Border minX=" + uitext::number(_minX) + " maxX=" + uitext::number(_maxX) +
           " minY=" + uitext::number(_minY) + " maxY=" + uitext::number(_maxY) + "]";
}

} // namespace qv
