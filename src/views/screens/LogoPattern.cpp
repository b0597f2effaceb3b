/*
 * Draws the backdrop's design clip into a transparent picture, and logs and returns null when
 * there is no clip or no area to draw.
 */
#include "views/screens/LogoPattern.h"

#include <cmath>
#include <string>

#include "platform/display/DisplayItem.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"

namespace qv {

std::shared_ptr<platform::PixelBuffer> LogoPattern::newPicture(const platform::ClassLibrary& classes)
{
    std::string error;
    auto clip = classes.create(CLASS_NAME, &error);
    if (!clip) {
        Debug::msg("LogoPattern: " + error);
        return nullptr;
    }
    // The tile runs from its origin to its far edge; anything left of or
    // above the origin is cut off.
    const auto bounds = clip->bounds(clip.get());
    // Bounds from x = 4 with width 95.5 give 99.5, rounded up to 100; from x = -10 with width 60
    // they give 50.
    const int width = static_cast<int>(std::ceil(bounds.x + bounds.width));
    const int height = static_cast<int>(std::ceil(bounds.y + bounds.height));
    // A clip lying wholly left of or above the origin ends here too: x = -30 with width 20 gives
    // -10.
    if (width <= 0 || height <= 0) {
        Debug::msg("LogoPattern: the clip draws nothing");
        return nullptr;
    }
    auto picture = platform::PixelBuffer::create(width, height, true, 0x00000000);
    platform::Renderer::drawSnapshot(*clip, *picture, {}, {});
    return picture;
}

std::shared_ptr<platform::PixelBuffer> LogoPattern::newPicture()
{
    return newPicture(platform::ClassLibrary::instance());
}

} // namespace qv
