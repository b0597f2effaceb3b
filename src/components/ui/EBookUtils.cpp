/*
 * Zooms a display object about a point.
 */
#include "components/ui/EBookUtils.h"

#include "platform/display/DisplayItem.h"

namespace qv {

void EBookUtils::relativeZoom(platform::DisplayItem& object, platform::Point point, double scale)
{
    // Reads the old scales, so the move must come before they are set.
    object.moveTo(object.x() + point.x * (object.scaleX() - scale), object.y() + point.y * (object.scaleY() - scale));
    object.setScaleX(scale);
    object.setScaleY(scale);
}

} // namespace qv
