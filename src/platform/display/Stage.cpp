#include "platform/display/Stage.h"

#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"

#include <algorithm>
#include <string_view>

namespace qv::platform {

namespace {

// Everything below a container, parents before children; shared, so that a
// listener that takes items off the tree cannot free one under us.
void collectBelow(const Container& root, std::vector<std::shared_ptr<DisplayItem>>& out)
{
    for (const auto& child : root.children()) {
        out.push_back(child);
        if (auto* c = child->asContainer())
            collectBelow(*c, out);
    }
}

// Which of the three frame events the item listens for, one bit each in the
// order of frameEventBit.
uint8_t frameListening(const DisplayItem& item)
{
    static const std::string constructed(DisplayEvents::FRAME_CONSTRUCTED);
    static const std::string exited(DisplayEvents::EXIT_FRAME);
    static const std::string entered(DisplayEvents::ENTER_FRAME);
    return uint8_t((item.hasEventListener(constructed) ? 1 : 0) | (item.hasEventListener(exited) ? 2 : 0) |
                   (item.hasEventListener(entered) ? 4 : 0));
}

uint8_t frameEventBit(const char* type)
{
    const std::string_view t(type);
    if (t == DisplayEvents::FRAME_CONSTRUCTED)
        return 1;
    if (t == DisplayEvents::EXIT_FRAME)
        return 2;
    if (t == DisplayEvents::ENTER_FRAME)
        return 4;
    return 0xFF;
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
    const std::string name(type);
    if (hasEventListener(name)) {
        Event e(type);
        dispatchEvent(e);
    }
    std::vector<std::shared_ptr<DisplayItem>> items;
    collectBelow(*this, items);
    for (auto& item : items) {
        if (item->stage() != this || !item->hasEventListener(name))
            continue;
        Event e(type);
        item->dispatchEvent(e);
    }
}

void Stage::broadcastFrame(const char* type, Snapshot& items)
{
    const std::string name(type);
    // The stage may live on the stack in tests, so it is not collected as shared.
    if (hasEventListener(name)) {
        Event e(type);
        dispatchEvent(e);
    }
    uint64_t listeners = EventDispatcher::additionsToAll();
    std::vector<const DisplayItem*> reached;
    auto send = [&](const std::shared_ptr<DisplayItem>& item) {
        if (item->stage() != this || !item->hasEventListener(name))
            return;
        reached.push_back(item.get());
        Event e(type);
        item->dispatchEvent(e);
    };
    // An item that did not listen when the list was taken is skipped unasked:
    // any listener added since takes the list again.
    const uint8_t bit = frameEventBit(type);
    {
        const auto& now = items.now(*this);
        const auto& listens = items.listens();
        for (size_t i = 0; i < now.size(); ++i)
            if (listens[i] & bit)
                send(now[i]);
    }
    // Items that began to listen while this went round hear it too.
    while (listeners != EventDispatcher::additionsToAll()) {
        listeners = EventDispatcher::additionsToAll();
        std::vector<std::shared_ptr<DisplayItem>> again = items.now(*this);
        const std::vector<uint8_t> listens = items.listens();
        for (size_t i = 0; i < again.size(); ++i)
            if ((listens[i] & bit) && std::find(reached.begin(), reached.end(), again[i].get()) == reached.end())
                send(again[i]);
    }
}

void Stage::refreshFrameItems() const
{
    if (_frameItemsTaken && _frameItemsTree == _treeVersion &&
        _frameItemsListeners == EventDispatcher::additionsToAll())
        return;
    _frameItemsTree = _treeVersion;
    _frameItemsListeners = EventDispatcher::additionsToAll();
    _frameItemsTaken = true;
    std::vector<std::shared_ptr<DisplayItem>> all;
    collectBelow(*this, all);
    _frameItems.clear();
    _frameItemIsClip.clear();
    _frameItemListens.clear();
    for (const auto& item : all) {
        const bool clip = dynamic_cast<const Clip*>(item.get()) != nullptr;
        const uint8_t listens = frameListening(*item);
        if (clip || listens) {
            _frameItems.push_back(item);
            _frameItemIsClip.push_back(clip);
            _frameItemListens.push_back(listens);
        }
    }
}

// The frame's items, taken again only when the tree changed or a listener
// was added since: a long list walked six times a frame costs more than the
// frame's drawing.
const std::vector<std::shared_ptr<DisplayItem>>& Stage::Snapshot::now(const Stage& stage)
{
    if (!_taken || _version != stage.treeVersion() || _listeners != EventDispatcher::additionsToAll()) {
        stage.refreshFrameItems();
        // The old snapshot goes first, as each step's own list did.
        _items.clear();
        _clips.clear();
        _listens.clear();
        _version = stage.treeVersion();
        _listeners = EventDispatcher::additionsToAll();
        for (size_t i = 0; i < stage._frameItems.size(); ++i)
            if (auto item = stage._frameItems[i].lock()) {
                if (stage._frameItemIsClip[i])
                    _clips.push_back(std::static_pointer_cast<Clip>(item));
                _items.push_back(std::move(item));
                _listens.push_back(stage._frameItemListens[i]);
            }
        _taken = true;
    }
    return _items;
}

const std::vector<std::shared_ptr<Clip>>& Stage::Snapshot::clips(const Stage& stage)
{
    now(stage);
    return _clips;
}

void Stage::tick()
{
    Snapshot items;
    for (auto& clip : items.clips(*this))
        clip->advancePlayhead();
    for (auto& clip : items.clips(*this))
        if (clip->stage() == this)
            clip->constructFrame();
    broadcastFrame(DisplayEvents::FRAME_CONSTRUCTED, items);
    for (auto& clip : items.clips(*this))
        if (clip->stage() == this)
            clip->runFrameActions();
    broadcastFrame(DisplayEvents::EXIT_FRAME, items);
    broadcastFrame(DisplayEvents::ENTER_FRAME, items);
}

namespace {
// More changed items than this in one frame: the whole stage is drawn anyway.
constexpr size_t MAX_CHANGED_ITEMS = 64;
} // namespace

void Stage::markRendered()
{
    _dirty = _wholeDirty = false;
    _changed.clear();
    _removed.clear();
}

void Stage::noteRemoval(const DisplayItem& item, DisplayItem& from)
{
    _dirty = true;
    if (_wholeDirty)
        return;
    auto weak = from.weak_from_this();
    if (weak.expired() || _removed.size() >= MAX_CHANGED_ITEMS) {
        markDirty();
        _removed.clear();
        return;
    }
    _removed.push_back({&item, std::move(weak)});
}

void Stage::noteChange(DisplayItem& item)
{
    _dirty = true;
    if (_wholeDirty)
        return;
    auto weak = item.weak_from_this();
    // The same item again (its setters one after another).
    if (!_changed.empty() && !_changed.back().owner_before(weak) && !weak.owner_before(_changed.back()) &&
        !weak.expired())
        return;
    // The stage itself, an item not held by a shared_ptr, or too many: all of it.
    if (&item == this || weak.expired() || _changed.size() >= MAX_CHANGED_ITEMS) {
        markDirty();
        _changed.clear();
        return;
    }
    _changed.push_back(std::move(weak));
}

bool Stage::needsRender() const
{
    if (_dirty)
        return true;
    // Content goes stale only when a picture's pixels change: with none
    // changed since the tree was last found fresh, nothing is walked.
    const uint64_t pictures = PixelBuffer::changesOfAll();
    if (_freshKnown && _freshTree == _treeVersion && _freshPictures == pictures)
        return false;
    if (anyContentStale())
        return true;
    _freshKnown = true;
    _freshTree = _treeVersion;
    _freshPictures = pictures;
    return false;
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
