#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/TextLoader.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class GifPlayer;
} // namespace qv::platform

namespace qv {

// Downloads a GIF file and plays it in an animated GIF player at a given
// scale. EVENT_LOADED comes once the player has decoded every frame; a
// failed download, a reply whose status is not 2xx and bytes that do not
// decode all end in EVENT_ERROR, so a caller waiting for the picture is
// always told. Callers add the player to their own containers.
// For a GIF fetched by URL: the notecard and the sticker thumbs read their local GIFs through storage.
class AnimGIFLoader : public TextLoader {
public:
    // Without a scale the player shows at (1, 1).
    explicit AnimGIFLoader(std::optional<platform::Point> scale = std::nullopt);
    ~AnimGIFLoader() override;

    // nullptr until the bytes of the first download arrived.
    const std::shared_ptr<platform::GifPlayer>& getGIFPlayer() const { return gifPlayer; }
    // Once the player exists: a shadow 3k away at 65 degrees, black at 0.4, blur 2 by 2.
    void dropShadow(double k);
    // The same shadow on a player of the caller's own.
    static void dropShadow(platform::GifPlayer& player, double k);
    void pause();
    void unpause();
    // Rewinds the player to its first frame and stops it; nothing without one.
    void unload();
    // Why the last reply gave no picture (its status or the decoder's reason); "" otherwise.
    const std::string& getPictureError() const { return _pictureError; }

    const platform::Point scale;
    std::shared_ptr<platform::GifPlayer> gifPlayer;

private:
    void eventLoadFinished();
    void eventDecoded();
    void eventDecodeFailed(const std::string& reason);

    // The base announces EVENT_LOADED when the bytes are in; this loader
    // holds that back and announces it after decoding.
    bool _letLoadedThrough = false;
    // EVENT_ERROR of this loader's own, which keeps its picture error.
    bool _ownFailure = false;
    std::string _pictureError;
    platform::ListenerScope _playerListeners; // on gifPlayer
};

} // namespace qv
