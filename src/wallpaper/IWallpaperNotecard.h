#pragma once

#include <cstdint>

namespace qv {

// The open lesson's notecard as the wallpaper controller sees it: dyed in the
// student's card colour whenever the wallpaper is chosen or loaded. The
// lesson's session hands it over when its screen has built the card and
// lets it go with the screen.
class IWallpaperNotecard {
public:
    virtual ~IWallpaperNotecard() = default;
    virtual void dyeNotecard(uint32_t rgb) = 0;
};

} // namespace qv
