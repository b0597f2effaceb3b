/*
 * Keeps the media module loaded while one video decodes and passes the calls on to the decoding it
 * opened; without a module there is no decoding, so the queries give nullopt and rewind does
 * nothing.
 */
#include "platform/media/VideoDecoder.h"

#include "platform/core/RunLoop.h"
#include "platform/media/MediaModule.h"

namespace qv::platform {

VideoDecoder::VideoDecoder(std::filesystem::path file, int boxWidth, int boxHeight,
                           std::optional<SoundSystem::PcmFormat> audioFormat, std::shared_ptr<LoopPoster> poster,
                           Callbacks callbacks)
{
    std::string error;
    _module = MediaModule::acquire(&error);
    if (_module) {
        _decoding = _module->codecs().openVideo(std::move(file), boxWidth, boxHeight, audioFormat, std::move(poster),
                                                std::move(callbacks));
        return;
    }
    // Told on the loop, as any other failure to decode.
    poster->post(_life.guard([tell = std::move(callbacks.error), error] {
        if (tell)
            tell(error);
    }));
}

VideoDecoder::~VideoDecoder()
{
    // Cuts off a failure the constructor posted but the loop has not yet run. The decoding goes
    // next, while _module still holds the code its destructor runs.
    _life.end();
    _decoding.reset();
}

std::optional<VideoDecoder::Frame> VideoDecoder::takeFrame(double t)
{
    return _decoding ? _decoding->takeFrame(t) : std::nullopt;
}

std::optional<double> VideoDecoder::nextFrameTime() const
{
    return _decoding ? _decoding->nextFrameTime() : std::nullopt;
}

void VideoDecoder::rewind()
{
    if (_decoding)
        _decoding->rewind();
}

} // namespace qv::platform
