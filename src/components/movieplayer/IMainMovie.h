#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Timeline.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// The narrow view of a content movie's timeline through which the players
// and the playback bar act. Frames: currentFrame is scene-relative,
// totalFrames and the goto frames are movie-wide (the goto scene is the one
// holding that frame). Per-frame listeners go on root(), which hears every
// frame whichever scene plays.
class IMainMovie {
public:
    virtual ~IMainMovie() = default;

    virtual void stop() = 0;
    virtual std::shared_ptr<platform::DisplayItem> getChildByName(const std::string& name) const = 0;
    virtual int numChildren() const = 0;
    virtual std::shared_ptr<platform::DisplayItem> getChildAt(int index) const = 0;
    virtual platform::Scene currentScene() const = 0;
    virtual void goToFrameAndStop(int frame, const std::string& scene) = 0;
    virtual void goToFrameAndPlay(int frame, const std::string& scene) = 0;
    virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    virtual std::vector<platform::Scene> scenes() const = 0;
    virtual int totalFrames() const = 0;
    virtual std::string currentFrameLabel() const = 0; // "" for none
    virtual int currentFrame() const = 0;
    virtual std::vector<platform::FrameLabel> currentLabels() const = 0;
    virtual std::shared_ptr<platform::DisplayItem> removeChild(platform::DisplayItem* child) = 0;
    virtual bool contains(const platform::DisplayItem* item) const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void addChild(std::shared_ptr<platform::DisplayItem> child) = 0;

    // The content movie's root clip.
    virtual platform::Clip& root() const = 0;
};

} // namespace qv
