/*
 * Builds the vertical bar either from an area's size or from ready settings.
 */
#include "skins/AlwaysVisibleVScrollBar.h"

namespace qv {

// Delegates to the settings constructor; true selects the vertical direction.
AlwaysVisibleVScrollBar::AlwaysVisibleVScrollBar(double width, double height)
    : AlwaysVisibleVScrollBar(AlwaysVisibleParts::config(true, width, height))
{
}

AlwaysVisibleVScrollBar::AlwaysVisibleVScrollBar(const ScrollBarConfig& config) : AlwaysVisibleScrollBar(config) {}

AlwaysVisibleVScrollBar::~AlwaysVisibleVScrollBar() = default;

} // namespace qv
