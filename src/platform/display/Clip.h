#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Container.h"
#include "platform/display/Timeline.h"

namespace qv::platform {

// A container with a timeline: frames from 1, labels, scenes, a playhead and
// per-frame children and actions (see Timeline). Frame numbers in this API
// are scene-relative unless they say movie-wide; with one scene both agree.
//
// One tick of the stage (Stage::tick) does, for the whole tree, in order:
//   1. advance playheads: every playing clip with no goto since the last tick
//      moves one frame on (from the last frame back to 1);
//   2. construct frames: every clip whose playhead stands on a frame other
//      than the one it built adds and removes its timeline children;
//   3. frame-constructed is sent to every listener;
//   4. frame actions: every clip whose playhead arrived at a frame since the
//      last tick runs that frame's action(s);
//   5. exit-frame is sent to every listener;
//   6. enter-frame is sent to every listener (it sees the new frame, label
//      and children).
// A goto moves the playhead at once (currentFrame answers the new frame) but
// the frame's children and action come with the next tick; a goto to the
// frame the playhead stands on is no arrival. Frame events reach clips that
// are stopped as well.
//
// Timeline children are kept below children added by code. A timeline child
// that code removes is the timeline's no longer; a span entered anew makes a
// fresh object.
class Clip : public Container {
public:
    Clip();
    explicit Clip(std::shared_ptr<const Timeline> timeline);
    ~Clip() override;

    // Puts the playhead on frame 1 and builds that frame's children now; the
    // frame's action runs with the next tick.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const std::shared_ptr<const Timeline>& timeline() const { return _timeline; }

    int currentFrame() const;             // scene-relative
    int currentFrameMovieWide() const { return _frame; }
    int totalFrames() const;              // whole movie
    std::string currentLabel() const;     // the label at or before the frame in this scene, or ""
    std::string currentFrameLabel() const; // the label on exactly this frame, or ""
    std::vector<FrameLabel> currentLabels() const; // of the current scene
    Scene currentScene() const;
    std::vector<Scene> scenes() const;

    bool isPlaying() const { return _playing; }
    void play();
    void stop();
    // A frame outside the movie is clamped; an unknown label or scene changes
    // nothing and gives false. Without a scene the frame counts in the current
    // scene and a label is looked up in the whole movie.
    bool gotoAndStop(int frame, std::string_view scene = {});
    bool gotoAndStop(std::string_view label, std::string_view scene = {});
    bool gotoAndPlay(int frame, std::string_view scene = {});
    bool gotoAndPlay(std::string_view label, std::string_view scene = {});
    void nextFrame(); // one frame on and stop
    void prevFrame();

    // This clip's own action for a movie-wide frame (runs after the
    // timeline's); an empty function removes it.
    void setFrameAction(int frame, std::function<void()> action);

    // For clips used as buttons.
    bool enabled() const { return _enabled; }
    void setEnabled(bool v) { _enabled = v; }

    // The tick steps; Stage::tick calls them in the order above.
    void advancePlayhead();
    void constructFrame();
    void runFrameActions();

protected:
    void childRemoved(DisplayItem* child) override;

private:
    struct Placed {
        std::shared_ptr<DisplayItem> item; // nullptr once code took it away
        int keyframe = 0;
    };
    int sceneIndexOf(int movieFrame) const;
    std::optional<int> resolveFrame(int frame, std::string_view scene) const;
    std::optional<int> resolveLabel(std::string_view label, std::string_view scene) const;
    void seek(int movieFrame);
    std::optional<int> depthOf(const DisplayItem* child) const;
    int insertIndexFor(int depth) const;
    void applyState(DisplayItem& item, const TimelineInstance& inst, int keyframe);

    std::shared_ptr<const Timeline> _timeline;
    int _frame = 1;            // movie-wide
    int _constructedFrame = 0; // the frame whose children are built
    bool _arrived = false;     // a frame action is due
    bool _playing = true;
    bool _enabled = true;
    std::map<int, Placed> _placed; // instance id -> its object
    std::map<int, std::function<void()>> _ownActions;
};

} // namespace qv::platform
