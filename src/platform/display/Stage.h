#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Container.h"

namespace qv::platform {

class Clip;

// The root of the display tree: a design size in points, the keyboard focus,
// and the frame tick that reaches every item listening for enter-frame.
class Stage : public Container {
public:
    Stage(double width = 960, double height = 550);
    ~Stage() override;

    double stageWidth() const { return _stageWidth; }
    double stageHeight() const { return _stageHeight; }
    void setStageSize(double w, double h);
    // Painted under the tree over the stage's area (0xAARRGGBB).
    uint32_t backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(uint32_t argb);

    // The item with keyboard focus, or nullptr (also once it left this stage);
    // only an item held by a shared_ptr can take the focus.
    DisplayItem* focus() const;
    void setFocus(DisplayItem* item);

    // One frame of the items on this stage; the order of its steps is written
    // in Clip.h. Items off the stage hear no frame events.
    void tick();
    // Sends a plain event of the type to every item on the stage that listens for it.
    void broadcast(const char* type);

    // Whether anything changed since the last render.
    bool needsRender() const;
    void markRendered();
    // Something changed that asks for the whole stage to be drawn again.
    void markDirty() { _dirty = _wholeDirty = true; }
    // A frame is asked for now; what changed is known by the changes noted.
    void requestRender() { _dirty = true; }
    // An item on the stage changed: the next render may redraw only where it
    // was and where it is now.
    void noteChange(DisplayItem& item);
    // An item left a container on the stage: where it was is drawn again.
    // The item is known by its address only (it may die before the render).
    void noteRemoval(const DisplayItem& item, DisplayItem& from);
    struct Removal {
        const DisplayItem* item;
        std::weak_ptr<EventDispatcher> from;
    };
    const std::vector<Removal>& removedItems() const { return _removed; }
    // What changed since the last render, when it is known item by item; an
    // item may appear more than once, or have died since.
    bool wholeChanged() const { return _wholeDirty; }
    const std::vector<std::weak_ptr<EventDispatcher>>& changedItems() const { return _changed; }
    // Counts the changes to which items are on the stage and in what order.
    uint64_t treeVersion() const { return _treeVersion; }
    void treeChanged() { ++_treeVersion; }

protected:
    Pick pick(Point local) override;

private:
    // The items of one step, shared so that a listener that takes items off
    // the tree cannot free one under us.
    class Snapshot {
    public:
        const std::vector<std::shared_ptr<DisplayItem>>& now(const Stage& stage);
        const std::vector<std::shared_ptr<Clip>>& clips(const Stage& stage);
        // Beside now(): which frame events each item listened for when taken.
        const std::vector<uint8_t>& listens() const { return _listens; }

    private:
        std::vector<std::shared_ptr<DisplayItem>> _items;
        std::vector<std::shared_ptr<Clip>> _clips;
        std::vector<uint8_t> _listens;
        uint64_t _version = 0;
        uint64_t _listeners = 0;
        bool _taken = false;
    };
    // The items a frame reaches, clips and items that listen for a frame
    // event, in tree order: taken again only when the tree changed or a
    // listener was added somewhere, so that a still frame of a long list
    // does not walk the list.
    void refreshFrameItems() const;
    void broadcastFrame(const char* type, Snapshot& items);

    double _stageWidth;
    double _stageHeight;
    uint32_t _backgroundColor = 0xFFFFFFFF;
    std::weak_ptr<EventDispatcher> _focus;
    bool _dirty = true;
    bool _wholeDirty = true;
    std::vector<std::weak_ptr<EventDispatcher>> _changed;
    std::vector<Removal> _removed;
    uint64_t _treeVersion = 0;

    mutable std::vector<std::weak_ptr<DisplayItem>> _frameItems;
    mutable std::vector<bool> _frameItemIsClip; // beside _frameItems: found once, not cast each frame
    mutable std::vector<uint8_t> _frameItemListens; // beside _frameItems: the frame events each listened for
    mutable uint64_t _frameItemsTree = 0;
    mutable uint64_t _frameItemsListeners = 0;
    mutable bool _frameItemsTaken = false;
    // The tree and the pictures when no content was last found stale.
    mutable uint64_t _freshTree = 0;
    mutable uint64_t _freshPictures = 0;
    mutable bool _freshKnown = false;
};

} // namespace qv::platform
