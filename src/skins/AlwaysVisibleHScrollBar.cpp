/*
 * Builds the horizontal bar either from an area's size or from ready settings.
 */
#include "skins/AlwaysVisibleHScrollBar.h"

namespace qv {

// Delegates to the settings constructor; false selects the horizontal direction.
AlwaysVisibleHScrollBar::AlwaysVisibleHScrollBar(double width, double height)
    : AlwaysVisibleHScrollBar(AlwaysVisibleParts::config(false, width, height))
{
}

AlwaysVisibleHScrollBar::AlwaysVisibleHScrollBar(const ScrollBarConfig& config) : AlwaysVisibleScrollBar(config) {}

AlwaysVisibleHScrollBar::~AlwaysVisibleHScrollBar() = default;

} // namespace qv
