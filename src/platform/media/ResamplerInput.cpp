/*
 * Screens decoder output before it reaches a resampler, first on the opened decoder's settings and
 * then frame by frame. The constructor records channels, rate, format and a work budget; take()
 * compares each frame with them and latches the first refusal.
 */
#include "platform/media/ResamplerInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <algorithm>

namespace qv::platform {

std::string ResamplerInput::refusal(const AVCodecContext& codec)
{
    if (codec.sample_rate <= 0 || codec.ch_layout.nb_channels <= 0)
        return "has no sample rate or no channels";
    if (codec.sample_rate < LOWEST_RATE || codec.sample_rate > HIGHEST_RATE)
        return "has a sample rate of " + std::to_string(codec.sample_rate) + " Hz, outside "
               + std::to_string(LOWEST_RATE) + " to " + std::to_string(HIGHEST_RATE) + " Hz";
    return {};
}

ResamplerInput::ResamplerInput(const AVCodecContext& codec, double workMs)
    : _channels(codec.ch_layout.nb_channels), _rate(codec.sample_rate), _format(codec.sample_fmt),
      _work(std::max(0.0, workMs) * WORK_PER_MS)
{
}

bool ResamplerInput::declaredOverWork(double declaredMs) const
{
    // With workMs 1000 the budget is 384000: 1000 ms of 6 channels at 48000 Hz counts 288000 and
    // is within it, at 96000 Hz it counts 576000 and is over.
    return declaredMs * _rate / 1000.0 * _channels > _work;
}

bool ResamplerInput::take(const AVFrame& frame)
{
    if (_changed || _overWork)
        return false;
    if (frame.ch_layout.nb_channels != _channels || frame.sample_rate != _rate || frame.format != _format) {
        _changed = true;
        return false;
    }
    _read += double(frame.nb_samples) * _channels;
    if (_read > _work) {
        _overWork = true;
        return false;
    }
    return true;
}

} // namespace qv::platform
