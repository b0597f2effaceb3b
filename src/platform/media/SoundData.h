#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace qv::platform {

// Decoded PCM in the mixer's format, shared by a sound and its channels. It
// owns its mixer chunk (freed with it) or, for PCM made by our own decoders,
// the bytes the chunk points into. Internal to the media area.
class SoundData {
public:
    // Takes a chunk made by Mix_LoadWAV_RW.
    static std::shared_ptr<SoundData> fromChunk(Mix_Chunk* chunk, int frameBytes, int frequency);
    // Keeps the bytes and points a chunk into them.
    static std::shared_ptr<SoundData> fromPcm(std::vector<uint8_t> pcm, int frameBytes, int frequency);
    ~SoundData();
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
    SoundData(Mix_Chunk* chunk, std::vector<uint8_t> pcm, int frameBytes, int frequency);

    const uint8_t* bytes() const;

    Mix_Chunk* _chunk = nullptr; // null for PCM of our own
    std::vector<uint8_t> _pcm;
    int _frameBytes = 4;
    int _frequency = 44100;
};

} // namespace qv::platform
