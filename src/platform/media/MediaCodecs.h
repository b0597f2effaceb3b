#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/media/SoundDecoder.h"
#include "platform/media/VideoDecoder.h"

namespace qv::platform {

class LoopPoster;
class PixelBuffer;

// The line between the program and the media module (orvessa-media.so
// beside it), which holds every use of FFmpeg: its sixty-odd libraries take
// over ten megabytes, so the program maps them only while something decodes
// (see MediaModule). Both sides are built from this tree by one compiler and
// share the C++ library; the module reaches the program only through
// MediaHost, never by a symbol.

// What the program lends the module.
struct MediaHost {
    // Posts fn to the loop; the module stays loaded until fn has run or been dropped.
    bool (*post)(LoopPoster& poster, std::function<void()> fn);
    std::shared_ptr<PixelBuffer> (*createPixels)(int width, int height, bool transparent, uint32_t fillColor);
    uint8_t* (*pixelData)(PixelBuffer& pixels);
    int (*pixelStride)(const PixelBuffer& pixels);
    void (*pixelsChanged)(PixelBuffer& pixels);
};

// One video being decoded on a thread of its own (VideoDecoder's work).
class VideoDecoding {
public:
    virtual ~VideoDecoding() = default;
    virtual std::optional<VideoDecoder::Frame> takeFrame(double t) = 0;
    virtual std::optional<double> nextFrameTime() const = 0;
    virtual void rewind() = 0;
};

// What the module offers. Any thread, unless a comment says otherwise.
struct MediaCodecs {
    SoundDecoder::Result (*decodeSound)(std::string_view bytes, const SoundSystem::PcmFormat& format, double maxMs);
    // Starts decoding at once; callbacks as VideoDecoder's.
    std::unique_ptr<VideoDecoding> (*openVideo)(std::filesystem::path file, int boxWidth, int boxHeight,
                                                std::optional<SoundSystem::PcmFormat> audioFormat,
                                                std::shared_ptr<LoopPoster> poster,
                                                VideoDecoder::Callbacks callbacks);
    // A JPEG whose header states `stated`, decoded to `target` (each side at
    // most the stated one); nullptr and a reason on failure.
    std::shared_ptr<PixelBuffer> (*decodeJpeg)(std::string_view bytes, int statedWidth, int statedHeight,
                                               int targetWidth, int targetHeight, std::string* error);
};

// The module's one exported function: it keeps host for as long as it is loaded.
using MediaModuleEntry = const MediaCodecs* (*)(const MediaHost* host);
inline constexpr const char* MEDIA_MODULE_ENTRY = "qv_media_codecs";

// Module side: what the program lent, and the parts behind MediaCodecs.
const MediaHost& mediaHost();
std::unique_ptr<VideoDecoding> moduleOpenVideo(std::filesystem::path file, int boxWidth, int boxHeight,
                                               std::optional<SoundSystem::PcmFormat> audioFormat,
                                               std::shared_ptr<LoopPoster> poster, VideoDecoder::Callbacks callbacks);
std::shared_ptr<PixelBuffer> moduleDecodeJpeg(std::string_view bytes, int statedWidth, int statedHeight,
                                              int targetWidth, int targetHeight, std::string* error);

} // namespace qv::platform
