#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/media/SoundSystem.h"

namespace qv::platform {

class LoopPoster;
class MediaModule;
class PixelBuffer;
class VideoDecoding;

// The decoding half of the video player, done in the media module, which it
// holds while it lives: one background thread that opens an MP4 file with
// FFmpeg, decodes its whole audio track up front into the mixer's PCM
// format, then decodes video frames ahead of the playhead into a short queue
// of pixel buffers fitted to a box. Callbacks run on the
// run loop (through its poster); none arrives after destruction.
class VideoDecoder {
public:
    struct Info {
        double duration = 0; // seconds; 0 when the container does not tell
        int sourceWidth = 0;
        int sourceHeight = 0;
        std::vector<uint8_t> audio; // empty without an audio track or a mixer
    };
    struct Frame {
        double time = 0; // seconds from the start
        std::shared_ptr<PixelBuffer> pixels;
    };
    struct Callbacks {
        std::function<void(Info& info)> ready;
        std::function<void(const std::string& message)> error;
        // New frames are queued.
        std::function<void()> frames;
        // Decoding reached the end; endTime is where the last frame stops.
        std::function<void(double endTime)> ended;
    };

    static constexpr int MAX_SOURCE_SIDE = 8192;
    static constexpr size_t MAX_AUDIO_BYTES = size_t(256) * 1024 * 1024;
    static constexpr size_t QUEUE_FRAMES = 4;

    VideoDecoder(std::filesystem::path file, int boxWidth, int boxHeight,
                 std::optional<SoundSystem::PcmFormat> audioFormat, std::shared_ptr<LoopPoster> poster,
                 Callbacks callbacks);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Loop thread. The latest queued frame at or before t, dropping the ones
    // before it; nullopt when none is due.
    std::optional<Frame> takeFrame(double t);
    std::optional<double> nextFrameTime() const;
    // Drops the queue and decodes again from the start.
    void rewind();

private:
    // Declared first: the module's code outlives what it made.
    std::shared_ptr<MediaModule> _module;
    std::unique_ptr<VideoDecoding> _decoding;
    LifeToken _life; // ends first: a failure posted to the loop is told only while the decoder lives
};

} // namespace qv::platform
