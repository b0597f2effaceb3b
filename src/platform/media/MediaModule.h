#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/MediaCodecs.h"

namespace qv::platform {

// The media module (orvessa-media.so beside the program) while someone
// holds it: loaded by the first acquire, unloaded when the last holder lets
// go, so FFmpeg's libraries are mapped only while a sound, a picture or a
// video decodes. A video player holds it while it plays. Any thread.
class MediaModule {
public:
    // The module, loaded if it was not; nullptr and a reason when it cannot be.
    static std::shared_ptr<MediaModule> acquire(std::string* error);
    ~MediaModule();
    MediaModule(const MediaModule&) = delete;
    MediaModule& operator=(const MediaModule&) = delete;

    const MediaCodecs& codecs() const { return *_codecs; }

    // Next to the running program.
    static std::filesystem::path path();
    // Whether some holder keeps it loaded now.
    static bool loaded();
    // Whether it stays mapped once loaded (the sanitizer builds, whose leak
    // check needs the module's code and memory at exit).
    static bool staysMapped();
    // How often it was loaded since the program started.
    static int loads();

    // One sound decoded through the module, which is released after it.
    static SoundDecoder::Result decodeSound(std::string_view bytes, const SoundSystem::PcmFormat& format,
                                            double maxMs);

private:
    MediaModule(void* handle, const MediaCodecs* codecs) : _handle(handle), _codecs(codecs) {}
    void* _handle;
    const MediaCodecs* _codecs;
};

} // namespace qv::platform
