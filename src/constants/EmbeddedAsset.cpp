/*
 * Turns a catalogue entry into live objects, choosing by its kind. Pictures and movies both draw
 * on picture(), which decodes the PNG and remembers it weakly by path; a picture asks for it at
 * once, a movie only when it reaches a stage. Sounds skip the decoding and get their own wrapper.
 */
#include "constants/EmbeddedAsset.h"

#include <filesystem>
#include <map>
#include <string>

#include "constants/EmbedAssets.h"
#include "constants/EmbeddedMovie.h"
#include "constants/EmbeddedSound.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "testing/Debug.h"

namespace qv {

std::shared_ptr<platform::PixelBuffer> EmbeddedAsset::picture() const
{
    if (kind == Kind::Sound)
        return nullptr;
    // One decoded picture per file, shown by every bitmap made from it, and
    // only while one shows it: the login's wallpaper is megabytes.
    static std::map<std::string, std::weak_ptr<platform::PixelBuffer>> cache;
    const std::string path = (std::filesystem::path(EmbedAssets::packageFolder()) / file).string();
    // An entry can outlive its pixels: when lock() gives null, the code below decodes again and
    // overwrites it.
    if (auto found = cache.find(path); found != cache.end())
        if (auto shown = found->second.lock())
            return shown;
    std::string error;
    auto pixels = platform::PixelBuffer::readPng(path, &error);
    // A failure is not cached, so the next call tries the file again.
    if (!pixels) {
        Debug::msg("EmbedAssets: " + std::string(name) + " shows nothing: " + error);
        return nullptr;
    }
    cache[path] = pixels;
    return pixels;
}

std::shared_ptr<platform::DisplayItem> EmbeddedAsset::newDisplay() const
{
    switch (kind) {
    case Kind::Picture:
        return std::make_shared<platform::Bitmap>(picture(), true);
    case Kind::Movie:
        return std::make_shared<EmbeddedMovie>(*this);
    case Kind::Sound:
        break;
    }
    return nullptr;
}

std::shared_ptr<EmbeddedSound> EmbeddedAsset::newSound() const
{
    if (kind != Kind::Sound)
        return nullptr;
    return std::make_shared<EmbeddedSound>(*this);
}

} // namespace qv
