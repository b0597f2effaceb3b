#pragma once

#include <string>

struct AVCodecContext;
struct AVFrame;

namespace qv::platform {

// What a resampler made once from a decoder's stream header can take from
// outside bytes: a rate a real file is made at (far higher ones make it build
// a filter bank of gigabytes before a sample is read), every frame laid out
// as the header said (it reads each frame as the header's channels, rate and
// format, past the end of a smaller one), and no more samples (times
// channels) than a bound of work. The sound decoder and a video's audio track
// both check their input with it. Media module only: it uses FFmpeg.
class ResamplerInput {
public:
    static constexpr int LOWEST_RATE = 8000;
    static constexpr int HIGHEST_RATE = 192000;
    // Samples times channels per ms of the bound: stereo at the highest rate.
    static constexpr double WORK_PER_MS = HIGHEST_RATE * 2 / 1000.0;

    // Why no resampler is to be made for the opened decoder, as "has ..."
    // ("has no sample rate or no channels"); empty when one may be.
    static std::string refusal(const AVCodecContext& codec);

    // The decoder's layout as the resampler is made from it; workMs is the
    // length of stereo at the highest rate the work bound allows.
    ResamplerInput(const AVCodecContext& codec, double workMs);

    // Whether declaredMs of the header's channels at its rate passes the bound.
    bool declaredOverWork(double declaredMs) const;
    // Counts a decoded frame; false, and the resampler not to be given it,
    // once a frame differs from the header or the count passes the bound.
    bool take(const AVFrame& frame);
    bool changed() const { return _changed; }
    bool overWork() const { return _overWork; }

    int channels() const { return _channels; }
    int rate() const { return _rate; }

private:
    int _channels;
    int _rate;
    int _format;
    double _work;
    double _read = 0;
    bool _changed = false;
    bool _overWork = false;
};

} // namespace qv::platform
