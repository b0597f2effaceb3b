#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
class Shape;
} // namespace qv::platform

namespace qv::mail {

// Opens a text message like a folded letter: two copies of a snapshot of the
// message follow the folding halves "top" and "bottom" of the design clip,
// frame by frame, in the holders "htop" and "hbottom". Sends "complete" when
// the clip has reached its last frame.
class FoldingMovie : public platform::EventDispatcher {
public:
    static constexpr int TOP_VISIBLE_FRAME = 38;
    static constexpr int BOTTOM_VISIBLE_FRAME = 30;
    static constexpr const char* COMPLETE = "complete";

    explicit FoldingMovie(std::shared_ptr<platform::Clip> clip);
    ~FoldingMovie() override;

    void addContent(platform::DisplayItem& content);
    void playFolding();
    void reset(bool full = true);
    bool playing() const { return _playing; }
    const std::shared_ptr<platform::Shape>& topCopy() const { return _top; }
    const std::shared_ptr<platform::Shape>& bottomCopy() const { return _bottom; }
    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }

private:
    void step();
    std::shared_ptr<platform::Container> holder(const char* name) const;
    std::shared_ptr<platform::DisplayItem> half(const char* name) const;

    std::shared_ptr<platform::Clip> _clip;
    std::shared_ptr<platform::Shape> _top;
    std::shared_ptr<platform::Shape> _bottom;
    double _height = 0;
    bool _playing = false;
    platform::ListenerScope _frames; // the clip's frames while it plays
};

} // namespace qv::mail
