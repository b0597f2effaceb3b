#pragma once

#include "platform/display/DropShadowFilter.h"

// Pixel work shared by the filters.
namespace qv::platform::filterops {

// Half the box width, in device pixels, of a blur size in stage points.
int blurRadius(double blur, double scale);
// Box blur of premultiplied pixels, passes times; beyond the edges is transparent.
void blur(PixelBuffer& pixels, double blurX, double blurY, int passes, double scale);
// The pixels drawn over a blurred, tinted and shifted copy of their alpha
// (a drop shadow, or at distance 0 a glow).
void shadow(PixelBuffer& pixels, const ShadowOptions& options, double scale);

} // namespace qv::platform::filterops
