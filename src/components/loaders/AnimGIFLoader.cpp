/*
 * Holds back the loaded event until the downloaded bytes have been decoded as a GIF. The first
 * LOADED is caught and its bytes go to a new GifPlayer; the player's answer then sends either
 * LOADED again or FAILED with a reason in _pictureError. Two flags, set only during these own
 * dispatches, let the listeners tell them from the base's events.
 */
#include "components/loaders/AnimGIFLoader.h"

#include <limits>

#include "model/LoaderEvents.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/media/GifPlayer.h"
#include "platform/media/MediaEvents.h"

namespace qv {

namespace {
const std::string LOADED(LoaderEvents::EVENT_LOADED);
const std::string FAILED(LoaderEvents::EVENT_ERROR);
} // namespace

AnimGIFLoader::AnimGIFLoader(std::optional<platform::Point> scale) : scale(scale.value_or(platform::Point{1, 1}))
{
    // Ahead of every other listener, so nobody hears the base's early notice.
    addEventListener(
        LOADED,
        [this](platform::Event& event) {
            // This second LOADED comes from eventDecoded(); stopping it too would start the
            // decoding over.
            if (_letLoadedThrough)
                return;
            event.stopImmediatePropagation();
            eventLoadFinished();
        },
        false, std::numeric_limits<int>::max());
    addEventListener(
        FAILED,
        [this](platform::Event&) {
            // A failure that did not come from decoding must not carry the reason of an earlier
            // picture.
            if (!_ownFailure)
                _pictureError.clear();
        },
        false, std::numeric_limits<int>::max());
}

// The player may outlive this loader in its caller's container: the scope
// takes the listeners off it.
AnimGIFLoader::~AnimGIFLoader() = default;

void AnimGIFLoader::dropShadow(double k)
{
    if (gifPlayer)
        dropShadow(*gifPlayer, k);
}

void AnimGIFLoader::dropShadow(platform::GifPlayer& player, double k)
{
    platform::ShadowOptions shadow;
    // Only the distance grows with k: 2 gives 6, while the blur stays at 2.
    shadow.distance = 3 * k;
    shadow.angle = 65;
    shadow.color = 0x000000;
    shadow.alpha = 0.4;
    shadow.blurX = 2;
    shadow.blurY = 2;
    player.setFilters({std::make_shared<platform::DropShadowFilter>(shadow)});
}

void AnimGIFLoader::pause()
{
    if (gifPlayer)
        gifPlayer->pause();
}

void AnimGIFLoader::unpause()
{
    if (gifPlayer)
        gifPlayer->play();
}

// Resets the player but keeps it, so gifPlayer is still set afterwards.
void AnimGIFLoader::unload()
{
    if (gifPlayer)
        gifPlayer->reset();
}

void AnimGIFLoader::eventLoadFinished()
{
    _pictureError.clear();
    // Any status outside 200 to 299 fails before a player is made, so 304 does too.
    if (status() < 200 || status() >= 300) {
        eventDecodeFailed("HTTP status " + std::to_string(status()));
        return;
    }
    // An earlier player may still be held elsewhere; its late events must not be taken for those
    // of the new one.
    _playerListeners.clear();
    gifPlayer = std::make_shared<platform::GifPlayer>(true, scale.x, scale.y);
    // Both listeners are attached before load(), so a result sent during that call is heard.
    _playerListeners.listen(*gifPlayer, platform::MediaEvents::GIF_DECODED,
                            [this](platform::Event&) { eventDecoded(); });
    _playerListeners.listen(*gifPlayer, platform::MediaEvents::GIF_FAILED,
        [this](platform::Event& event) {
            const auto* sent = dynamic_cast<platform::ValueEvent*>(&event);
            const auto* reason = sent ? sent->valueAs<std::string>() : nullptr;
            eventDecodeFailed(reason ? *reason : "the bytes are not a GIF");
        });
    gifPlayer->load(getText().value_or(std::string()));
}

void AnimGIFLoader::eventDecoded()
{
    // A listener may drop the last reference to this loader; the local one keeps it alive until
    // the flag is cleared. lock() gives null, without throwing, if no shared_ptr owns the loader.
    auto keep = weak_from_this().lock();
    _letLoadedThrough = true;
    dispatch(LOADED);
    _letLoadedThrough = false;
}

void AnimGIFLoader::eventDecodeFailed(const std::string& reason)
{
    auto keep = weak_from_this().lock();
    // The reason is stored before the dispatch so that FAILED listeners can read it, and
    // _ownFailure keeps the constructor's listener from clearing it.
    _pictureError = reason;
    _ownFailure = true;
    dispatch(FAILED);
    _ownFailure = false;
}

} // namespace qv
