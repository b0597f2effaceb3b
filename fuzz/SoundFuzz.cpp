// A lesson's sound file as the sound system meets it: decoded whole to the
// mixer's usual format under the system's bound. No input may give more PCM
// than that bound allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/media/SoundDecoder.h"
#include "platform/media/SoundSystem.h"

using namespace qv::platform;

extern "C" {
#include <libavutil/log.h>
}

// FFmpeg reports every damaged input on stderr, which would bury the
// fuzzer's own lines.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The mixer's format when it opens on the default options.
    const SoundSystem::PcmFormat format{44100, 2, SoundSystem::PcmFormat::Sample::S16};
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto decoded = SoundDecoder::decode(bytes, format, SoundSystem::MAX_SOUND_MS);
    if (decoded.pcm.size() > SoundDecoder::byteBound(format, SoundSystem::MAX_SOUND_MS))
        std::abort();
    return 0;
}
