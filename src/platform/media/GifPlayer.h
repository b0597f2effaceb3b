#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/DisplayItem.h"
#include "platform/media/GifDecoder.h"

namespace qv::platform {

// An animated GIF on the display tree. load() decodes the bytes on a
// background thread; GIF_DECODED or GIF_FAILED (message) follows on the run
// loop, never within the call. Frames advance by their delays on the run
// loop's clock; GIF_FRAME is sent each time another frame shows. The file's
// own loop count is kept (see GifImage::plays); after the last play the last
// frame stays.
//
// Until decoded the player is empty (no bounds). The scale given at
// construction is the item's scale. The run loop current at construction
// must outlive the player.
class GifPlayer : public DisplayItem {
public:
    explicit GifPlayer(bool autoPlay = true, double scaleX = 1, double scaleY = 1);
    ~GifPlayer() override;

    // Replaces the picture; a decode still running is dropped.
    void load(std::string bytes);

    // Before decoding, play() and pause() decide whether it starts once decoded.
    void play();
    // Holds the current frame; play() goes on with the rest of its delay.
    void pause();
    // Stops on the first frame; play() starts from there.
    void reset();

    bool isPlaying() const { return _timer != 0; }
    bool isDecoded() const { return !_image.frames.empty(); }
    int totalFrames() const { return static_cast<int>(_image.frames.size()); }
    // Index from 0 of the frame on show; -1 before decoding.
    int currentFrame() const { return _current; }
    int frameDelay(int index) const;

    void drawContent(RenderContext& ctx) const override;
    Rect contentBounds() const override;
    bool isInteractive() const override { return false; }

private:
    struct Ticket {
        GifPlayer* player = nullptr;
        std::atomic<bool> cancelled{false}; // the decode is no longer wanted
    };

    void finishDecode(std::optional<GifImage> image, std::string error);
    void showFrame(int index);
    void schedule(int64_t delayMs);
    void stepFrame();
    void cancelTimer();
    void dropDecode();

    RunLoop& _loop;
    bool _wantPlay = true;
    GifImage _image;
    int _current = -1;
    int _playsDone = 0;
    int64_t _remaining = 0; // of the current frame's delay while paused
    int64_t _due = 0;
    RunLoop::TimerId _timer = 0;
    std::shared_ptr<Ticket> _ticket;
    std::thread _decoder;
};

} // namespace qv::platform
