#include "platform/display/Stage.h"

#include "platform/display/Clip.h"

namespace qv::platform {

namespace {

// Everything below a container, parents before children; shared, so that a
// listener that takes items off the tree cannot free one under us.
void collectBelow(const Container& root, std::vector<std::shared_ptr<DisplayItem>>& out)
{
    for (const auto& child : root.children()) {
        out.push_back(child);
        if (auto* c = dynamic_cast<const Container*>(child.get()))
            collectBelow(*c, out);
    }
}

} // namespace

Stage::Stage(double width, double height) : _stageWidth(width), _stageHeight(height)
{
    _stage = this;
}

Stage::~Stage()
{
    // While this is still a stage: the items' stage hooks may call it.
    leaveStageTree();
    _stage = nullptr;
}

void Stage::setStageSize(double w, double h)
{
    if (_stageWidth == w && _stageHeight == h)
        return;
    _stageWidth = w;
    _stageHeight = h;
    markDirty();
}

void Stage::setBackgroundColor(uint32_t argb)
{
    if (_backgroundColor == argb)
        return;
    _backgroundColor = argb;
    markDirty();
}

DisplayItem* Stage::focus() const
{
    auto item = std::dynamic_pointer_cast<DisplayItem>(_focus.lock());
    if (!item || item->stage() != this)
        return nullptr;
    return item.get();
}

void Stage::setFocus(DisplayItem* item)
{
    if (item)
        _focus = item->weak_from_this();
    else
        _focus.reset();
}

void Stage::broadcast(const char* type)
{
    // The stage may live on the stack in tests, so it is not collected as shared.
    if (hasEventListener(type)) {
        Event e(type);
        dispatchEvent(e);
    }
    std::vector<std::shared_ptr<DisplayItem>> items;
    collectBelow(*this, items);
    for (auto& item : items) {
        if (item->stage() != this || !item->hasEventListener(type))
            continue;
        Event e(type);
        item->dispatchEvent(e);
    }
}

void Stage::tick()
{
    auto clipsNow = [this] {
        std::vector<std::shared_ptr<DisplayItem>> items;
        collectBelow(*this, items);
        std::vector<std::shared_ptr<Clip>> clips;
        for (auto& item : items)
            if (auto clip = std::dynamic_pointer_cast<Clip>(item))
                clips.push_back(std::move(clip));
        return clips;
    };

    for (auto& clip : clipsNow())
        clip->advancePlayhead();
    for (auto& clip : clipsNow())
        if (clip->stage() == this)
            clip->constructFrame();
    broadcast(DisplayEvents::FRAME_CONSTRUCTED);
    for (auto& clip : clipsNow())
        if (clip->stage() == this)
            clip->runFrameActions();
    broadcast(DisplayEvents::EXIT_FRAME);
    broadcast(DisplayEvents::ENTER_FRAME);
}

bool Stage::needsRender() const
{
    return _dirty || anyContentStale();
}

DisplayItem::Pick Stage::pick(Point local)
{
    Pick p = Container::pick(local);
    if (p.kind == PickKind::Hit)
        return p;
    // The stage takes every point nothing else takes.
    return {PickKind::Hit, this};
}

} // namespace qv::platform
