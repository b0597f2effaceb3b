#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayItem.h"

namespace qv::platform {

class Clip;

struct FrameLabel {
    std::string name;
    int frame = 1;
    bool operator==(const FrameLabel&) const = default;
};

// A named run of frames; its labels carry frame numbers inside the scene.
struct Scene {
    std::string name;
    int numFrames = 1;
    std::vector<FrameLabel> labels;
    int offset = 0; // frames of the scenes before this one
};

// How a timeline child looks from one keyframe on.
struct InstanceState {
    Matrix matrix;
    ColorTransform colorTransform;
    double alpha = 1;
    bool visible = true;
    BlendMode blendMode = BlendMode::Normal;
    std::vector<std::shared_ptr<const Filter>> filters;
};

// One child that the timeline places over a span of frames. While the
// playhead stays in the span the clip keeps the same object.
struct TimelineInstance {
    using Factory = std::function<std::shared_ptr<DisplayItem>()>;

    std::string name;
    int depth = 0; // stacking among timeline children: higher is in front
    int firstFrame = 1;
    int lastFrame = 1;
    Factory make;
    std::map<int, InstanceState> keyframes; // frame (movie-wide) -> state from there on
    std::optional<int> maskedBy;             // id of the instance that masks this one
};

// The shared, immutable-once-built definition of a clip's frames: frame count,
// labels, scenes, per-frame actions and the children each frame shows. Frame
// numbers here count movie-wide from 1. Many clips may share one timeline;
// each makes its own children from the factories.
class Timeline {
public:
    using Action = std::function<void(Clip&)>;

    explicit Timeline(int totalFrames = 1);

    int totalFrames() const { return _totalFrames; }
    // Grows as labels, actions and instances name later frames.
    void setTotalFrames(int frames);

    // A label names its frame; labelling a frame again replaces the name.
    void addLabel(std::string name, int frame);
    const std::vector<FrameLabel>& labels() const { return _labels; } // by frame
    std::optional<int> frameOfLabel(std::string_view name) const;
    // The label on exactly this frame, or nullptr.
    const FrameLabel* labelOn(int frame) const;

    // Scenes follow each other in the order added; without any, one scene
    // named "Scene 1" covers the timeline, and the last scene takes frames
    // beyond the declared ones.
    void addScene(std::string name, int numFrames);
    std::vector<Scene> scenes() const;

    void setAction(int frame, Action action);
    const Action* action(int frame) const;

    // Declares a child over frames [firstFrame, lastFrame] with its state on
    // the first frame; returns the instance id.
    int addInstance(std::string name, int depth, int firstFrame, int lastFrame, TimelineInstance::Factory make,
                    InstanceState state = {});
    // A keyframe inside the instance's span: the state from that frame on.
    void setInstanceState(int id, int frame, InstanceState state);
    void setInstanceMask(int id, int maskId);
    const std::vector<TimelineInstance>& instances() const { return _instances; }

private:
    int _totalFrames = 1;
    std::vector<FrameLabel> _labels;
    std::vector<std::pair<std::string, int>> _scenes;
    std::map<int, Action> _actions;
    std::vector<TimelineInstance> _instances;
};

} // namespace qv::platform
