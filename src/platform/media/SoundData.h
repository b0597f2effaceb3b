#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace qv::platform {

// Decoded PCM in the mixer's format, shared by a sound and its channels: the
// bytes each play's chunk points into. Internal to the media area.
class SoundData {
public:
    // Keeps the bytes and points a chunk into them.
    static std::shared_ptr<SoundData> fromPcm(std::vector<uint8_t> pcm, int frameBytes, int frequency);
    ~SoundData() = default;
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    double lengthMs() const;
    uint32_t byteLength() const;
    // The byte offset of a time, on a frame boundary, at most byteLength().
    uint32_t offsetOf(double ms) const;
    // A chunk header of its own over the bytes from offset on, for one play;
    // nullptr when there are none. Free it with Mix_FreeChunk (the bytes stay).
    Mix_Chunk* makePlayChunk(uint32_t offset) const;

private:
    SoundData(std::vector<uint8_t> pcm, int frameBytes, int frequency);

    std::vector<uint8_t> _pcm;
    int _frameBytes = 4;
    int _frequency = 44100;
};

} // namespace qv::platform
