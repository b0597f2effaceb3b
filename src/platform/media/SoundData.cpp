/*
 * Turns a block of PCM into lengths, offsets and chunk headers, all counted in whole frames.
 * Chunks borrow the bytes without owning a reference, so whoever holds one must keep the SoundData
 * alive as well.
 */
#include "platform/media/SoundData.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace qv::platform {

// Frame size and frequency are raised to at least 1, since both are divisors below.
SoundData::SoundData(std::vector<uint8_t> pcm, int frameBytes, int frequency)
    : _pcm(std::move(pcm)), _frameBytes(std::max(1, frameBytes)),
      _frequency(std::max(1, frequency))
{
}

std::shared_ptr<SoundData> SoundData::fromPcm(std::vector<uint8_t> pcm, int frameBytes, int frequency)
{
    return std::shared_ptr<SoundData>(new SoundData(std::move(pcm), frameBytes, frequency));
}

uint32_t SoundData::byteLength() const
{
    uint32_t n = static_cast<uint32_t>(_pcm.size());
    // 1003 bytes of 4-byte frames count as 1000.
    return n - n % _frameBytes;
}

double SoundData::lengthMs() const
{
    return double(byteLength() / _frameBytes) * 1000.0 / _frequency;
}

uint32_t SoundData::offsetOf(double ms) const
{
    if (!(ms > 0))
        return 0;
    // At 44100 Hz, 10.01 ms is 441.441 frames, so 441, or byte 1764 with 4-byte frames.
    double frames = std::floor(ms * _frequency / 1000.0);
    double bytes = frames * _frameBytes;
    // Compared as doubles, so a huge time cannot overflow the cast.
    return bytes >= byteLength() ? byteLength() : static_cast<uint32_t>(bytes);
}

Mix_Chunk* SoundData::makePlayChunk(uint32_t offset) const
{
    uint32_t total = byteLength();
    if (offset >= total)
        return nullptr;
    // allocated = 0: Mix_FreeChunk frees this header and halts its channel,
    // leaving the shared bytes alone.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk)
        return nullptr;
    chunk->allocated = 0;
    chunk->abuf = const_cast<Uint8*>(_pcm.data()) + offset;
    chunk->alen = total - offset;
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace qv::platform
