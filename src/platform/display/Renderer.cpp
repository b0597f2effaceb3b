#include "platform/display/Renderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "platform/display/BitmapCache.h"
#include "platform/display/Container.h"
#include "platform/display/Filter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/PixelOps.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace qv::platform {

namespace {

// Larger cached items are drawn live: their picture would cost too much memory.
constexpr int MAX_CACHE_SIDE = 4096;
constexpr int64_t MAX_CACHE_PIXELS = 8 * 1024 * 1024;

// A colour transform that only scales alpha: leaves can apply it themselves.
bool alphaOnly(const ColorTransform& t)
{
    return t.redMultiplier == 1 && t.greenMultiplier == 1 && t.blueMultiplier == 1 && t.redOffset == 0 &&
           t.greenOffset == 0 && t.blueOffset == 0 && t.alphaOffset == 0;
}

bool invisible(const ColorTransform& t)
{
    return t.alphaMultiplier <= 0 && t.alphaOffset <= 0;
}

ColorTransform ownTransform(const DisplayItem& item)
{
    ColorTransform t = item.colorTransform();
    t.alphaMultiplier *= item.alpha();
    return t;
}

// A matrix cairo can take: one it cannot invert puts the whole context in
// an error state, and nothing drawn on it afterwards shows.
bool drawable(const Matrix& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && m.a * m.d - m.b * m.c != 0;
}

void setCairoMatrix(cairo_t* cr, const Matrix& m)
{
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

cairo_operator_t operatorFor(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Add:
        return CAIRO_OPERATOR_ADD;
    case BlendMode::Invert:
        return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::Normal:
    case BlendMode::Layer:
        break;
    }
    return CAIRO_OPERATOR_OVER;
}

void transformPixels(PixelBuffer& buffer, const ColorTransform& t)
{
    uint8_t* base = buffer.data();
    auto ch = [](double v, double mul, double off) {
        return static_cast<uint32_t>(std::clamp(v * mul + off, 0.0, 255.0) + 0.5);
    };
    for (int y = 0; y < buffer.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * buffer.stride());
        for (int x = 0; x < buffer.width(); ++x) {
            uint32_t p = pixelops::unpremultiply(row[x]);
            uint32_t a = ch(p >> 24, t.alphaMultiplier, t.alphaOffset);
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            uint32_t r = ch((p >> 16) & 0xff, t.redMultiplier, t.redOffset);
            uint32_t g = ch((p >> 8) & 0xff, t.greenMultiplier, t.greenOffset);
            uint32_t b = ch(p & 0xff, t.blueMultiplier, t.blueOffset);
            row[x] = pixelops::premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    buffer.markChanged();
}

// One value per axis: where local [s0, s1] lands in scaled space [d0, d1].
struct Segment {
    double s0, s1, d0, d1;
};

// The three column (or row) mappings of a 9-slice along one axis; the
// corners keep their size, a too small total squeezes them evenly.
std::vector<Segment> sliceAxis(double b0, double b1, double g0, double g1, double scale)
{
    g0 = std::clamp(g0, b0, b1);
    g1 = std::clamp(g1, g0, b1);
    double d0 = b0 * scale, d3 = b1 * scale;
    double first = g0 - b0, last = b1 - g1;
    double room = d3 - d0;
    if (first + last > room && first + last > 0) {
        double k = room / (first + last);
        first *= k;
        last *= k;
    }
    double d1 = d0 + first, d2 = d3 - last;
    std::vector<Segment> out;
    if (g0 > b0)
        out.push_back({b0, g0, d0, d1});
    if (g1 > g0 && d2 > d1)
        out.push_back({g0, g1, d1, d2});
    if (b1 > g1)
        out.push_back({g1, b1, d2, d3});
    return out;
}

// Whether the item has a filter that changes its pixels: one that changes
// nothing (a screen part's colour filter while the screen is enabled) costs
// no offscreen pass.
bool changingFilters(const DisplayItem& item)
{
    for (const auto& f : item.filters())
        if (f && !f->changesNothing())
            return true;
    return false;
}

void applyFilters(const DisplayItem& item, PixelBuffer& pixels, double deviceScale)
{
    for (const auto& f : item.filters())
        if (f && !f->changesNothing())
            f->apply(pixels, deviceScale);
}

// How far filters inside an item may spread past its bounds, in pixels. A
// screen's colour filters reach nowhere: its tree is not walked for them at
// each item drawn.
int filterReach(const DisplayItem& item, double deviceScale)
{
    int inside = 0;
    if (auto* c = item.asContainer(); c && item.reachingFiltersBelow())
        for (const auto& child : c->children())
            if (child->visible() && !child->isMask())
                inside = std::max(inside, filterReach(*child, deviceScale));
    for (const auto& f : item.filters())
        if (f)
            inside += f->padding(deviceScale);
    return inside;
}

bool finite(const Rect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

Rect padded(const Rect& r, double pad)
{
    return {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

using DrawnAt = std::unordered_map<const DisplayItem*, Rect>;
using Spares = std::vector<Renderer::SpareBuffer>;

// Spare buffers kept at most: a frame uses a few (a masked pane, its mask).
constexpr size_t SPARE_BUFFERS = 8;

// Plain rectangular masks kept drawn: a masked pane's edges take four. Large
// ones are drawn each time, so that the kept ones hold little memory.
constexpr size_t KEPT_MASKS = 8;
constexpr int64_t MAX_KEPT_MASK_PIXELS = 16384;

// A cleared transparent buffer: a spare of the size when there is one (a
// masked pane asks for the same size frame after frame), else a new one.
std::shared_ptr<PixelBuffer> takeBuffer(Spares* spares, int w, int h)
{
    if (spares)
        for (auto it = spares->begin(); it != spares->end(); ++it)
            if (it->pixels->width() == w && it->pixels->height() == h) {
                auto buffer = std::move(it->pixels);
                spares->erase(it);
                buffer->fill(0);
                return buffer;
            }
    return PixelBuffer::create(w, h, true, 0);
}

void giveBack(Spares* spares, std::shared_ptr<PixelBuffer> buffer)
{
    if (!spares || !buffer || buffer.use_count() > 1)
        return; // held elsewhere (a cached picture)
    spares->push_back({std::move(buffer), true});
    if (spares->size() > SPARE_BUFFERS)
        spares->erase(spares->begin());
}

// An opaque upright rectangle drawn straight onto the surface: the whole
// pixels it covers come out in its colour whatever was drawn there before.
struct Occluder {
    Rect pixels; // on the surface drawn on
    std::vector<const DisplayItem*> path; // the tree's root down to the item
};
using Occluders = std::vector<Occluder>;

constexpr double DAMAGE_MARGIN = 4;

// A part of the target smaller than this (in pixels) is drawn with no
// search for what covers it: the search would cost more than it saves.
constexpr double MIN_CULLED_AREA = 64 * 64;

// An item smaller than this (in pixels) is drawn whole rather than cut
// round what covers it.
constexpr double MIN_CUT_AREA = 256;

// An item is drawn in at most this many pieces round what covers it.
constexpr size_t MAX_CUT_PIECES = 8;

// Beyond this many pieces an area is drawn whole: each piece costs the
// compositing a box of its own.
constexpr size_t MAX_OPEN_PIECES = 16;

// The whole pixels wholly inside r.
std::optional<Rect> innerPixels(const Rect& r)
{
    const double x0 = std::ceil(r.x), y0 = std::ceil(r.y);
    const double x1 = std::floor(r.right()), y1 = std::floor(r.bottom());
    if (!(x0 < x1 && y0 < y1))
        return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The whole pixels r touches.
Rect outerPixels(const Rect& r)
{
    const double x0 = std::floor(r.x), y0 = std::floor(r.y);
    return {x0, y0, std::ceil(r.right()) - x0, std::ceil(r.bottom()) - y0};
}

// r less hole, as at most four rectangles added to out.
void subtract(const Rect& r, const Rect& hole, std::vector<Rect>& out)
{
    const Rect h = r.intersected(hole);
    if (h.isEmpty()) {
        out.push_back(r);
        return;
    }
    if (h.y > r.y)
        out.push_back({r.x, r.y, r.width, h.y - r.y});
    if (h.bottom() < r.bottom())
        out.push_back({r.x, h.bottom(), r.width, r.bottom() - h.bottom()});
    if (h.x > r.x)
        out.push_back({r.x, h.y, h.x - r.x, h.height});
    if (h.right() < r.right())
        out.push_back({h.right(), h.y, r.right() - h.right(), h.height});
}

// What of area the occluders [from, end) leave open, in pieces that do not
// overlap; false when it takes more than MAX_OPEN_PIECES. Only occluders
// that meet near and are no smaller than smallest are taken off.
bool openPart(const Rect& area, const Occluders& occluders, size_t from, const Rect& near, std::vector<Rect>& open,
              std::vector<Rect>& next, double smallest = 0)
{
    open.assign(1, area);
    for (size_t i = from; i < occluders.size() && !open.empty(); ++i) {
        const Rect& hole = occluders[i].pixels;
        if (hole.width * hole.height < smallest || hole.intersected(near).isEmpty())
            continue;
        next.clear();
        for (const Rect& r : open)
            subtract(r, hole, next);
        open.swap(next);
        if (open.size() > MAX_OPEN_PIECES)
            return false;
    }
    return true;
}

double areaOf(const std::vector<Rect>& rects)
{
    double total = 0;
    for (const Rect& r : rects)
        total += r.width * r.height;
    return total;
}

// Where an item's mask covers the device, when the mask is one opaque
// upright rectangle; m maps the item to the device.
std::optional<Rect> rectMaskOn(const DisplayItem& item, const Matrix& m)
{
    const auto* shape = dynamic_cast<const Shape*>(item.mask().get());
    if (!shape || (shape->scale9Grid() && !shape->scale9Grid()->isEmpty()))
        return std::nullopt;
    const auto rect = shape->drawing().plainRect();
    const auto inv = item.concatenatedMatrix().inverted();
    if (!rect || !inv)
        return std::nullopt;
    const Matrix maskToDevice = m * *inv * shape->concatenatedMatrix();
    if (!drawable(maskToDevice) || maskToDevice.b != 0 || maskToDevice.c != 0)
        return std::nullopt;
    const Rect r = maskToDevice.map(*rect);
    if (!finite(r) || r.isEmpty())
        return std::nullopt;
    return r;
}

// Where a change of the item shows, from its reach (its bounds with what its
// filters spread and a pixel for antialiased edges): room for what is drawn a
// little past the bounds (miter joins, glyph overhangs), but nothing of an
// item masked by a rectangle lands outside the mask's pixels.
Rect damageOf(const DisplayItem& item, const Matrix& m, const Rect& reach)
{
    const Rect at = padded(reach, DAMAGE_MARGIN);
    if (!item.mask())
        return at;
    const auto r = rectMaskOn(item, m);
    return r ? at.intersected(outerPixels(*r)) : at;
}

class Painter {
public:
    // drawnAt, when given, learns where each item reached lies on the target.
    // origin: where the surface drawn on lies on the target.
    Painter(cairo_t* cr, double deviceScale, bool maskMode, DrawnAt* drawnAt = nullptr, Point origin = {0, 0},
            Spares* spares = nullptr, Renderer::RowOrders* rowOrders = nullptr,
            Renderer::KeptMasks* keptMasks = nullptr)
        : _cr(cr), _deviceScale(deviceScale), _maskMode(maskMode), _drawnAt(drawnAt), _origin(origin),
          _spares(spares), _rowOrders(rowOrders), _keptMasks(keptMasks)
    {
    }

    // parentToDevice maps the parent's space to pixels; parentCt is the parent's
    // concatenated colour transform.
    void drawItem(const DisplayItem& item, const Matrix& parentToDevice, const ColorTransform& parentCt)
    {
        if (!_occluders) {
            drawOne(item, parentToDevice, parentCt, 0);
            return;
        }
        // The occluders inside the item come next in the list; those after
        // them are drawn over all of it.
        const size_t start = _nextOccluder;
        size_t end = start;
        while (end < _occluders->size() && (*_occluders)[end].path.size() > _depth &&
               (*_occluders)[end].path[_depth] == &item)
            ++end;
        drawOne(item, parentToDevice, parentCt, end);
        _nextOccluder = end;
    }

    // From here on, what lies under the occluders (found by findOccluders on
    // this painter's surface, in drawing order) is not drawn there.
    void cullUnder(const Occluders* occluders)
    {
        _occluders = occluders && !occluders->empty() ? occluders : nullptr;
        _nextOccluder = 0;
        _depth = 0;
        // Where the occluders from each on lie in all: most items meet none.
        _occludedFrom.assign(_occluders ? _occluders->size() + 1 : 0, Rect{});
        for (size_t i = _occludedFrom.size(); i-- > 1;) {
            const Rect& below = _occludedFrom[i];
            const Rect& hole = (*_occluders)[i - 1].pixels;
            _occludedFrom[i - 1] = below.isEmpty() ? hole : below.united(hole);
        }
    }

    // The opaque upright rectangles that the item and those inside it draw
    // straight onto the surface, in drawing order, cut to the whole pixels of
    // cut. It follows drawItem's choices: an item drawn through a buffer, a
    // cached picture or 9-slice cells has none.
    void findOccluders(const DisplayItem& item, const Matrix& parentToDevice, const ColorTransform& parentCt,
                       Rect cut, std::vector<const DisplayItem*>& path, Occluders& out)
    {
        if (_maskMode || !item.visible() || item.isMask())
            return;
        // Most items are leaves that cover nothing: a long list's rows cost
        // no more than this. A subclass of Shape may draw more than its drawing.
        const auto* container = item.asContainer();
        // The same type_info object: names are not compared letter by letter.
        const bool shape = &typeid(item) == &typeid(Shape);
        const auto rect = shape ? static_cast<const Shape&>(item).drawing().opaqueRect() : std::nullopt;
        if (!container && !rect)
            return;
        const Matrix m = parentToDevice * item.matrix();
        ColorTransform ct = ownTransform(item).concat(parentCt);
        if (invisible(ct) || !drawable(m) || item.bitmapCache())
            return;
        if (item.mask()) {
            // Only the whole pixels inside a rectangular mask are drawn straight.
            if (changingFilters(item) || item.blendMode() != BlendMode::Normal || !alphaOnly(ct) ||
                ct.alphaMultiplier < 1)
                return;
            const auto r = maskRect(item, m);
            const auto inner = r ? innerPixels(*r) : std::nullopt;
            if (!inner)
                return;
            cut = cut.intersected(*inner);
            ct = ColorTransform{};
        } else if (needsOffscreen(item, ct)) {
            return;
        }
        const auto& grid = item.scale9Grid();
        if (cut.isEmpty() || (grid && !grid->isEmpty() && (std::abs(item.scaleX()) != 1 || std::abs(item.scaleY()) != 1)))
            return;
        path.push_back(&item);
        if (rect && m.b == 0 && m.c == 0 && alphaOnly(ct) && ct.alphaMultiplier >= 1)
            if (const auto pixels = innerPixels(m.map(*rect)))
                if (const Rect on = pixels->intersected(cut); !on.isEmpty())
                    out.push_back({on, path});
        if (container) {
            const auto& children = container->children();
            const std::vector<Rect>* kept = m.b == 0 && m.c == 0 ? item.keptChildBounds() : nullptr;
            // The rows of a long list that drawTree passes by hold none.
            size_t from = 0, to = children.size();
            if (kept && kept->size() == children.size())
                rowsInView(item, *kept, item.keptChildBoundsGeneration(), m, from, to);
            for (size_t i = from; i < children.size() && i < to; ++i)
                findOccluders(*children[i], m, ct, cut, path, out);
        }
        path.pop_back();
    }

    void drawOne(const DisplayItem& item, const Matrix& parentToDevice, const ColorTransform& parentCt,
                 size_t coveredFrom)
    {
        if (!item.visible() || (item.isMask() && !_maskMode))
            return;
        Matrix m = parentToDevice * item.matrix();
        ColorTransform ct = _maskMode ? ColorTransform{} : ownTransform(item).concat(parentCt);
        if (!_maskMode && invisible(ct))
            return;
        // Items of no area are drawn as before, whatever they hold.
        Rect area = item.boundsAfter(m);
        if (!area.isEmpty() && finite(area)) {
            // Filters spread past the bounds; a pixel more for antialiased edges.
            Rect reach = padded(area, filterReach(item, _deviceScale) + 2);
            // Only what is drawn is recorded: a long list's rows out of view
            // would cost a record each, every frame.
            if (outsideClip(reach))
                return;
            if (_drawnAt) {
                const Rect at = damageOf(item, m, reach);
                (*_drawnAt)[&item] = {at.x + _origin.x, at.y + _origin.y, at.width, at.height};
            }
            if (_occluders && coveredFrom < _occluders->size()) {
                switch (cover(item, reach, coveredFrom, _openRects)) {
                case Cover::Whole:
                    return;
                case Cover::Part:
                    drawPieces(item, m, ct, std::vector<Rect>(_openRects));
                    return;
                case Cover::None:
                    break;
                }
            }
        }
        drawPlaced(item, m, ct);
    }

    void drawPlaced(const DisplayItem& item, const Matrix& m, const ColorTransform& ct)
    {
        if (!_maskMode && item.bitmapCache() && drawCached(item, *item.bitmapCache(), m, ct))
            return;
        if (!_maskMode && drawMaskedByRect(item, m, ct))
            return;
        if (!_maskMode && needsOffscreen(item, ct)) {
            drawOffscreen(item, m, ct, true);
            return;
        }
        drawBody(item, m, ct);
    }

    // The item with m and ct standing for its own transform and colour (snapshots).
    void drawAsRoot(const DisplayItem& item, const Matrix& m, const ColorTransform& ct)
    {
        if (invisible(ct))
            return;
        if (!alphaOnly(ct) && !(item.drawsColorTransform() && !item.asContainer())) {
            drawOffscreen(item, m, ct, false);
            return;
        }
        drawBody(item, m, ct);
    }

    // The item's content and children, at m (local to device), 9-sliced when it asks.
    void drawBody(const DisplayItem& item, const Matrix& m, const ColorTransform& ct)
    {
        // An item squeezed flat covers nothing, nor do its children.
        if (!drawable(m))
            return;
        const auto& grid = item.scale9Grid();
        if (grid && !grid->isEmpty() && (std::abs(item.scaleX()) != 1 || std::abs(item.scaleY()) != 1)) {
            drawSliced(item, m, ct, *grid);
            return;
        }
        drawTree(item, m, ct);
    }

private:
    // An item wholly outside the area being drawn (the target, or the part of
    // it a frame redraws) costs its paths and text layouts for nothing: a
    // long list in a scroll pane shows a few of its rows. Items of no area
    // are drawn as before, whatever they hold.
    bool outsideClip(const Rect& reach)
    {
        const Rect& c = clipExtents();
        return reach.right() <= c.x || reach.x >= c.right() || reach.bottom() <= c.y || reach.y >= c.bottom();
    }

    const Rect& clipExtents()
    {
        // The clip changes only where this painter cuts it (9-slice cells),
        // so it is read once, not once per item of a long list.
        if (!_clipExtents) {
            double cx0, cy0, cx1, cy1;
            cairo_save(_cr);
            cairo_identity_matrix(_cr);
            cairo_clip_extents(_cr, &cx0, &cy0, &cx1, &cy1);
            cairo_restore(_cr);
            _clipExtents = Rect{cx0, cy0, cx1 - cx0, cy1 - cy0};
        }
        return *_clipExtents;
    }

    // The rows [from, to) of a long list standing one under the other that
    // may reach the area drawn; the others lie wholly above or below it.
    void rowsInView(const DisplayItem& item, const std::vector<Rect>& kept, uint64_t generation, const Matrix& m,
                    size_t& from, size_t& to)
    {
        if (!_rowOrders || m.d <= 0)
            return;
        const std::weak_ptr<const void> self = item.weak_from_this();
        if (self.expired())
            return; // not held by a shared pointer: its record could outlive it
        Renderer::RowOrder& order = (*_rowOrders)[&item];
        const bool sameList = !order.list.owner_before(self) && !self.owner_before(order.list);
        if (!sameList || order.generation != generation) {
            order.list = self;
            order.generation = generation;
            order.ordered = true;
            order.bottoms.clear();
            double lowest = -HUGE_VAL;
            for (size_t i = 0; i < kept.size() && order.ordered; ++i) {
                order.ordered = !kept[i].isEmpty() && (i == 0 || kept[i].y >= kept[i - 1].y);
                lowest = std::max(lowest, kept[i].bottom());
                order.bottoms.push_back(lowest);
            }
            if (!order.ordered)
                order.bottoms.clear();
        }
        if (!order.ordered)
            return;
        // A point wider than the test each row would meet.
        const Rect& c = clipExtents();
        const double top = (c.y - 2 - m.ty) / m.d - 1;
        const double bottom = (c.bottom() + 2 - m.ty) / m.d + 1;
        from = size_t(std::lower_bound(order.bottoms.begin(), order.bottoms.end(), top) - order.bottoms.begin());
        to = size_t(std::partition_point(kept.begin(), kept.end(), [&](const Rect& r) { return r.y <= bottom; }) -
                    kept.begin());
    }

    bool needsOffscreen(const DisplayItem& item, const ColorTransform& ct) const
    {
        if (changingFilters(item) || item.mask() || item.blendMode() != BlendMode::Normal)
            return true;
        if (alphaOnly(ct))
            return false;
        return !(item.drawsColorTransform() && !item.asContainer());
    }

    static std::optional<Rect> maskRect(const DisplayItem& item, const Matrix& m) { return rectMaskOn(item, m); }

    // A mask that is one opaque upright rectangle cuts like a clip: inside
    // its whole pixels the item is drawn straight onto the target, with no
    // buffer for it or for the mask. The pixels its edges cut in part still
    // go through the mask, so that they come out as before.
    bool drawMaskedByRect(const DisplayItem& item, const Matrix& m, const ColorTransform& ct)
    {
        if (!item.mask() || changingFilters(item) || item.blendMode() != BlendMode::Normal || !alphaOnly(ct) ||
            ct.alphaMultiplier < 1)
            return false;
        const auto r = maskRect(item, m);
        if (!r)
            return false;
        const double ix0 = std::ceil(r->x), iy0 = std::ceil(r->y);
        const double ix1 = std::floor(r->right()), iy1 = std::floor(r->bottom());
        const double ox0 = std::floor(r->x), oy0 = std::floor(r->y);
        const double ox1 = std::ceil(r->right()), oy1 = std::ceil(r->bottom());
        if (ix0 >= ix1 || iy0 >= iy1) {
            clipped({ox0, oy0, ox1 - ox0, oy1 - oy0}, [&] { drawOffscreen(item, m, ct, true); });
            return true;
        }
        clipped({ix0, iy0, ix1 - ix0, iy1 - iy0}, [&] { drawBody(item, m, ColorTransform{}); });
        const Rect edges[] = {{ox0, oy0, ox1 - ox0, iy0 - oy0},
                              {ox0, iy1, ox1 - ox0, oy1 - iy1},
                              {ox0, iy0, ix0 - ox0, iy1 - iy0},
                              {ix1, iy0, ox1 - ix1, iy1 - iy0}};
        for (const Rect& edge : edges)
            if (!edge.isEmpty())
                clipped(edge, [&] { drawOffscreen(item, m, ct, true); });
        return true;
    }

    enum class Cover { None, Part, Whole };

    // How much of the item's reach the occluders from coveredFrom on (all
    // drawn over it) cover. For Part, open holds the pieces of the clip they
    // leave that the reach meets, to draw the item through one by one: cairo
    // fills through a clip of several boxes otherwise than through one, and
    // strokes and text through any clip a level apart here and there. So
    // Part only for a shape of fills alone that it saves much on.
    Cover cover(const DisplayItem& item, const Rect& reach, size_t coveredFrom, std::vector<Rect>& open)
    {
        const Rect& c = clipExtents();
        const Rect seen = outerPixels(reach.intersected(c));
        if (seen.intersected(_occludedFrom[coveredFrom]).isEmpty())
            return Cover::None;
        const Occluders& occluders = *_occluders;
        size_t meeting = coveredFrom;
        while (meeting < occluders.size() && occluders[meeting].pixels.intersected(seen).isEmpty())
            ++meeting;
        if (meeting == occluders.size())
            return Cover::None;
        // Less covered, even counting overlaps twice, than the least that
        // counts (all of it, or half when it may be cut round): no need to
        // work out what is left.
        const double whole = seen.width * seen.height;
        const bool cuttable = &typeid(item) == &typeid(Shape) &&
                              static_cast<const Shape&>(item).drawing().fillsOnly() && _cells == 0 &&
                              whole >= MIN_CUT_AREA;
        const double least = cuttable ? whole / 2 : whole;
        double met = 0;
        for (size_t i = meeting; i < occluders.size() && met < least; ++i) {
            const Rect on = occluders[i].pixels.intersected(seen);
            met += on.width * on.height;
        }
        if (met < least || !openPart(seen, occluders, meeting, seen, open, _spareRects))
            return Cover::None;
        const double shown = areaOf(open);
        if (shown == 0)
            // A picture that changed keeps asking for frames until it is drawn.
            return item.anyContentStale() ? Cover::None : Cover::Whole;
        if (!cuttable || shown > whole / 2)
            return Cover::None;
        // The pieces of the clip, not of the reach: what an item draws a
        // little past its bounds comes out as before. Small occluders cut it
        // into more pieces than they save.
        if (!openPart(outerPixels(c), occluders, meeting, seen, open, _spareRects, whole / 16))
            return Cover::None;
        std::erase_if(open, [&](const Rect& piece) { return piece.intersected(reach).isEmpty(); });
        return open.size() <= MAX_CUT_PIECES ? Cover::Part : Cover::None;
    }

    // A shape cut round what covers it, drawn through each piece. A piece
    // wholly inside a shape's one opaque solid fill comes out in its colour
    // whatever lay there: a plain rectangle fill of the piece puts down the
    // same pixels without the shape's outline (the ring a masked pane leaves
    // open on the reader's rounded ground, frame after frame).
    void drawPieces(const DisplayItem& item, const Matrix& m, const ColorTransform& ct,
                    const std::vector<Rect>& pieces)
    {
        std::optional<Rect> solidPixels;
        std::optional<Drawing::SolidFill> solid;
        // A 9-sliced shape's fill lies elsewhere than its drawing says.
        const auto& grid = item.scale9Grid();
        const bool sliced = grid && !grid->isEmpty() && (std::abs(item.scaleX()) != 1 || std::abs(item.scaleY()) != 1);
        if (m.b == 0 && m.c == 0 && alphaOnly(ct) && ct.alphaMultiplier >= 1 && !needsOffscreen(item, ct) &&
            !item.bitmapCache() && !item.mask() && !sliced) {
            solid = static_cast<const Shape&>(item).drawing().solidFill();
            if (solid)
                solidPixels = innerPixels(m.map(solid->inside));
        }
        for (const Rect& piece : pieces) {
            if (solidPixels && piece.intersected(*solidPixels) == piece) {
                cairo_save(_cr);
                cairo_identity_matrix(_cr);
                RenderContext(_cr, m, ct, false, _deviceScale).setSourceColor(solid->rgb, 1);
                cairo_rectangle(_cr, piece.x, piece.y, piece.width, piece.height);
                cairo_fill(_cr);
                cairo_restore(_cr);
                continue;
            }
            clipped(piece, [&] { drawPlaced(item, m, ct); });
        }
    }

    // Draws with the clip cut to a rectangle of whole device pixels.
    template <typename Draw>
    void clipped(const Rect& pixels, Draw draw)
    {
        const auto outerClip = _clipExtents;
        _clipExtents.reset();
        cairo_save(_cr);
        cairo_identity_matrix(_cr);
        cairo_rectangle(_cr, pixels.x, pixels.y, pixels.width, pixels.height);
        cairo_clip(_cr);
        if (!outsideClip(pixels))
            draw();
        cairo_restore(_cr);
        _clipExtents = outerClip;
    }

    void drawTree(const DisplayItem& item, const Matrix& m, const ColorTransform& ct)
    {
        if (!drawable(m))
            return;
        cairo_save(_cr);
        setCairoMatrix(_cr, m);
        RenderContext ctx(_cr, m, ct, _maskMode, _deviceScale);
        item.drawContent(ctx);
        cairo_restore(_cr);
        if (auto* c = item.asContainer()) {
            // Each child is held while it is drawn, so a drawing hook that
            // changes the tree cannot free one under us; a long list is not
            // copied for that.
            const auto& children = c->children();
            const std::vector<Rect>* kept = m.b == 0 && m.c == 0 ? item.keptChildBounds() : nullptr;
            const uint64_t keptAt = item.keptChildBoundsGeneration();
            size_t from = 0, to = children.size();
            if (kept && kept->size() == children.size())
                rowsInView(item, *kept, keptAt, m, from, to);
            ++_depth;
            for (size_t i = from; i < children.size() && i < to; ++i) {
                if (kept && item.keptChildBoundsGeneration() != keptAt) {
                    kept = nullptr; // a drawing hook changed the tree
                    to = ~size_t(0);
                }
                // A row of a long list out of view costs no more than its kept bounds.
                if (kept && kept->size() == children.size()) {
                    const Rect& b = (*kept)[i];
                    if (!b.isEmpty() && outsideClip(padded(m.map(b), 2)))
                        continue;
                }
                const std::shared_ptr<DisplayItem> child = children[i];
                drawItem(*child, m, ct);
            }
            --_depth;
        }
    }

    void drawSliced(const DisplayItem& item, const Matrix& m, const ColorTransform& ct, const Rect& grid)
    {
        Rect b = item.bounds(&item);
        if (b.isEmpty())
            return;
        double sx = item.scaleX(), sy = item.scaleY();
        if (sx == 0 || sy == 0)
            return;
        // m = base * scale; the 9-slice replaces the scale with one mapping per cell.
        Matrix unscale{1 / sx, 0, 0, 1 / sy, 0, 0};
        Matrix base = m * unscale * Matrix{sx < 0 ? -1.0 : 1.0, 0, 0, sy < 0 ? -1.0 : 1.0, 0, 0};
        auto cols = sliceAxis(b.left(), b.right(), grid.left(), grid.right(), std::abs(sx));
        auto rows = sliceAxis(b.top(), b.bottom(), grid.top(), grid.bottom(), std::abs(sy));
        const Rect outer = clipExtents(); // a copy: each cell resets the kept extents
        for (const auto& col : cols) {
            for (const auto& row : rows) {
                // A cell wholly outside the area drawn puts down no pixel.
                const Rect cellOnDevice = base.map(Rect{col.d0, row.d0, col.d1 - col.d0, row.d1 - row.d0});
                if (finite(cellOnDevice) &&
                    (cellOnDevice.right() + 1 <= outer.x || cellOnDevice.x - 1 >= outer.right() ||
                     cellOnDevice.bottom() + 1 <= outer.y || cellOnDevice.y - 1 >= outer.bottom()))
                    continue;
                double kx = (col.d1 - col.d0) / (col.s1 - col.s0);
                double ky = (row.d1 - row.d0) / (row.s1 - row.s0);
                Matrix cell{kx, 0, 0, ky, col.d0 - col.s0 * kx, row.d0 - row.s0 * ky};
                cairo_save(_cr);
                const auto outerClip = _clipExtents;
                _clipExtents.reset();
                setCairoMatrix(_cr, base);
                // Hard-edged cells: neighbours share no half-covered pixels.
                cairo_antialias_t aa = cairo_get_antialias(_cr);
                cairo_set_antialias(_cr, CAIRO_ANTIALIAS_NONE);
                cairo_rectangle(_cr, col.d0, row.d0, col.d1 - col.d0, row.d1 - row.d0);
                cairo_clip(_cr);
                cairo_set_antialias(_cr, aa);
                ++_cells;
                drawTree(item, base * cell, ct);
                --_cells;
                cairo_restore(_cr);
                _clipExtents = outerClip;
            }
        }
    }

    // Draws the item alone into a buffer, filters it, then composites it with
    // its colour transform, mask and blend mode. withOwn: the item's own
    // filters, mask and blend apply (not for snapshots).
    void drawOffscreen(const DisplayItem& item, const Matrix& m, const ColorTransform& ct, bool withOwn)
    {
        int pad = 0;
        if (withOwn)
            for (const auto& f : item.filters())
                if (f)
                    pad += f->padding(_deviceScale);
        Rect area = item.boundsAfter(m);
        if (area.isEmpty())
            return;
        double cx0, cy0, cx1, cy1;
        cairo_save(_cr);
        cairo_identity_matrix(_cr);
        cairo_clip_extents(_cr, &cx0, &cy0, &cx1, &cy1);
        cairo_restore(_cr);
        Rect clip{cx0 - pad, cy0 - pad, cx1 - cx0 + 2 * pad, cy1 - cy0 + 2 * pad};
        Rect padded{area.x - pad, area.y - pad, area.width + 2 * pad, area.height + 2 * pad};
        Rect r = padded.intersected(clip);
        if (r.isEmpty())
            return;
        int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
        int x1 = int(std::ceil(r.right())), y1 = int(std::ceil(r.bottom()));
        auto buffer = takeBuffer(_spares, x1 - x0, y1 - y0);
        if (!buffer)
            return;
        Matrix shift{1, 0, 0, 1, double(-x0), double(-y0)};
        {
            cairo_t* sub = cairo_create(buffer->cairoSurface());
            // What is drawn in the buffer lands on the target at (x0, y0):
            // recorded there, a change inside redraws its own part.
            Painter inner(sub, _deviceScale, false, withOwn ? _drawnAt : nullptr,
                          {_origin.x + x0, _origin.y + y0}, _spares, _rowOrders, _keptMasks);
            inner.drawBody(item, shift * m, ColorTransform{});
            cairo_destroy(sub);
            buffer->markChanged();
        }
        if (withOwn)
            applyFilters(item, *buffer, _deviceScale);

        composite(item, m, ct, withOwn, buffer, x0, y0);
        giveBack(_spares, std::move(buffer));
    }

    // Brings the item's picture up to date and draws it; false when the item is
    // too large to cache (then it is drawn live and holds no picture).
    bool drawCached(const DisplayItem& item, BitmapCache& cache, const Matrix& m, const ColorTransform& ct)
    {
        Matrix key{m.a, m.b, m.c, m.d, 0, 0};
        double fx = std::floor(m.tx), fy = std::floor(m.ty);
        if (cache.stale || !cache.picture || cache.key != key || cache.deviceScale != _deviceScale ||
            item.anyContentStale()) {
            cache.picture.reset();
            // Drawn at the sub-pixel offset of this frame; later frames place it on whole pixels.
            Matrix at = m;
            at.tx -= fx;
            at.ty -= fy;
            int pad = filterReach(item, _deviceScale);
            Rect area = item.boundsWithin(at);
            if (area.isEmpty())
                return true;
            int x0 = int(std::floor(area.x)) - pad, y0 = int(std::floor(area.y)) - pad;
            int x1 = int(std::ceil(area.right())) + pad, y1 = int(std::ceil(area.bottom())) + pad;
            int64_t w = int64_t(x1) - x0, h = int64_t(y1) - y0;
            if (w > MAX_CACHE_SIDE || h > MAX_CACHE_SIDE || w * h > MAX_CACHE_PIXELS)
                return false;
            auto picture = PixelBuffer::create(int(w), int(h), true, 0);
            if (!picture)
                return false;
            cairo_t* sub = cairo_create(picture->cairoSurface());
            Painter inner(sub, _deviceScale, false, nullptr, {0, 0}, _spares, _rowOrders, _keptMasks);
            inner.drawBody(item, Matrix{1, 0, 0, 1, double(-x0), double(-y0)} * at, ColorTransform{});
            cairo_destroy(sub);
            picture->markChanged();
            applyFilters(item, *picture, _deviceScale);
            cache.picture = std::move(picture);
            cache.key = key;
            cache.deviceScale = _deviceScale;
            cache.originX = x0;
            cache.originY = y0;
            cache.stale = false;
        }
        composite(item, m, ct, true, cache.picture, int(fx) + cache.originX, int(fy) + cache.originY, true);
        return true;
    }

    // Puts a drawn buffer of the item at pixel (x0, y0) with its colour
    // transform and, withOwn, its mask and blend mode. A shared buffer is
    // copied before its pixels are transformed.
    void composite(const DisplayItem& item, const Matrix& m, const ColorTransform& ct, bool withOwn,
                   std::shared_ptr<PixelBuffer> buffer, int x0, int y0, bool shared = false)
    {
        double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
        std::shared_ptr<PixelBuffer> maskBuffer;
        if (withOwn && item.mask()) {
            maskBuffer = drawMask(item, m, Matrix{1, 0, 0, 1, double(-x0), double(-y0)}, buffer->width(),
                                  buffer->height());
            if (!maskBuffer)
                return; // a mask of no area hides everything
        }
        if (!alphaOnly(ct) || (maskBuffer && alpha < 1)) {
            if (shared)
                buffer = buffer->clone();
            if (!buffer)
                return;
            transformPixels(*buffer, ct);
            alpha = 1;
        }

        cairo_save(_cr);
        cairo_identity_matrix(_cr);
        cairo_set_operator(_cr, withOwn ? operatorFor(item.blendMode()) : CAIRO_OPERATOR_OVER);
        if (withOwn && item.blendMode() == BlendMode::Invert && !maskBuffer) {
            // White by difference is the opposite colour; the item gives only the shape.
            cairo_set_source_rgba(_cr, 1, 1, 1, alpha);
            cairo_mask_surface(_cr, buffer->cairoSurface(), x0, y0);
            cairo_restore(_cr);
            return;
        }
        cairo_set_source_surface(_cr, buffer->cairoSurface(), x0, y0);
        if (maskBuffer)
            cairo_mask_surface(_cr, maskBuffer->cairoSurface(), x0, y0);
        else if (alpha < 1)
            cairo_paint_with_alpha(_cr, alpha);
        else
            cairo_paint(_cr);
        cairo_restore(_cr);
        giveBack(_spares, std::move(maskBuffer));
    }

    // The mask's covered area in the offscreen buffer's pixels.
    std::shared_ptr<PixelBuffer> drawMask(const DisplayItem& item, const Matrix& m, const Matrix& shift, int w, int h)
    {
        const DisplayItem& mask = *item.mask();
        auto inv = item.concatenatedMatrix().inverted();
        if (!inv)
            return nullptr;
        // The mask stands at its own place on the tree, seen from the masked item.
        Matrix maskToDevice = shift * m * *inv * mask.concatenatedMatrix();
        const auto plain = plainMaskRect(mask);
        if (plain && _keptMasks)
            for (const auto& kept : *_keptMasks)
                if (kept.width == w && kept.height == h && kept.rect == *plain && kept.toBuffer == maskToDevice)
                    return kept.pixels;
        auto buffer = takeBuffer(_spares, w, h);
        if (!buffer)
            return nullptr;
        cairo_t* sub = cairo_create(buffer->cairoSurface());
        Painter inner(sub, _deviceScale, true, nullptr, {0, 0}, _spares, _rowOrders);
        inner.drawBody(mask, maskToDevice, ColorTransform{});
        cairo_destroy(sub);
        buffer->markChanged();
        if (plain && _keptMasks && int64_t(w) * h <= MAX_KEPT_MASK_PIXELS) {
            if (_keptMasks->size() >= KEPT_MASKS)
                _keptMasks->erase(_keptMasks->begin());
            _keptMasks->push_back({*plain, maskToDevice, w, h, buffer});
        }
        return buffer;
    }

    // The rectangle of a mask that draws one plain rectangle and nothing else:
    // its pixels follow from that rectangle, its place and the buffer's size.
    static std::optional<Rect> plainMaskRect(const DisplayItem& mask)
    {
        if (&typeid(mask) != &typeid(Shape) || (mask.scale9Grid() && !mask.scale9Grid()->isEmpty()))
            return std::nullopt;
        return static_cast<const Shape&>(mask).drawing().plainRect();
    }

    cairo_t* _cr;
    double _deviceScale;
    bool _maskMode;
    DrawnAt* _drawnAt;
    Point _origin;
    Spares* _spares;
    Renderer::RowOrders* _rowOrders;
    Renderer::KeptMasks* _keptMasks;
    std::optional<Rect> _clipExtents;
    const Occluders* _occluders = nullptr;
    std::vector<Rect> _occludedFrom;
    std::vector<Rect> _openRects, _spareRects; // kept for their room
    size_t _nextOccluder = 0; // the first not yet passed
    size_t _depth = 0;        // of the items drawItem is given
    int _cells = 0;           // inside 9-slice cells, whose clips are not whole pixels
};

// A change anywhere inside such an item may change any of its pixels. A
// filter that works pixel by pixel changes only the pixels that changed.
bool redrawnWhole(const DisplayItem& item)
{
    const auto& filters = item.filters();
    const bool spreading = std::any_of(filters.begin(), filters.end(), [](const auto& f) {
        return f && !f->changesNothing() && !f->pixelByPixel();
    });
    const auto& grid = item.scale9Grid();
    return spreading || item.bitmapCache() ||
           (grid && !grid->isEmpty() && (std::abs(item.scaleX()) != 1 || std::abs(item.scaleY()) != 1));
}

// The area the rectangles cover together, counting overlaps once.
double unitedArea(const std::vector<Rect>& rects)
{
    std::vector<double> xs;
    for (const Rect& r : rects)
        xs.insert(xs.end(), {r.x, r.right()});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    double total = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        // The rows covered in this column strip, joined.
        std::vector<std::pair<double, double>> spans;
        for (const Rect& r : rects)
            if (r.x <= xs[i] && r.right() >= xs[i + 1])
                spans.push_back({r.y, r.bottom()});
        std::sort(spans.begin(), spans.end());
        double covered = 0, top = 0, bottom = 0;
        bool open = false;
        for (const auto& [y0, y1] : spans) {
            if (!open || y0 > bottom) {
                covered += open ? bottom - top : 0;
                top = y0, bottom = y1, open = true;
            } else {
                bottom = std::max(bottom, y1);
            }
        }
        covered += open ? bottom - top : 0;
        total += covered * (xs[i + 1] - xs[i]);
    }
    return total;
}

// What a pass over the tree costs beside its pixels, in pixels of drawing:
// a part is split in two only where each piece it adds saves this many, and
// changes in several parts are drawn as the whole only where their pixels
// and the passes they add come to more than the whole's.
constexpr double PASS_COST = 64 * 64;

double scaleOf(const Matrix& m)
{
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

} // namespace

void Renderer::render(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels)
{
    _drawnAt.clear();
    _region.clear();
    draw(stage, target, stageToPixels, _region);
    _drawnAtWhole = _drawnAt.size();
}

void Renderer::draw(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels, const std::vector<Rect>& region)
{
    // The orders of lists gone since (a few lists at most are long).
    std::erase_if(_rowOrders, [](const auto& entry) { return entry.second.list.expired(); });
    for (auto& spare : _spareBuffers)
        spare.takenThisFrame = false;
    if (region.empty())
        drawClipped(stage, target, stageToPixels, nullptr);
    for (const Rect& r : region)
        drawClipped(stage, target, stageToPixels, &r);
    // What this frame did not ask for is not kept: a transition's offscreen
    // pictures, window-sized at times, go when it ends.
    std::erase_if(_spareBuffers, [](const SpareBuffer& spare) { return !spare.takenThisFrame; });
    target.markChanged();

    stage.markRendered();
    _lastStage = &stage;
    _lastTarget = &target;
    _lastWidth = target.width();
    _lastHeight = target.height();
    _lastVersion = target.version();
    _lastMatrix = stageToPixels;
    _picturesDrawn = PixelBuffer::changesOfAll();
}

namespace {
// Whether the stage's ground, an upright rectangle, covers every pixel of the piece whole.
bool groundCovers(const Matrix& stageToPixels, const Stage& stage, const Rect& piece)
{
    if (stageToPixels.b != 0 || stageToPixels.c != 0)
        return false;
    const Rect ground = stageToPixels.map(Rect{0, 0, stage.stageWidth(), stage.stageHeight()});
    return ground.x <= piece.x && ground.y <= piece.y && ground.right() >= piece.right() &&
           ground.bottom() >= piece.bottom();
}
} // namespace

void Renderer::drawClipped(Stage& stage, PixelBuffer& target, const Matrix& wholeToPixels, const Rect* clip)
{
    // A part is drawn on a surface of its own size over the target's pixels,
    // not through a clip: cairo antialiases edges across a clip otherwise
    // than across the surface's border, and the part must match the whole.
    cairo_surface_t* surface = target.cairoSurface();
    Matrix stageToPixels = wholeToPixels;
    Point origin{0, 0};
    if (clip) {
        surface = cairo_surface_create_for_rectangle(surface, clip->x, clip->y, clip->width, clip->height);
        origin = {clip->x, clip->y};
        stageToPixels = Matrix{1, 0, 0, 1, -origin.x, -origin.y} * wholeToPixels;
    }
    cairo_t* cr = cairo_create(surface);
    Painter painter(cr, scaleOf(stageToPixels), false, &_drawnAt, origin, &_spareBuffers, &_rowOrders,
                    &_keptMasks);

    // Most pixels of a screen are drawn over by an opaque ground or panel:
    // what lies under them is left out there.
    const Rect all{0, 0, clip ? clip->width : double(target.width()), clip ? clip->height : double(target.height())};
    Occluders occluders;
    std::vector<Rect> open{all};
    if (_culling && all.width * all.height >= MIN_CULLED_AREA) {
        std::vector<const DisplayItem*> path;
        std::vector<Rect> spare;
        painter.findOccluders(stage, stageToPixels, ColorTransform{}, all, path, occluders);
        // A few pieces, and only when they leave much out: each costs a pass.
        if (!openPart(all, occluders, 0, all, open, spare) || open.size() > MAX_CUT_PIECES ||
            areaOf(open) > all.width * all.height / 2)
            open.assign(1, all);
    }

    // One piece at a time: cairo fills through a clip of several boxes
    // otherwise than through one.
    for (const Rect& piece : open) {
        cairo_save(cr);
        if (piece != all) {
            cairo_rectangle(cr, piece.x, piece.y, piece.width, piece.height);
            cairo_clip(cr);
        }
        // An opaque ground over all the piece leaves nothing of what is under it.
        uint32_t bg = stage.backgroundColor();
        if ((bg >> 24) != 0xFF || !groundCovers(stageToPixels, stage, piece)) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgba(cr, 0, 0, 0, target.transparent() ? 0 : 1);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }

        setCairoMatrix(cr, stageToPixels);
        cairo_rectangle(cr, 0, 0, stage.stageWidth(), stage.stageHeight());
        cairo_set_source_rgba(cr, ((bg >> 16) & 0xff) / 255.0, ((bg >> 8) & 0xff) / 255.0, (bg & 0xff) / 255.0,
                              (bg >> 24) / 255.0);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    painter.cullUnder(&occluders);
    painter.drawItem(stage, stageToPixels, ColorTransform{});
    cairo_destroy(cr);
    if (clip)
        cairo_surface_destroy(surface);
}

bool Renderer::renderIfNeeded(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels)
{
    bool same = _lastTarget == &target && _lastWidth == target.width() && _lastHeight == target.height() &&
                _lastVersion == target.version() && _lastMatrix == stageToPixels;
    if (same && !stage.needsRender())
        return false;
    // Items that left the tree stay in the record until the next whole render.
    const bool recordFresh = _drawnAt.size() <= 2 * _drawnAtWhole + 256;
    std::vector<Rect> region;
    // The content walk goes last: most frames that move much are drawn whole anyway.
    if (same && _lastStage == &stage && recordFresh && !stage.wholeChanged() &&
        changedArea(stage, target, stageToPixels, region) &&
        (PixelBuffer::changesOfAll() == _picturesDrawn || !stage.anyContentStale())) {
        if (region.empty()) {
            // Only what is not shown changed.
            stage.markRendered();
            return false;
        }
        draw(stage, target, stageToPixels, region);
        _region = std::move(region);
        return true;
    }
    render(stage, target, stageToPixels);
    return true;
}

namespace {
// Splits a part made of a large area and small ones reaching past it into
// that area and what of the small ones lies outside it.
void splitParts(std::vector<Rect>& parts, const std::vector<std::vector<Rect>>& members)
{
    // A large part and a small one reaching past its side (a moving pane and
    // the scroll bar's thumb beside it) make a box with much between them that
    // did not change: the small ones are drawn as what lies outside the large one.
    const size_t count = parts.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& made = members[i];
        if (made.size() < 2)
            continue;
        const auto largest = std::max_element(made.begin(), made.end(), [](const Rect& a, const Rect& b) {
            return a.width * a.height < b.width * b.height;
        });
        std::optional<Rect> rest;
        for (const Rect& r : made)
            if (r.intersected(*largest) != r) // its old and new place are often the same
                rest = rest ? rest->united(r) : r;
        if (!rest)
            continue;
        std::vector<Rect> pieces;
        subtract(*rest, *largest, pieces);
        std::erase_if(pieces, [](const Rect& r) { return r.isEmpty(); });
        const double saved = parts[i].width * parts[i].height - largest->width * largest->height - areaOf(pieces);
        if (saved < PASS_COST * double(pieces.size()))
            continue;
        parts[i] = *largest;
        parts.insert(parts.end(), pieces.begin(), pieces.end());
    }
}
} // namespace

bool Renderer::changedArea(Stage& stage, const PixelBuffer& target, const Matrix& stageToPixels,
                           std::vector<Rect>& out)
{
    const double deviceScale = scaleOf(stageToPixels);
    const Rect whole{0, 0, double(target.width()), double(target.height())};
    std::vector<Rect> areas;
    std::vector<const DisplayItem*> seen;
    for (const auto& weak : stage.changedItems()) {
        auto owner = weak.lock();
        auto* item = dynamic_cast<const DisplayItem*>(owner.get());
        if (!item)
            continue;
        // A mask shapes what it masks wherever that is: all of it. Inside an
        // item whose picture is filtered, cached or 9-sliced, a change shows
        // anywhere in that picture: the outermost such item is what changed.
        // Masks, blends and colours act pixel by pixel: only the part redraws.
        const DisplayItem* changed = item;
        bool shown = true;
        for (const DisplayItem* p = item; p; p = p->parent()) {
            if (p->isMask())
                return false;
            if (p != item && redrawnWhole(*p))
                changed = p;
            shown = shown && p->visible();
        }
        if (std::find(seen.begin(), seen.end(), changed) != seen.end())
            continue; // noted again, or through another item inside it
        seen.push_back(changed);
        if (auto was = _drawnAt.find(changed); was != _drawnAt.end())
            areas.push_back(was->second);
        if (changed->stage() != &stage || !shown)
            continue; // gone or hidden: where it was is enough
        const Matrix m = stageToPixels * changed->concatenatedMatrix();
        Rect now = changed->boundsAfter(m);
        if (!finite(now))
            return false;
        if (!now.isEmpty())
            areas.push_back(damageOf(*changed, m, padded(now, filterReach(*changed, deviceScale) + 2)));
    }
    for (const auto& removal : stage.removedItems()) {
        auto owner = removal.from.lock();
        auto* from = dynamic_cast<const DisplayItem*>(owner.get());
        if (!from)
            continue; // its container left too, and is noted for that
        const DisplayItem* changed = nullptr;
        for (const DisplayItem* p = from; p; p = p->parent()) {
            if (p->isMask())
                return false;
            if (redrawnWhole(*p))
                changed = p;
        }
        if (!changed) {
            if (auto was = _drawnAt.find(removal.item); was != _drawnAt.end())
                areas.push_back(was->second);
            continue;
        }
        // It was inside a picture drawn as one: all of that picture.
        if (std::find(seen.begin(), seen.end(), changed) != seen.end())
            continue;
        seen.push_back(changed);
        if (auto was = _drawnAt.find(changed); was != _drawnAt.end())
            areas.push_back(was->second);
        if (changed->stage() == &stage) {
            const Matrix m = stageToPixels * changed->concatenatedMatrix();
            Rect now = changed->boundsAfter(m);
            if (!finite(now))
                return false;
            if (!now.isEmpty())
                areas.push_back(damageOf(*changed, m, padded(now, filterReach(*changed, deviceScale) + 2)));
        }
    }
    // What each part is made of, to split it again below.
    std::vector<std::vector<Rect>> members;
    for (const Rect& a : areas) {
        Rect r = a.intersected(whole);
        if (r.isEmpty())
            continue;
        // Whole pixels, so the clip cuts no pixel in part.
        double x0 = std::floor(r.x), y0 = std::floor(r.y);
        out.push_back({x0, y0, std::ceil(r.right()) - x0, std::ceil(r.bottom()) - y0});
        members.push_back({out.back()});
    }
    // Each part is one more pass over the tree: parts that overlap (an item
    // and its old place, most of the time) are drawn as their common box.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size() && !merged; ++i)
            for (size_t j = i + 1; j < out.size() && !merged; ++j)
                if (!out[i].intersected(out[j]).isEmpty()) {
                    out[i] = out[i].united(out[j]);
                    out.erase(out.begin() + long(j));
                    members[i].insert(members[i].end(), members[j].begin(), members[j].end());
                    members.erase(members.begin() + long(j));
                    merged = true;
                }
    }
    // One part costs one pass, as the whole does, over fewer pixels and items.
    // A page strip over most of the stage and its scroll bar's thumb cost
    // less in two parts than all the screen round them.
    if (out.size() != 1 &&
        unitedArea(out) + PASS_COST * (double(out.size()) - 1) > whole.width * whole.height)
        return false;
    splitParts(out, members);
    return true;
}


void Renderer::drawSnapshot(DisplayItem& item, PixelBuffer& target, const Matrix& matrix,
                            const ColorTransform& colorTransform)
{
    // Filters scale with the stage's place in the buffer, not with the item's own scale.
    Matrix rootToDevice = matrix;
    if (auto inv = item.concatenatedMatrix().inverted())
        rootToDevice = matrix * *inv;
    cairo_t* cr = cairo_create(target.cairoSurface());
    Painter painter(cr, scaleOf(rootToDevice), false);
    painter.drawAsRoot(item, matrix, colorTransform);
    cairo_destroy(cr);
    target.markChanged();
}

size_t Renderer::keptBufferBytes() const
{
    size_t bytes = 0;
    for (const SpareBuffer& spare : _spareBuffers)
        if (spare.pixels)
            bytes += size_t(spare.pixels->width()) * size_t(spare.pixels->height()) * 4;
    return bytes;
}

} // namespace qv::platform
