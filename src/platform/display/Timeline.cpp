/*
 * Builds the description of a clip's frames and answers lookups on it. The adding methods bring
 * frame numbers below 1 up to 1 and raise the frame count to cover what they add; no call here
 * lowers it. Scenes are stored as names and lengths only, and their offsets and labels are worked
 * out on each call to scenes.
 */
#include "platform/display/Timeline.h"

#include <algorithm>

namespace qv::platform {

Timeline::Timeline(int totalFrames) : _totalFrames(std::max(1, totalFrames)) {}

void Timeline::setTotalFrames(int frames)
{
    _totalFrames = std::max({1, frames, _totalFrames});
}

void Timeline::addLabel(std::string name, int frame)
{
    frame = std::max(1, frame);
    setTotalFrames(frame);
    auto it = std::find_if(_labels.begin(), _labels.end(), [&](auto& l) { return l.frame == frame; });
    if (it != _labels.end()) {
        it->name = std::move(name);
        return;
    }
    // One entry per frame, sorted by frame: with labels on 2 and 8, a label on 5 goes in before 8.
    auto pos = std::upper_bound(_labels.begin(), _labels.end(), frame,
                                [](int f, const FrameLabel& l) { return f < l.frame; });
    _labels.insert(pos, FrameLabel{std::move(name), frame});
}

// A name may stand on several frames; since labels are sorted, the earliest one is returned.
std::optional<int> Timeline::frameOfLabel(std::string_view name) const
{
    for (const auto& l : _labels)
        if (l.name == name)
            return l.frame;
    return std::nullopt;
}

const FrameLabel* Timeline::labelOn(int frame) const
{
    for (const auto& l : _labels)
        if (l.frame == frame)
            return &l;
    return nullptr;
}

void Timeline::addScene(std::string name, int numFrames)
{
    numFrames = std::max(1, numFrames);
    _scenes.emplace_back(std::move(name), numFrames);
    int sum = 0;
    for (auto& s : _scenes)
        sum += s.second;
    setTotalFrames(sum);
}

std::vector<Scene> Timeline::scenes() const
{
    std::vector<Scene> out;
    if (_scenes.empty()) {
        out.push_back(Scene{"Scene 1", _totalFrames, _labels, 0});
        return out;
    }
    int offset = 0;
    for (size_t i = 0; i < _scenes.size(); ++i) {
        Scene s;
        s.name = _scenes[i].first;
        s.numFrames = _scenes[i].second;
        // With scenes of 10 and 20 frames and a total of 40, the last one gets max(20, 40 - 10) =
        // 30 frames, and a label on frame 15 becomes 5 inside it.
        if (i + 1 == _scenes.size())
            s.numFrames = std::max(s.numFrames, _totalFrames - offset);
        s.offset = offset;
        for (const auto& l : _labels)
            if (l.frame > offset && l.frame <= offset + s.numFrames)
                s.labels.push_back(FrameLabel{l.name, l.frame - offset});
        offset += s.numFrames;
        out.push_back(std::move(s));
    }
    return out;
}

void Timeline::setAction(int frame, Action action)
{
    frame = std::max(1, frame);
    // An empty action removes the frame's entry and leaves the frame count alone, so action() does
    // not hand out a function that cannot be called.
    if (!action) {
        _actions.erase(frame);
        return;
    }
    setTotalFrames(frame);
    _actions[frame] = std::move(action);
}

const Timeline::Action* Timeline::action(int frame) const
{
    auto it = _actions.find(frame);
    return it == _actions.end() ? nullptr : &it->second;
}

int Timeline::addInstance(std::string name, int depth, int firstFrame, int lastFrame,
                          TimelineInstance::Factory make, InstanceState state)
{
    TimelineInstance inst;
    inst.name = std::move(name);
    inst.depth = depth;
    inst.firstFrame = std::max(1, firstFrame);
    inst.lastFrame = std::max(inst.firstFrame, lastFrame);
    inst.make = std::move(make);
    inst.keyframes[inst.firstFrame] = std::move(state);
    setTotalFrames(inst.lastFrame);
    _instances.push_back(std::move(inst));
    // The id is the index in the list; nothing is removed from the list, so ids stay valid.
    return static_cast<int>(_instances.size()) - 1;
}

void Timeline::setInstanceState(int id, int frame, InstanceState state)
{
    if (id < 0 || id >= static_cast<int>(_instances.size()))
        return;
    auto& inst = _instances[id];
    // A frame outside the span moves to its nearest end: for a span of 5 to 10, frame 12 sets the
    // state on 10.
    frame = std::clamp(frame, inst.firstFrame, inst.lastFrame);
    inst.keyframes[frame] = std::move(state);
}

void Timeline::setInstanceMask(int id, int maskId)
{
    int n = static_cast<int>(_instances.size());
    // Both instances must be added before they are linked; an unknown id, or an instance masking
    // itself, is ignored.
    if (id < 0 || id >= n || maskId < 0 || maskId >= n || id == maskId)
        return;
    _instances[id].maskedBy = maskId;
}

} // namespace qv::platform
