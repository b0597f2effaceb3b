/*
 * Loads a movie, centres it on a masked panel and watches its frames until the last one. play
 * starts the load, loaded places and starts the clip, and timelineHandler reports the end;
 * failures on the way lead to the error callback. The _inited flag spans this sequence, and
 * dispose takes everything down.
 */
#include "components/movieplayer/TutorialPlayer.h"

#include "model/QVModel.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "platform/movie/MovieLoader.h"
#include "testing/Debug.h"

namespace qv {

using platform::Event;
using platform::MovieLoaderEvents;

namespace {
void fill(platform::Shape& shape, double w, double h, double alpha)
{
    // Clearing first makes a repeated call replace the rectangle instead of stacking another on
    // it.
    shape.drawing().clear();
    shape.drawing().beginFill(0xCCCCCC, alpha);
    shape.drawing().drawRect(0, 0, w, h);
    shape.drawing().endFill();
}
} // namespace

TutorialPlayer::TutorialPlayer(platform::Rect area, Callback played, Callback error)
    : back(std::make_shared<platform::Shape>()), cmask(std::make_shared<platform::Shape>()),
      playedCallback(std::move(played)), errorCallback(std::move(error))
{
    fill(*back, area.width, area.height, 1);
    fill(*cmask, area.width, area.height, 0);
    addChild(back);
    addChild(cmask);
    moveTo(area.x, area.y);
    // The mask is also a child, so it moves with the panel and cuts off whatever reaches outside
    // the area.
    setMask(cmask);
}

TutorialPlayer::~TutorialPlayer() = default;

void TutorialPlayer::play(const std::string& path)
{
    // A second call is ignored during and after a load; a failure clears the flag, so play can be
    // tried again.
    if (_inited)
        return;
    _inited = true;
    loader = std::make_shared<platform::MovieLoader>(nullptr, QVModel::APP_DOMAIN);
    _loaderListeners.clear();
    _loaderListeners.listen(loader->info(), MovieLoaderEvents::COMPLETE, [this](Event&) { loaded(); });
    auto failed = [this](Event& e) {
        // An event without a string value still counts as a failure, with an empty text.
        auto* v = dynamic_cast<platform::ValueEvent*>(&e);
        auto* text = v ? v->valueAs<std::string>() : nullptr;
        loadError(text ? *text : std::string());
    };
    _loaderListeners.listen(loader->info(), MovieLoaderEvents::IO_ERROR, failed);
    _loaderListeners.listen(loader->info(), MovieLoaderEvents::LOAD_REFUSED, failed);
    // A load that does not start is sent down the same error path, so the caller is told through
    // the callback here too.
    if (!loader->load(path))
        loadError("empty path");
}

void TutorialPlayer::loadError(const std::string& error)
{
    Debug::msg("TutorialPlayer load error:" + error);
    _inited = false;
    if (errorCallback)
        errorCallback();
}

void TutorialPlayer::loaded()
{
    auto clip = std::dynamic_pointer_cast<platform::Clip>(loader->content());
    if (!clip) {
        Debug::msg("TutorialPlayer load error: wrong content");
        _inited = false;
        if (errorCallback)
            errorCallback();
        return;
    }
    _timeline = clip;
    // The movie's own design size stands for a size the content would report.
    platform::Rect size = loader->stageRect();
    Debug::msg("TutorialPlayer load complete: frames " + std::to_string(clip->totalFrames()));
    // Attached before play, so a one-frame movie is seen to end on its first frame event.
    _frameListener.listen(*clip, platform::DisplayEvents::ENTER_FRAME, [this](Event&) { timelineHandler(); });
    addChild(clip);
    // A movie 600 wide on a panel 800 wide lands at x 100; a wider one gets a negative offset and
    // is cut equally on both sides.
    clip->moveTo((back->width() - size.width) / 2, (back->height() - size.height) / 2);
    clip->play();
}

void TutorialPlayer::timelineHandler()
{
    if (_timeline && _timeline->currentFrame() == _timeline->totalFrames()) {
        // Dropped before the callback, so the end is reported once even if the clip goes on
        // sending frames.
        _frameListener.clear();
        if (playedCallback)
            playedCallback();
    }
}

// The parent may hold the last owning pointer, so the caller must keep its own during this call.
// The clip is stopped and detached before its loader unloads. _inited is left as it was, so a
// player that had loaded ignores further play calls.
void TutorialPlayer::dispose()
{
    if (parent())
        parent()->removeChild(this);
    _loaderListeners.clear();
    if (_timeline) {
        _timeline->stop();
        _frameListener.clear();
        if (_timeline->parent() == this)
            removeChild(_timeline.get());
    }
    if (loader)
        loader->unload();
}

} // namespace qv
