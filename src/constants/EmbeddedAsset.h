#pragma once

#include <memory>
#include <string_view>

namespace qv::platform {
class DisplayItem;
class PixelBuffer;
} // namespace qv::platform

namespace qv {

class EmbeddedSound;

// One entry of the embedded asset catalogue: its name, its kind and the
// package file it is made from. Every call makes a fresh instance.
struct EmbeddedAsset {
    enum class Kind { Picture, Movie, Sound };

    std::string_view name;
    Kind kind = Kind::Picture;
    std::string_view file; // relative to the package folder
    bool bindable = true;  // whether the layouts' data binding may watch it
    double designWidth = 0; // movies: the size they report before their content loads
    double designHeight = 0;

    // A picture (a bitmap) or a movie (a container of the design size); null for a sound.
    std::shared_ptr<platform::DisplayItem> newDisplay() const;
    // A sound to play; null for a picture or a movie.
    std::shared_ptr<EmbeddedSound> newSound() const;
    // The decoded picture of a picture or a movie, shared by its instances
    // while any is kept (then decoded again); null (and one line in the
    // debug log) when the file cannot be read.
    std::shared_ptr<platform::PixelBuffer> picture() const;
};

} // namespace qv
