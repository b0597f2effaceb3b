#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/display/DisplayItem.h"

namespace qv::platform {

class PixelBuffer;
class Sound;
class SoundChannel;
class VideoDecoder;

// An MP4 video on the display tree, in a box of a fixed size (the picture is
// fitted inside it, aspect kept, centred). load() opens the file on a
// background thread: VIDEO_READY once the total time is known, or
// VIDEO_FAILED (message) for a missing, damaged or unplayable file.
//
// The playhead follows the run loop's clock from play(); the picture shown is
// the latest decoded frame at or before it, and the audio track plays through
// the current SoundSystem (silent without one). While playing, VIDEO_PLAYHEAD
// reports the playhead time in seconds every PLAYHEAD_INTERVAL_MS of playing,
// counted from play(); when the playhead reaches the total time a last report
// gives exactly the total time, then VIDEO_COMPLETE.
//
// Only local MP4-family files are opened: no network protocol and no
// container that names further files. The run loop current at construction
// must outlive the player.
class VideoPlayer : public DisplayItem {
public:
    static constexpr int64_t PLAYHEAD_INTERVAL_MS = 250;

    VideoPlayer(int width, int height);
    ~VideoPlayer() override;

    // A native path; the caller resolves it inside its folder. Closes what
    // was open.
    void load(std::filesystem::path file);
    // Before VIDEO_READY the play waits for it. After the end, plays again
    // from the start.
    void play();
    // Back to the start, not playing; no completion follows.
    void stop();
    // Lets go of the file and the picture.
    void close();

    // Loading or loaded (not after an error or close()).
    bool hasSource() const { return _decoder != nullptr; }
    bool isReady() const { return _ready; }
    bool isPlaying() const { return _playing; }
    bool hasAudio() const { return _audio != nullptr; }
    // Seconds.
    double playheadTime() const;
    double totalTime() const { return _total; }
    int boxWidth() const { return _width; }
    int boxHeight() const { return _height; }
    // Time of the frame on show; -1 while none is.
    double shownFrameTime() const { return _frameTime; }
    const std::shared_ptr<PixelBuffer>& shownFrame() const { return _frame; }

    void drawContent(RenderContext& ctx) const override;
    Rect contentBounds() const override;
    bool isInteractive() const override { return false; }

private:
    void onReady(double duration, std::vector<uint8_t>& audio);
    void onError(const std::string& message);
    void onEnded(double endTime);
    void present();
    void scheduleFrame();
    void scheduleTick();
    void tick();
    void finish();
    void clearTimers();
    int64_t endAt() const; // loop time at which the playhead reaches the total

    int _width;
    int _height;
    RunLoop& _loop;
    std::unique_ptr<VideoDecoder> _decoder;
    bool _ready = false;
    bool _playWhenReady = false;
    bool _playing = false;
    bool _completed = false;
    double _total = 0;
    int64_t _startedAt = 0;
    double _offset = 0; // playhead in seconds when not playing, or at _startedAt
    int64_t _nextReportAt = 0;
    std::shared_ptr<PixelBuffer> _frame;
    double _frameTime = -1;
    std::shared_ptr<Sound> _audio;
    std::shared_ptr<SoundChannel> _audioChannel;
    RunLoop::TimerId _tickTimer = 0;
    RunLoop::TimerId _frameTimer = 0;
};

} // namespace qv::platform
