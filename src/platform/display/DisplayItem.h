#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"
#include "platform/tween/TweenTarget.h"

namespace qv::platform {

struct BitmapCache;
class Container;
class Stage;
class Filter;
class RenderContext;

// Names of the events the display tree sends on its items.
struct DisplayEvents {
    static constexpr const char* ADDED = "added";                       // bubbles; sent on the child
    static constexpr const char* REMOVED = "removed";                   // bubbles; sent on the child
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";       // each item of the subtree
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";            // every item that listens, each tick
    static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";
    static constexpr const char* EXIT_FRAME = "exitFrame";
};

// Invert turns what lies below to its opposite colour wherever the item
// covers it, whatever the item's own colour (a selection mark over text).
enum class BlendMode { Normal, Multiply, Screen, Add, Layer, Invert };

// The base of everything on the display tree: transform, alpha, visibility,
// name, bounds, coordinate conversion, hit testing, filters, mask, 9-slice.
// Items are held by std::shared_ptr; the parent link never owns.
//
// Every setter compares first and marks the item changed (invalidate) only
// when the value really changes.
class DisplayItem : public EventDispatcher, public TweenTarget {
public:
    DisplayItem();
    ~DisplayItem() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double v);
    void setY(double v);
    void moveTo(double x, double y);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    double rotation() const { return _rotation; } // degrees, clockwise, in (-180, 180]
    void setRotation(double degrees);
    double alpha() const { return _alpha; }
    void setAlpha(double v);
    bool visible() const { return _visible; }
    void setVisible(bool v);

    // Size of the bounds in the parent's space; the setters stretch (change scale).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Local transform: translate * rotate * scale.
    Matrix matrix() const;
    // Takes the matrix apart into position, scale and rotation (a skew is lost).
    void setMatrix(const Matrix& m);
    Matrix concatenatedMatrix() const; // to the root of this item's tree

    ColorTransform colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& t);
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode);
    // Setting the list replaces it.
    const std::vector<std::shared_ptr<const Filter>>& filters() const { return _filters; }
    void setFilters(std::vector<std::shared_ptr<const Filter>> filters);
    // The item drawn as this one's clipping shape (its filled area, at its own
    // transform). A mask is not drawn itself and takes no pointer.
    std::shared_ptr<DisplayItem> mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayItem> mask);
    bool isMask() const { return _maskOf != nullptr; }
    DisplayItem* maskedItem() const { return _maskOf; }
    // 9-slice grid in local coordinates; scaling then keeps the corners unscaled.
    const std::optional<Rect>& scale9Grid() const { return _scale9Grid; }
    void setScale9Grid(std::optional<Rect> grid);
    // Draws the item and its children once into a picture that later frames
    // reuse while nothing inside changes and its scale and rotation on screen
    // stay; moving it or changing its alpha only places the picture anew.
    bool cacheAsBitmap() const { return _bitmapCache != nullptr; }
    void setCacheAsBitmap(bool v);
    // The renderer's picture of a cached item; nullptr when not cached.
    BitmapCache* bitmapCache() const { return _bitmapCache.get(); }

    // Pointer input.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool v) { _mouseEnabled = v; }
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool v) { _buttonMode = v; }
    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool v) { _useHandCursor = v; }

    Container* parent() const { return _parent; }
    Stage* stage() const { return _stage; }
    DisplayItem* root() const;
    std::shared_ptr<DisplayItem> sharedSelf() { return std::static_pointer_cast<DisplayItem>(shared_from_this()); }

    // Bounds of this item and its children in the space of another item
    // (nullptr or this: own space). Without filters; a 9-sliced item has the
    // bounds of its plain scaling; a masked item is cut to its mask.
    Rect bounds(const DisplayItem* targetSpace) const;
    // Bounds of this item and its children after m (m maps local space).
    Rect boundsAfter(const Matrix& m) const;
    // The same, not cut to this item's own mask.
    Rect boundsWithin(const Matrix& m) const;
    // Whether an item below this one has filters (which spread past its bounds).
    bool filtersBelow() const;
    // Whether an item below this one has a filter that may reach past the
    // pixels it is given: one that works pixel by pixel reaches no further.
    bool reachingFiltersBelow() const;
    Point localToGlobal(Point p) const; // to the root's (stage's) space
    Point globalToLocal(Point p) const;
    Point localTo(const DisplayItem* other, Point p) const;

    // Whether a point in the root's space hits this item: its bounds, or with
    // exactShape its drawn area (a shape of alpha 0 still hits).
    bool hitTestPoint(Point global, bool exactShape = false) const;
    // The exact test in local space: own content or any visible child.
    bool hitShape(Point local) const;

    // The deepest item under a point in this item's local space that takes
    // the pointer (visible, mouseEnabled, interactive), front-most first;
    // nullptr if none. A hit on a non-interactive item (shape, bitmap) or on a
    // child of a container with mouseChildren off makes the container the target.
    virtual DisplayItem* itemAt(Point local);

    // Marks the item changed so the renderer draws the next frame (also when
    // it lies in the mask of an item on the stage).
    void invalidate();

    // Drawing and geometry hooks for subclasses.
    // drawContent draws in local space (the context's cairo matrix is set) and
    // honours ctx.alpha(); see drawsColorTransform. The renderer skips items
    // that are invisible or of alpha 0 (they still take hits).
    virtual void drawContent(RenderContext& ctx) const {}
    virtual Rect contentBounds() const { return {}; } // own drawing, local space, children excluded
    virtual bool hitContent(Point local) const { return contentBounds().contains(local); }
    // Whether drawContent applies ctx.colorTransform() to its colours itself;
    // otherwise the renderer draws the item offscreen and transforms the pixels.
    virtual bool drawsColorTransform() const { return false; }
    // Whether the item can be the target of pointer events (shapes and bitmaps
    // pass the hit to their container).
    virtual bool isInteractive() const { return true; }
    // This item as a container, nullptr for a leaf: cheaper than a cast for
    // walks that ask every item of a long list each frame.
    virtual const Container* asContainer() const { return nullptr; }
    // Whether the drawn content changed without a setter (a bitmap's pixels).
    virtual bool contentStale() const { return false; }
    // The same for this item, its children and a mask off the stage.
    bool anyContentStale() const;
    // Each child's bounds in this item's space, in the children's order, for
    // a long list whose summary can be kept and has no filters below;
    // nullptr otherwise. A drawing walk passes over rows out of view by them.
    // forHits: for a hit test, so not where an item below takes hits beyond
    // its bounds (a button's separate hit area).
    const std::vector<Rect>* keptChildBounds(bool forHits = false) const;
    // Changes whenever those kept bounds are forgotten or made again: a walk
    // that may run code changing the tree checks it before each use.
    uint64_t keptChildBoundsGeneration() const
    {
        return _summaryKnown && !_summary.staleRow ? _summaryGeneration : 0;
    }
    // Whether every hit on this item lies within its bounds (a shape's edge
    // tolerance aside).
    virtual bool hitsOnlyWithinBounds() const { return true; }

    EventDispatcher* eventParent() const override;

    // Tweens reach x, y, scaleX, scaleY, rotation, alpha, width, height by name.
    std::optional<double> tweenProperty(std::string_view name) const override;
    bool setTweenProperty(std::string_view name, double value) override;

