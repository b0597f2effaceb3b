/*
 * Plays a decoded GIF by chaining one timer per frame on the run loop. load() starts a worker
 * thread that posts its result back to the loop, where finishDecode() installs the image and
 * starts play if wanted. stepFrame() then shows a frame and schedules the next. The worker shares
 * only a Ticket with the player, which is how dropDecode() disowns a result already on its way.
 * _remaining carries the unspent delay from pause() to play().
 */
#include "platform/media/GifPlayer.h"

#include <cairo.h>

#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"
#include "platform/media/MediaEvents.h"

namespace qv::platform {

GifPlayer::GifPlayer(bool autoPlay, double scaleX, double scaleY)
    : _loop(RunLoop::current()), _wantPlay(autoPlay)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

// The timer callback holds a bare this, and a thread must be joined before it is destroyed.
GifPlayer::~GifPlayer()
{
    cancelTimer();
    dropDecode();
}

void GifPlayer::dropDecode()
{
    if (_ticket) {
        // Clearing player turns a result already posted into a no-op. It is not atomic, so it is
        // touched only on the loop's thread; the worker reads just the cancelled flag.
        _ticket->player = nullptr;
        _ticket->cancelled = true;
        _ticket.reset();
    }
    if (_decoder.joinable())
        _decoder.join(); // short: the decode stops at its next row
}

void GifPlayer::load(std::string bytes)
{
    // Must come first: assigning to a thread that is still joinable ends the program.
    dropDecode();
    auto ticket = std::make_shared<Ticket>();
    ticket->player = this;
    _ticket = ticket;
    auto poster = _loop.poster();
    _decoder = std::thread([ticket, poster, bytes = std::move(bytes)] {
        std::string error;
        auto image = GifDecoder::decode(bytes, &error, &ticket->cancelled);
        // Shared, so copying the posted task doesn't copy the frames.
        auto shared = std::make_shared<std::optional<GifImage>>(std::move(image));
        poster->post([ticket, shared, error] {
            if (ticket->player)
                ticket->player->finishDecode(std::move(*shared), error);
        });
    });
}

void GifPlayer::finishDecode(std::optional<GifImage> image, std::string error)
{
    _ticket.reset();
    // A failed load leaves the earlier picture in place, still playing if it was.
    if (!image) {
        ValueEvent event(MediaEvents::GIF_FAILED, std::move(error));
        dispatchEvent(event);
        return;
    }
    cancelTimer();
    _image = std::move(*image);
    // Set directly, as showFrame() would send nothing when the old picture was also on frame 0.
    _current = 0;
    _playsDone = 0;
    _remaining = frameDelay(0);
    invalidate();
    auto self = weak_from_this().lock(); // a listener may drop the player
    dispatch(MediaEvents::GIF_DECODED);
    dispatch(MediaEvents::GIF_FRAME);
    // Read after the events, so a listener that calls pause() keeps the player still.
    if (_wantPlay)
        play();
}

int GifPlayer::frameDelay(int index) const
{
    if (index < 0 || index >= totalFrames())
        return 0;
    return _image.frames[index].delayMs;
}

void GifPlayer::play()
{
    _wantPlay = true;
    // A single frame never gets a timer, so isPlaying() stays false for it.
    if (!isDecoded() || isPlaying() || totalFrames() < 2)
        return;
    bool finished = _image.plays != 0 && _playsDone >= _image.plays;
    if (finished) {
        _playsDone = 0;
        showFrame(0);
        _remaining = frameDelay(0);
    }
    schedule(_remaining);
}

void GifPlayer::pause()
{
    _wantPlay = false;
    if (!isPlaying())
        return;
    // With the frame due at 1100 and the clock at 1040, 60 ms are left. A timer already overdue
    // leaves 0.
    _remaining = std::max<int64_t>(0, _due - _loop.now());
    cancelTimer();
}

void GifPlayer::reset()
{
    _wantPlay = false;
    cancelTimer();
    if (!isDecoded())
        return;
    _playsDone = 0;
    showFrame(0);
    _remaining = frameDelay(0);
}

void GifPlayer::schedule(int64_t delayMs)
{
    _due = _loop.now() + delayMs;
    _timer = _loop.setTimeout(delayMs, [this] {
        // Zeroed before the step, so isPlaying() turns false when stepFrame() ends the last play
        // without scheduling.
        _timer = 0;
        stepFrame();
    });
}

void GifPlayer::cancelTimer()
{
    if (_timer) {
        _loop.clearTimer(_timer);
        _timer = 0;
    }
}

void GifPlayer::stepFrame()
{
    int next = _current + 1;
    if (next >= totalFrames()) {
        // A play counts once the last frame's delay has run out. With 3 frames and plays at 2, the
        // frames go 0 1 2 0 1 2 and stop there.
        ++_playsDone;
        if (_image.plays != 0 && _playsDone >= _image.plays)
            return; // the last frame stays
        next = 0;
    }
    showFrame(next);
    _remaining = frameDelay(next);
    schedule(_remaining);
}

void GifPlayer::showFrame(int index)
{
    if (index == _current)
        return;
    _current = index;
    invalidate();
    dispatch(MediaEvents::GIF_FRAME);
}

Rect GifPlayer::contentBounds() const
{
    if (!isDecoded())
        return {};
    return {0, 0, double(_image.width), double(_image.height)};
}

void GifPlayer::drawContent(RenderContext& ctx) const
{
    if (_current < 0 || _current >= totalFrames())
        return;
    const auto& pixels = _image.frames[_current].pixels;
    cairo_t* cr = ctx.cairo();
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels->cairoSurface());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // Padding keeps the smoothed edges from blending with transparency when scaled; the clip below
    // stops the padding from spreading past the picture.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, pixels->width(), pixels->height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, ctx.alpha());
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace qv::platform
