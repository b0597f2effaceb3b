/*
 * Shows a video by asking the decoder for the picture that fits a playhead computed from the run
 * loop's clock. Decoder callbacks bring readiness, new frames, the end time and errors, while two
 * one-shot timers carry playback: one for playhead reports and the end, one for the next picture.
 * Both timers count from _startedAt and _offset, so play() sets the clock before arming them.
 * close() returns to the unloaded state, and load(), errors and destruction all go through it.
 */
#include "platform/media/VideoPlayer.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "platform/media/VideoDecoder.h"

namespace qv::platform {

VideoPlayer::VideoPlayer(int width, int height)
    : _width(std::clamp(width, 1, PixelBuffer::MAX_SIDE)), _height(std::clamp(height, 1, PixelBuffer::MAX_SIDE)),
      _loop(RunLoop::current())
{
}

VideoPlayer::~VideoPlayer() { close(); }

void VideoPlayer::load(std::filesystem::path file)
{
    close();
    SoundSystem* sound = SoundSystem::currentOrNull();
    std::optional<SoundSystem::PcmFormat> format = sound ? sound->pcmFormat() : std::nullopt;
    VideoDecoder::Callbacks callbacks;
    callbacks.ready = [this](VideoDecoder::Info& info) {
        onReady(info.duration, info.audio);
    };
    callbacks.error = [this](const std::string& message) { onError(message); };
    callbacks.frames = [this] {
        present();
        scheduleFrame();
    };
    callbacks.ended = [this](double endTime) { onEnded(endTime); };
    _decoder = std::make_unique<VideoDecoder>(std::move(file), _width, _height, format, _loop.poster(),
                                              std::move(callbacks));
}

void VideoPlayer::onReady(double duration, std::vector<uint8_t>& audio)
{
    _ready = true;
    _total = duration;
    if (!audio.empty())
        if (SoundSystem* sound = SoundSystem::currentOrNull())
            _audio = sound->soundFromPcm(std::move(audio));
    auto self = weak_from_this().lock(); // a listener may drop the player
    dispatch(MediaEvents::VIDEO_READY);
    // Checked again because a listener may have called close() or stop(), and both drop the
    // waiting play.
    if (_playWhenReady && _ready) {
        _playWhenReady = false;
        play();
    }
}

void VideoPlayer::onError(const std::string& message)
{
    close();
    ValueEvent event(MediaEvents::VIDEO_FAILED, message);
    dispatchEvent(event);
}

void VideoPlayer::onEnded(double endTime)
{
    // The container did not tell its length: the pictures do.
    if (_total <= 0 && endTime > 0) {
        _total = endTime;
        // The pending tick was planned with no known end. With _startedAt 1000 and an end time of
        // 1.1 s, a tick due at 2250 gives way to one due at 2100.
        if (_playing)
            scheduleTick();
    }
}

double VideoPlayer::playheadTime() const
{
    if (!_playing)
        return _offset;
    double t = _offset + double(_loop.now() - _startedAt) / 1000.0;
    return _total > 0 ? std::min(t, _total) : t;
}

int64_t VideoPlayer::endAt() const
{
    // An unknown total puts the end out of reach, so scheduleTick() goes by the report time alone.
    if (_total <= 0)
        return INT64_MAX;
    // Rounded up so that the playhead has reached the total when the tick runs: 1.2345 s gives
    // 1235 ms. The small subtraction keeps floating-point noise from adding a millisecond, so
    // 40.0000000001 gives 40, not 41.
    return _startedAt + static_cast<int64_t>(std::ceil((_total - _offset) * 1000.0 - 1e-6));
}

void VideoPlayer::play()
{
    if (!_decoder || _playing)
        return;
    if (!_ready) {
        _playWhenReady = true;
        return;
    }
    // stop() also clears _playing, so it has to run before the line that sets it. It puts _offset
    // back to 0 and rewinds the decoder.
    if (_completed)
        stop();
    _playing = true;
    _startedAt = _loop.now();
    _nextReportAt = _startedAt + PLAYHEAD_INTERVAL_MS;
    if (_audio)
        _audioChannel = _audio->play(_offset * 1000.0, 1);
    scheduleTick();
    present();
    scheduleFrame();
}

void VideoPlayer::stop()
{
    if (!_decoder)
        return;
    _playWhenReady = false;
    _playing = false;
    _completed = false;
    _offset = 0;
    clearTimers();
    if (_audioChannel) {
        _audioChannel->stop();
        _audioChannel.reset();
    }
    _decoder->rewind(); // the first picture comes back with the frames notice
}

void VideoPlayer::close()
{
    clearTimers();
    if (_audioChannel) {
        _audioChannel->stop();
        _audioChannel.reset();
    }
    _audio.reset();
    _decoder.reset();
    _ready = _playWhenReady = _playing = _completed = false;
    _total = _offset = 0;
    if (_frame) {
        _frame.reset();
        invalidate();
    }
    _frameTime = -1;
}

// The timer callbacks capture this without keeping the player alive, so close(), and through it
// the destructor, has to cancel them.
void VideoPlayer::clearTimers()
{
    if (_tickTimer)
        _loop.clearTimer(_tickTimer);
    if (_frameTimer)
        _loop.clearTimer(_frameTimer);
    _tickTimer = _frameTimer = 0;
}

void VideoPlayer::scheduleTick()
{
    if (_tickTimer)
        _loop.clearTimer(_tickTimer);
    int64_t due = std::min(_nextReportAt, endAt());
    _tickTimer = _loop.setTimeout(std::max<int64_t>(0, due - _loop.now()), [this] {
        _tickTimer = 0;
        tick();
    });
}

void VideoPlayer::tick()
{
    if (_loop.now() >= endAt()) {
        finish();
        return;
    }
    present();
    ValueEvent report(MediaEvents::VIDEO_PLAYHEAD, playheadTime());
    // Stepped from the planned time, not from now, so lateness does not add up: a report due at
    // 1250 that runs at 1260 is followed by one due at 1500.
    _nextReportAt += PLAYHEAD_INTERVAL_MS;
    // Armed before the event goes out, so that a listener calling stop() or close() cancels it.
    scheduleTick();
    auto self = weak_from_this().lock(); // a listener may drop the player
    dispatchEvent(report);
}

void VideoPlayer::finish()
{
    present();
    _playing = false;
    _completed = true;
    _offset = _total;
    clearTimers();
    _audioChannel.reset(); // it ends by itself
    auto self = weak_from_this().lock(); // a listener may drop the player
    ValueEvent report(MediaEvents::VIDEO_PLAYHEAD, _total);
    dispatchEvent(report);
    dispatch(MediaEvents::VIDEO_COMPLETE);
}

void VideoPlayer::present()
{
    if (!_decoder)
        return;
    if (auto frame = _decoder->takeFrame(playheadTime())) {
        _frame = std::move(frame->pixels);
        _frameTime = frame->time;
        invalidate();
    }
}

void VideoPlayer::scheduleFrame()
{
    if (!_playing || !_decoder)
        return;
    auto next = _decoder->nextFrameTime();
    if (!next)
        return; // the frames notice brings the next one
    if (_frameTimer)
        _loop.clearTimer(_frameTimer);
    // Rounded up as in endAt(): with _offset 0, a frame at 0.0333 s is due 34 ms after _startedAt,
    // since at 33 ms the playhead would still be short of it.
    int64_t due = _startedAt + static_cast<int64_t>(std::ceil((*next - _offset) * 1000.0 - 1e-6));
    _frameTimer = _loop.setTimeout(std::max<int64_t>(0, due - _loop.now()), [this] {
        _frameTimer = 0;
        present();
        scheduleFrame();
    });
}

Rect VideoPlayer::contentBounds() const { return {0, 0, double(_width), double(_height)}; }

void VideoPlayer::drawContent(RenderContext& ctx) const
{
    if (!_frame)
        return;
    // A 320 by 180 picture in a 320 by 240 box goes to 0, 30. Rounding down keeps the offset
    // whole: a spare width of 79 gives 39, not 39.5.
    double x = std::floor((_width - _frame->width()) / 2.0);
    double y = std::floor((_height - _frame->height()) / 2.0);
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(_frame->cairoSurface());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // PAD makes bilinear sampling at the border repeat the edge pixels rather than blend with
    // transparency. It would also fill beyond the picture, so the clip below bounds the paint.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, _frame->width(), _frame->height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, ctx.alpha());
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace qv::platform
