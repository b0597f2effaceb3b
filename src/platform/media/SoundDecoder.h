#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/SoundSystem.h"

namespace qv::platform {

// A whole sound file held in memory (WAV, AIFF, VOC, MP3, Ogg, FLAC) decoded
// to PCM of the mixer's format, read by FFmpeg packet by packet. A sound
// longer than maxMs is refused: on what its header declares before anything
// is decoded, and again as its PCM grows, so a file that hides its length
// never takes more than that much memory. A rate outside 8 to 192 kHz, a
// frame whose channels, rate or samples differ from the header's, and more
// samples (times channels) than maxMs of stereo at 192 kHz are refused too,
// so that no sound costs more than a few seconds of work. Any thread.
class SoundDecoder {
public:
    struct Result {
        std::vector<uint8_t> pcm; // empty when the sound is refused
        std::string error;
        bool tooLong = false; // refused for its length, not for damage
    };
    static Result decode(std::string_view bytes, const SoundSystem::PcmFormat& format, double maxMs);
    // FFmpeg's sample format (an AVSampleFormat) of a mixer sample.
    static int avSampleFormat(SoundSystem::PcmFormat::Sample sample);
    // The most PCM bytes of maxMs in the format, on a frame boundary.
    static uint64_t byteBound(const SoundSystem::PcmFormat& format, double maxMs);
};

} // namespace qv::platform
