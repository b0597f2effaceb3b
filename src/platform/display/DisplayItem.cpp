#include "platform/display/DisplayItem.h"

#include <cmath>
#include <utility>

#include "platform/display/BitmapCache.h"
#include "platform/display/Container.h"
#include "platform/display/Filter.h"
#include "platform/display/Stage.h"

namespace qv::platform {

namespace {

// cos and sin of an angle in degrees, exact at the quarter turns so that a
// rotation of 90 maps (10, 0) onto (0, 10) and not onto (6e-16, 10).
void cosSin(double degrees, double& c, double& s)
{
    if (degrees == 0) { // nearly every item: no divisions on the way
        c = 1;
        s = 0;
        return;
    }
    double q = degrees / 90.0;
    if (q == std::floor(q)) {
        static constexpr double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        int i = static_cast<int>(std::fmod(std::fmod(q, 4.0) + 4.0, 4.0));
        c = cs[i][0];
        s = cs[i][1];
        return;
    }
    double r = degrees * M_PI / 180.0;
    c = std::cos(r);
    s = std::sin(r);
}

double normaliseDegrees(double d)
{
    d = std::fmod(d, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

} // namespace

DisplayItem::DisplayItem() = default;

DisplayItem::~DisplayItem()
{
    // The masked item owns its mask, so only this direction can dangle.
    if (_mask)
        _mask->_maskOf = nullptr;
}

void DisplayItem::setX(double v)
{
    if (_x == v)
        return;
    _x = v;
    markChanged(true);
}

void DisplayItem::setY(double v)
{
    if (_y == v)
        return;
    _y = v;
    markChanged(true);
}

void DisplayItem::moveTo(double x, double y)
{
    setX(x);
    setY(y);
}

void DisplayItem::setScaleX(double v)
{
    if (_scaleX == v)
        return;
    _scaleX = v;
    markChanged(true);
}

void DisplayItem::setScaleY(double v)
{
    if (_scaleY == v)
        return;
    _scaleY = v;
    markChanged(true);
}

void DisplayItem::setRotation(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    degrees = normaliseDegrees(degrees);
    if (_rotation == degrees)
        return;
    _rotation = degrees;
    markChanged(true);
}

void DisplayItem::setAlpha(double v)
{
    if (std::isnan(v))
        return;
    if (_alpha == v)
        return;
    _alpha = v;
    markChanged(true);
}

void DisplayItem::setVisible(bool v)
{
    if (_visible == v)
        return;
    _visible = v;
    markChanged(true);
}

double DisplayItem::width() const
{
    return boundsAfter(matrix()).width;
}

double DisplayItem::height() const
{
    return boundsAfter(matrix()).height;
}

// With a rotation the parent-space size of the local box is
//   width  = |cos| |sx| w + |sin| |sy| h,  height = |sin| |sx| w + |cos| |sy| h;
// the setters solve that for the scale along their own axis, or for the other
// axis when the item stands on its side.
void DisplayItem::setWidth(double w)
{
    Rect local = boundsAfter(Matrix{});
    if (local.isEmpty() || !std::isfinite(w))
        return;
    w = std::max(0.0, w);
    double c, s;
    cosSin(_rotation, c, s);
    c = std::abs(c), s = std::abs(s);
    if (c * local.width > 1e-9) {
        double sx = std::max(0.0, (w - s * std::abs(_scaleY) * local.height) / (c * local.width));
        setScaleX(_scaleX < 0 ? -sx : sx);
    } else {
        double sy = w / (s * local.height);
        setScaleY(_scaleY < 0 ? -sy : sy);
    }
}

void DisplayItem::setHeight(double h)
{
    Rect local = boundsAfter(Matrix{});
    if (local.isEmpty() || !std::isfinite(h))
        return;
    h = std::max(0.0, h);
    double c, s;
    cosSin(_rotation, c, s);
    c = std::abs(c), s = std::abs(s);
    if (c * local.height > 1e-9) {
        double sy = std::max(0.0, (h - s * std::abs(_scaleX) * local.width) / (c * local.height));
        setScaleY(_scaleY < 0 ? -sy : sy);
    } else {
        double sx = h / (s * local.width);
        setScaleX(_scaleX < 0 ? -sx : sx);
    }
}

Matrix DisplayItem::matrix() const
{
    double c, s;
    cosSin(_rotation, c, s);
    return {c * _scaleX, s * _scaleX, -s * _scaleY, c * _scaleY, _x, _y};
}

void DisplayItem::setMatrix(const Matrix& m)
{
    double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    double rot = 0;
    if (sx > 0)
        rot = std::atan2(m.b, m.a) * 180.0 / M_PI;
    else if (sy > 0)
        rot = std::atan2(-m.c, m.d) * 180.0 / M_PI;
    if (m.a * m.d - m.b * m.c < 0)
        sy = -sy;
    // Prefer whole degrees when the matrix came from them.
    double rounded = std::round(rot * 1e9) / 1e9;
    bool changed = _x != m.tx || _y != m.ty || _scaleX != sx || _scaleY != sy ||
                   _rotation != normaliseDegrees(rounded);
    if (!changed)
        return;
    _x = m.tx;
    _y = m.ty;
    _scaleX = sx;
    _scaleY = sy;
    _rotation = normaliseDegrees(rounded);
    markChanged(true);
}

Matrix DisplayItem::concatenatedMatrix() const
{
    Matrix m = matrix();
    for (const DisplayItem* p = _parent; p; p = p->_parent)
        m = p->matrix() * m;
    return m;
}

void DisplayItem::setColorTransform(const ColorTransform& t)
{
    if (_colorTransform == t)
        return;
    _colorTransform = t;
    markChanged(true);
}

void DisplayItem::setBlendMode(BlendMode mode)
{
    if (_blendMode == mode)
        return;
    _blendMode = mode;
    markChanged(true);
}

void DisplayItem::setFilters(std::vector<std::shared_ptr<const Filter>> filters)
{
    if (_filters == filters)
        return;
    _filters = std::move(filters);
    invalidate();
}

void DisplayItem::setMask(std::shared_ptr<DisplayItem> mask)
{
    if (_mask == mask || mask.get() == this)
        return;
    if (_mask)
        _mask->_maskOf = nullptr;
    if (mask) {
        // One item masks one item: take it from the item it masked before.
        if (mask->_maskOf)
            mask->_maskOf->setMask(nullptr);
        mask->_maskOf = this;
        mask->invalidate();
    }
    _mask = std::move(mask);
    markChanged(true);
}

void DisplayItem::setCacheAsBitmap(bool v)
{
    if (cacheAsBitmap() == v)
        return;
    _bitmapCache = v ? std::make_unique<BitmapCache>() : nullptr;
    markChanged(true);
}

void DisplayItem::setScale9Grid(std::optional<Rect> grid)
{
    if (_scale9Grid == grid)
        return;
    _scale9Grid = grid;
    invalidate();
}

DisplayItem* DisplayItem::root() const
{
    const DisplayItem* r = this;
    while (r->_parent)
        r = r->_parent;
    return const_cast<DisplayItem*>(r);
}

Rect DisplayItem::boundsWithin(const Matrix& m) const
{
    Rect r;
    Rect own = contentBounds();
    if (!own.isEmpty())
        r = m.map(own);
    if (auto* c = asContainer()) {
        // Scaled and moved only: the children's kept bounds map exactly.
        if (m.b == 0 && m.c == 0 && !c->children().empty()) {
            const ChildrenSummary& s = childrenSummary();
            if (s.keepable) {
                if (!s.bounds.isEmpty())
                    r = r.united(m.map(s.bounds));
                return r;
            }
        }
        for (const auto& child : c->children()) {
            if (child->isMask())
                continue; // a mask shapes another item; it adds no area of its own
            r = r.united(child->boundsAfter(m * child->matrix()));
        }
    }
    return r;
}

Rect DisplayItem::boundsAfter(const Matrix& m) const
{
    Rect r = boundsWithin(m);
    if (_mask && !r.isEmpty()) {
        // The mask sits at its own place on the tree; bring it into this item's space first.
        Matrix toLocal = Matrix{};
        if (auto inv = concatenatedMatrix().inverted())
            toLocal = *inv;
        Rect maskRect = _mask->boundsAfter(m * toLocal * _mask->concatenatedMatrix());
        r = r.intersected(maskRect);
    }
    return r;
}

Rect DisplayItem::bounds(const DisplayItem* targetSpace) const
{
    if (!targetSpace || targetSpace == this)
        return boundsAfter(Matrix{});
    Matrix toTarget = concatenatedMatrix();
    if (auto inv = targetSpace->concatenatedMatrix().inverted())
        toTarget = *inv * toTarget;
    return boundsAfter(toTarget);
}

Point DisplayItem::localToGlobal(Point p) const
{
    return concatenatedMatrix().apply(p);
}

Point DisplayItem::globalToLocal(Point p) const
{
    auto inv = concatenatedMatrix().inverted();
    return inv ? inv->apply(p) : Point{};
}

Point DisplayItem::localTo(const DisplayItem* other, Point p) const
{
    Point g = localToGlobal(p);
    return other ? other->globalToLocal(g) : g;
}

bool DisplayItem::maskAllows(Point local) const
{
    if (!_mask)
        return true;
    Point global = localToGlobal(local);
    return _mask->hitShape(_mask->globalToLocal(global));
}

bool DisplayItem::hitShape(Point local) const
{
    if (!maskAllows(local))
        return false;
    if (hitContent(local))
        return true;
    if (auto* c = asContainer()) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const auto& child = *it;
            if (!child->visible() || child->isMask())
                continue;
            auto inv = child->matrix().inverted();
            if (inv && child->hitShape(inv->apply(local)))
                return true;
        }
    }
    return false;
}

bool DisplayItem::hitTestPoint(Point global, bool exactShape) const
{
    if (!exactShape)
        return bounds(root()).contains(global);
    return hitShape(globalToLocal(global));
}

DisplayItem::Pick DisplayItem::selfPick()
{
    if (!isInteractive())
        return {PickKind::Content, nullptr};
    if (_mouseEnabled)
        return {PickKind::Hit, this};
    return {PickKind::Pass, nullptr};
}

DisplayItem::Pick DisplayItem::pick(Point local)
{
    if (!_visible || isMask())
        return {};
    if (!hitContent(local) || !maskAllows(local))
        return {};
    return selfPick();
}

DisplayItem* DisplayItem::itemAt(Point local)
{
    Pick p = pick(local);
    return p.kind == PickKind::Hit ? p.item : nullptr;
}

void DisplayItem::invalidate()
{
    markChanged(false);
}

void DisplayItem::forgetChildrenSummary(bool own)
{
    // A container whose summary is unknown has no ancestor that knows its
    // own; a leaf keeps none, so the walk starts above it. An item that only
    // moved keeps its own: its children stand where they stood in it.
    if (own)
        _summaryKnown = false;
    DisplayItem* p = _parent;
    // A long list keeps its other rows' bounds; those above it still forget theirs.
    if (p && p->_summaryKnown && !p->_summary.children.empty() &&
        (!p->_summary.staleRow || p->_summary.staleRow == this)) {
        p->_summary.staleRow = this;
        p = p->_parent;
    }
    for (; p && p->_summaryKnown; p = p->_parent)
        p->_summaryKnown = false;
}

namespace {
// Children from which a container keeps each one's bounds.
constexpr size_t LONG_LIST = 32;

bool isBelow(const DisplayItem& item, const DisplayItem& ancestor)
{
    for (const DisplayItem* p = item.parent(); p; p = p->parent())
        if (p == &ancestor)
            return true;
    return false;
}
} // namespace

const DisplayItem::ChildrenSummary& DisplayItem::childrenSummary() const
{
    // Once known it holds until a change at or below; only its bounds are
    // not used while it is not keepable.
    if (_summaryKnown && (!_summary.staleRow || refreshStaleRow()))
        return _summary;
    ChildrenSummary s;
    const Container* c = asContainer();
    const bool longList = c && c->children().size() >= LONG_LIST;
    if (longList)
        s.children.reserve(c->children().size());
    if (c)
        for (const auto& child : c->children()) {
            if (child->isMask()) {
                if (longList)
                    s.children.push_back({});
                continue; // a mask shapes another item; it adds no area of its own
            }
            // A mask below this item moves only with a change below it, which
            // forgets this summary; one elsewhere may move on its own.
            if (child->_mask && !isBelow(*child->_mask, *this))
                s.keepable = false;
            if (child->asContainer()) {
                const ChildrenSummary& below = child->childrenSummary();
                s.keepable = s.keepable && below.keepable;
                s.filters = s.filters || below.filters;
                s.reachingFilters = s.reachingFilters || below.reachingFilters;
                s.hitsBeyond = s.hitsBeyond || below.hitsBeyond;
            }
            s.hitsBeyond = s.hitsBeyond || !child->hitsOnlyWithinBounds();
            s.filters = s.filters || !child->filters().empty();
            for (const auto& f : child->filters())
                s.reachingFilters = s.reachingFilters || (f && !f->pixelByPixel());
            const Rect b = child->boundsAfter(child->matrix());
            s.bounds = s.bounds.united(b);
            if (longList)
                s.children.push_back(b);
        }
    _summary = std::move(s);
    _summaryKnown = true;
    ++_summaryGeneration;
    return _summary;
}

bool DisplayItem::refreshStaleRow() const
{
    const DisplayItem* row = std::exchange(_summary.staleRow, nullptr);
    const auto& children = asContainer()->children();
    size_t i = 0;
    while (i < children.size() && children[i].get() != row)
        ++i;
    ChildrenSummary& s = _summary;
    // Only a plain row in a plain list: anything else may change what the summary says of the whole.
    if (i == children.size() || s.children.size() != children.size() || !s.keepable || s.filters ||
        s.hitsBeyond || row->isMask() || row->_mask || !row->_filters.empty() || !row->hitsOnlyWithinBounds())
        return _summaryKnown = false;
    if (row->asContainer()) {
        const ChildrenSummary& below = row->childrenSummary();
        if (!below.keepable || below.filters || below.hitsBeyond)
            return _summaryKnown = false;
    }
    const Rect was = s.children[i];
    const Rect now = row->boundsAfter(row->matrix());
    s.children[i] = now;
    if (was.isEmpty() || now.united(was) == now) {
        s.bounds = s.bounds.united(now); // grown, as a stroke being drawn
    } else {
        s.bounds = {};
        for (const Rect& b : s.children)
            s.bounds = s.bounds.united(b);
    }
    ++_summaryGeneration;
    return true;
}

const std::vector<Rect>* DisplayItem::keptChildBounds(bool forHits) const
{
    const auto* c = asContainer();
    if (!c || c->children().size() < LONG_LIST)
        return nullptr;
    const ChildrenSummary& s = childrenSummary();
    if (!s.keepable || s.filters || (forHits && s.hitsBeyond) || s.children.size() != c->children().size())
        return nullptr;
    return &s.children;
}

bool DisplayItem::filtersBelow() const
{
    return childrenSummary().filters;
}

bool DisplayItem::reachingFiltersBelow() const
{
    return childrenSummary().reachingFilters;
}

void DisplayItem::markChanged(bool placementOnly)
{
    forgetChildrenSummary(!placementOnly);
    staleCachedPictures(!placementOnly);
    if (_stage) {
        _stage->noteChange(*this);
        return;
    }
    if (_invalidating)
        return;
    _invalidating = true;
    for (DisplayItem* p = this; p; p = p->_parent)
        if (p->_maskOf) {
            p->_maskOf->invalidate();
            break;
        }
    _invalidating = false;
}

void DisplayItem::childAreaChanged(DisplayItem& child, bool removed)
{
    if (!_stage) {
        markChanged(false); // off the stage: what it masks, if anything
        return;
    }
    forgetChildrenSummary();
    staleCachedPictures(true);
    if (removed)
        _stage->noteRemoval(child, *this);
    else
        _stage->noteChange(child);
}

// Every cached picture that shows this item: its cached ancestors', and those
// above an item it masks (the mask shapes that item inside their pictures).
void DisplayItem::staleCachedPictures(bool includeSelf)
{
    if (_staling)
        return;
    _staling = true;
    for (DisplayItem* p = this; p; p = p->_parent) {
        if (p->_bitmapCache && (p != this || includeSelf))
            p->_bitmapCache->stale = true;
        if (p->_maskOf)
            p->_maskOf->staleCachedPictures(false);
    }
    _staling = false;
}

bool DisplayItem::anyContentStale() const
{
    if (contentStale())
        return true;
    if (auto* c = asContainer())
        for (const auto& child : c->children())
            if (child->anyContentStale())
                return true;
    if (_mask && !_mask->stage() && _mask->anyContentStale())
        return true;
    return false;
}

EventDispatcher* DisplayItem::eventParent() const
{
    return _parent;
}

void DisplayItem::setStageTree(Stage* stage)
{
    Stage* old = _stage;
    _stage = stage;
    if (old != stage)
        onStageChanged(old, stage);
}

std::optional<double> DisplayItem::tweenProperty(std::string_view name) const
{
    if (name == "x")
        return _x;
    if (name == "y")
        return _y;
    if (name == "scaleX")
        return _scaleX;
    if (name == "scaleY")
        return _scaleY;
    if (name == "rotation")
        return _rotation;
    if (name == "alpha")
        return _alpha;
    if (name == "width")
        return width();
    if (name == "height")
        return height();
    return std::nullopt;
}

bool DisplayItem::setTweenProperty(std::string_view name, double value)
{
    if (name == "x")
        setX(value);
    else if (name == "y")
        setY(value);
    else if (name == "scaleX")
        setScaleX(value);
    else if (name == "scaleY")
        setScaleY(value);
    else if (name == "rotation")
        setRotation(value);
    else if (name == "alpha")
        setAlpha(value);
    else if (name == "width")
        setWidth(value);
    else if (name == "height")
        setHeight(value);
    else
        return false;
    return true;
}

} // namespace qv::platform
