/*
 * Moves a playhead over a timeline's frames and keeps the clip's children in step with it. Gotos
 * and playhead steps only change the frame number and mark an arrival; constructFrame later builds
 * the children, and runFrameActions uses up the mark. _placed ties timeline instance ids to live
 * objects, so its ids are valid only for the current _timeline. Listeners and actions may call
 * back into the clip, which is why the building and action steps work on local copies and check
 * the timeline again.
 */
#include "platform/display/Clip.h"

#include <algorithm>

namespace qv::platform {

Clip::Clip() = default;

Clip::Clip(std::shared_ptr<const Timeline> timeline)
{
    setTimeline(std::move(timeline));
}

Clip::~Clip() = default;

void Clip::setTimeline(std::shared_ptr<const Timeline> timeline)
{
    // Children of the old timeline go; children added by code stay.
    auto placed = std::move(_placed);
    // A moved-from map has unspecified content, so it is emptied before the new timeline's ids go
    // in.
    _placed.clear();
    for (auto& [id, p] : placed)
        if (p.item && p.item->parent() == this)
            removeChild(p.item.get());
    _timeline = std::move(timeline);
    _frame = 1;
    // Frames count from 1, so 0 matches none and constructFrame below does not return early.
    _constructedFrame = 0;
    _arrived = true;
    constructFrame();
    invalidate();
}

int Clip::totalFrames() const
{
    return _timeline ? _timeline->totalFrames() : 1;
}

std::vector<Scene> Clip::scenes() const
{
    if (_timeline)
        return _timeline->scenes();
    return {Scene{"Scene 1", 1, {}, 0}};
}

int Clip::sceneIndexOf(int movieFrame) const
{
    auto all = scenes();
    // The first scene that ends at or after the frame wins. With scenes of 10 and 5 frames at
    // offsets 0 and 10, frame 10 is in the first and frame 11 in the second; a frame past the end
    // counts to the last.
    for (size_t i = 0; i < all.size(); ++i)
        if (movieFrame <= all[i].offset + all[i].numFrames)
            return static_cast<int>(i);
    return static_cast<int>(all.size()) - 1;
}

Scene Clip::currentScene() const
{
    return scenes()[sceneIndexOf(_frame)];
}

int Clip::currentFrame() const
{
    return _frame - currentScene().offset;
}

std::vector<FrameLabel> Clip::currentLabels() const
{
    return currentScene().labels;
}

std::string Clip::currentLabel() const
{
    Scene scene = currentScene();
    int f = _frame - scene.offset;
    std::string label;
    // The last match in list order stays, which is the nearest label when the list runs by frame.
    for (const auto& l : scene.labels)
        if (l.frame <= f)
            label = l.name;
    return label;
}

std::string Clip::currentFrameLabel() const
{
    if (!_timeline)
        return {};
    const FrameLabel* l = _timeline->labelOn(_frame);
    return l ? l->name : std::string();
}

void Clip::play()
{
    _playing = true;
}

void Clip::stop()
{
    _playing = false;
}

std::optional<int> Clip::resolveFrame(int frame, std::string_view scene) const
{
    Scene base = currentScene();
    if (!scene.empty()) {
        auto all = scenes();
        auto it = std::find_if(all.begin(), all.end(), [&](auto& s) { return s.name == scene; });
        if (it == all.end())
            return std::nullopt;
        base = *it;
    }
    // The limit is the movie, not the scene: in a 15-frame movie, frame 3 of a scene at offset 10
    // gives 13, and frame 9 gives 19, cut to 15.
    return std::clamp(base.offset + frame, 1, totalFrames());
}

std::optional<int> Clip::resolveLabel(std::string_view label, std::string_view scene) const
{
    if (!scene.empty()) {
        auto all = scenes();
        auto it = std::find_if(all.begin(), all.end(), [&](auto& s) { return s.name == scene; });
        if (it == all.end())
            return std::nullopt;
        for (const auto& l : it->labels)
            if (l.name == label)
                return it->offset + l.frame;
        return std::nullopt;
    }
    if (!_timeline)
        return std::nullopt;
    return _timeline->frameOfLabel(label);
}

void Clip::seek(int movieFrame)
{
    // Without an arrival the frame's action does not run again; the callers have set _playing by
    // now, so that change still holds.
    if (movieFrame == _frame)
        return;
    _frame = movieFrame;
    _arrived = true;
}

bool Clip::gotoAndStop(int frame, std::string_view scene)
{
    auto f = resolveFrame(frame, scene);
    if (!f)
        return false;
    _playing = false;
    seek(*f);
    return true;
}

bool Clip::gotoAndStop(std::string_view label, std::string_view scene)
{
    auto f = resolveLabel(label, scene);
    if (!f)
        return false;
    _playing = false;
    seek(*f);
    return true;
}

bool Clip::gotoAndPlay(int frame, std::string_view scene)
{
    auto f = resolveFrame(frame, scene);
    if (!f)
        return false;
    _playing = true;
    seek(*f);
    return true;
}

bool Clip::gotoAndPlay(std::string_view label, std::string_view scene)
{
    auto f = resolveLabel(label, scene);
    if (!f)
        return false;
    _playing = true;
    seek(*f);
    return true;
}

void Clip::nextFrame()
{
    _playing = false;
    seek(std::min(_frame + 1, totalFrames()));
}

void Clip::prevFrame()
{
    _playing = false;
    seek(std::max(_frame - 1, 1));
}

void Clip::setFrameAction(int frame, std::function<void()> action)
{
    if (action)
        _ownActions[frame] = std::move(action);
    else
        _ownActions.erase(frame);
}

// A clip draws nothing of its own: a frame looks like the children it adds,
// removes and sets, and they note their own changes. Marking the clip too
// would redraw all of it on every frame of a loop, held frames included.
void Clip::advancePlayhead()
{
    // A goto since the last tick shows its frame first.
    if (!_playing || _arrived)
        return;
    int total = totalFrames();
    if (total <= 1)
        return;
    // With 5 frames, 4 goes to 4 % 5 + 1 = 5 and 5 goes to 5 % 5 + 1 = 1.
    _frame = _frame % total + 1;
    _arrived = true;
}

std::optional<int> Clip::depthOf(const DisplayItem* child) const
{
    for (const auto& [id, p] : _placed)
        if (p.item.get() == child)
            return _timeline->instances()[id].depth;
    return std::nullopt;
}

int Clip::insertIndexFor(int depth) const
{
    // Children added by code have no depth and are skipped. With depths 1 and 3 below a code
    // child, depth 2 gets index 1, a second 3 goes after the first at index 2, and 0 goes to index
    // 0. With no timeline child the answer is 0, below all code children.
    int afterLower = -1, firstHigher = -1;
    for (int i = 0; i < numChildren(); ++i) {
        auto d = depthOf(children()[i].get());
        if (!d)
            continue;
        if (*d <= depth)
            afterLower = i + 1;
        else if (firstHigher < 0)
            firstHigher = i;
    }
    if (afterLower >= 0)
        return afterLower;
    return firstHigher >= 0 ? firstHigher : 0;
}

void Clip::applyState(DisplayItem& item, const TimelineInstance& inst, int keyframe)
{
    auto it = inst.keyframes.find(keyframe);
    if (it == inst.keyframes.end())
        return;
    const InstanceState& s = it->second;
    item.setMatrix(s.matrix);
    item.setColorTransform(s.colorTransform);
    item.setAlpha(s.alpha);
    item.setVisible(s.visible);
    item.setBlendMode(s.blendMode);
    item.setFilters(s.filters);
}

void Clip::constructFrame()
{
    if (!_timeline || _constructedFrame == _frame)
        return;
    // Not yet owned while the constructor builds frame 1.
    std::shared_ptr<EventDispatcher> keep = weak_from_this().lock();
    auto timeline = _timeline; // a listener may replace it while we build
    const int frame = _frame;
    // Set before any child changes, so a nested call for the same frame returns at once.
    _constructedFrame = frame;
    const auto& instances = timeline->instances();
    auto spans = [&](const TimelineInstance& inst) { return inst.firstFrame <= frame && frame <= inst.lastFrame; };

    // Children whose span ended leave first.
    std::vector<std::shared_ptr<DisplayItem>> leaving;
    // Entries are erased before any child is removed, because childRemoved walks this map too.
    for (auto it = _placed.begin(); it != _placed.end();) {
        if (spans(instances[it->first])) {
            ++it;
            continue;
        }
        if (it->second.item)
            leaving.push_back(it->second.item);
        it = _placed.erase(it);
    }
    for (auto& item : leaving)
        if (item->parent() == this)
            removeChild(item.get());
    // The ids at hand belong to the old timeline, and setTimeline has already built the new one's
    // frame.
    if (_timeline != timeline)
        return;

    std::vector<int> order;
    for (int id = 0; id < static_cast<int>(instances.size()); ++id)
        if (spans(instances[id]))
            order.push_back(id);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return instances[a].depth < instances[b].depth; });

    for (int id : order) {
        const TimelineInstance& inst = instances[id];
        // The state that holds on this frame: the last keyframe at or before it.
        auto kf = inst.keyframes.upper_bound(frame);
        // With keyframes at 1 and 10, frame 7 finds 10 as the next one and steps back to 1. Before
        // the first keyframe it falls back to firstFrame, for which applyState finds no state and
        // changes nothing.
        int keyframe = kf == inst.keyframes.begin() ? inst.firstFrame : std::prev(kf)->first;
        auto found = _placed.find(id);
        // An entry whose item code took away counts as found too, so the child is not made again
        // until its span ends and the entry goes.
        if (found != _placed.end()) {
            Placed& p = found->second;
            // State is set only when the keyframe changes, so what code did to the child lasts
            // until the next one.
            if (p.item && p.keyframe != keyframe && p.item->parent() == this)
                applyState(*p.item, inst, keyframe);
            p.keyframe = keyframe;
            continue;
        }
        if (!inst.make)
            continue;
        auto item = inst.make();
        if (!item)
            continue;
        item->setName(inst.name);
        applyState(*item, inst, keyframe);
        // Recorded before the add, so code that runs during it already finds the child in _placed.
        _placed[id] = Placed{item, keyframe};
        addChildAt(item, insertIndexFor(inst.depth));
        if (_timeline != timeline)
            return;
    }

    // Masks need a pass of their own: a mask may lie at a higher depth and be made after the item
    // it masks.
    for (int id : order) {
        const TimelineInstance& inst = instances[id];
        if (!inst.maskedBy)
            continue;
        auto self = _placed.find(id), mask = _placed.find(*inst.maskedBy);
        if (self != _placed.end() && mask != _placed.end() && self->second.item && mask->second.item)
            self->second.item->setMask(mask->second.item);
    }
}

void Clip::runFrameActions()
{
    if (!_arrived)
        return;
    // Cleared before the actions run, so a goto made by one of them stays marked for the next
    // tick.
    _arrived = false;
    std::shared_ptr<EventDispatcher> keep = weak_from_this().lock();
    // The clip's own action is looked up by this copy, so it still runs for the frame entered when
    // the timeline's action moves the playhead.
    const int frame = _frame;
    if (_timeline) {
        auto timeline = _timeline;
        if (const auto* action = timeline->action(frame)) {
            auto fn = *action; // the action may replace the timeline
            fn(*this);
        }
    }
    auto it = _ownActions.find(frame);
    if (it != _ownActions.end()) {
        // Copied because the action may replace or erase its own entry through setFrameAction.
        auto fn = it->second;
        fn();
    }
}

void Clip::childRemoved(DisplayItem* child)
{
    // Only the pointer is dropped; the entry stays to tell constructFrame that this span has had
    // its child.
    for (auto& [id, p] : _placed)
        if (p.item.get() == child)
            p.item.reset();
}

} // namespace qv::platform