protected:
    friend class Container;
    friend class Stage;
    // Called on each item when it joins or leaves a stage, before the
    // added-to-stage or after the removed-from-stage event.
    virtual void onStageChanged(Stage* oldStage, Stage* newStage) {}

    // Pointer targeting. Hit names the target. Content: the point lies on a
    // non-interactive item, so its container is the target. Pass: the point
    // lies on an item with mouseEnabled off; items below may still take it,
    // else the nearest enabled container.
    enum class PickKind { Miss, Hit, Content, Pass };
    struct Pick {
        PickKind kind = PickKind::Miss;
        DisplayItem* item = nullptr;
    };
    virtual Pick pick(Point local);
    // What a hit on this item itself gives.
    Pick selfPick();
    bool maskAllows(Point local) const;

private:
    void setStageTree(Stage* stage);
    // Marks the stage dirty (or the masked item); placement changes (position,
    // alpha, colour) leave this item's own picture as it is.
    void markChanged(bool placementOnly);
    // A child joined, left or moved in the order of this item: on a stage
    // only the child's area (where it is, or was) is drawn again.
    void childAreaChanged(DisplayItem& child, bool removed);
    void staleCachedPictures(bool includeSelf);
    // The children's bounds in this item's space and whether filters lie
    // below, kept until something at or below this item changes: a long list
    // is not walked for its bounds each frame. Not kept (live every time)
    // while a masked item lies below, whose mask may move from elsewhere.
    struct ChildrenSummary {
        Rect bounds;
        bool filters = false;
        bool reachingFilters = false;
        bool keepable = true;
        bool hitsBeyond = false;
        std::vector<Rect> children; // a long list's only (LONG_LIST children or more)
        // The one row of a long list that changed since: a stroke drawn or a
        // row moved costs its own bounds, not the whole list's.
        const DisplayItem* staleRow = nullptr;
    };
    const ChildrenSummary& childrenSummary() const;
    // Takes the stale row's bounds again; false when the summary must be made anew.
    bool refreshStaleRow() const;
    void forgetChildrenSummary(bool own = true);

    std::string _name;
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    ColorTransform _colorTransform;
    BlendMode _blendMode = BlendMode::Normal;
    std::vector<std::shared_ptr<const Filter>> _filters;
    std::shared_ptr<DisplayItem> _mask;
    DisplayItem* _maskOf = nullptr;
    std::optional<Rect> _scale9Grid;
    std::unique_ptr<BitmapCache> _bitmapCache;
    bool _mouseEnabled = true;
    bool _buttonMode = false;
    bool _useHandCursor = true;
    Container* _parent = nullptr;
    Stage* _stage = nullptr;
    bool _leavingStage = false; // removed-from-stage is being sent on this item
    bool _invalidating = false; // guards a loop of items masking each other
    bool _staling = false;      // the same while cached pictures are marked stale
    mutable ChildrenSummary _summary;
    mutable uint64_t _summaryGeneration = 0;
    mutable bool _summaryKnown = false;
};

} // namespace qv::platform
