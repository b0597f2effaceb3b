#include "platform/display/ProjectedBitmap.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"

namespace qv::platform {

namespace {

// How far, in source pixels, a piece drawn affine may stray from the exact
// projection: below what shows on a moving picture.
constexpr double MAX_STRAY = 0.25;
constexpr int SMALLEST_PIECE = 4;

struct Pixels {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Pixels cut(const Pixels& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// The affine map that touches the projection at a point: its value there and
// its derivatives along x and y.
struct Tangent {
    Point at, value, dx, dy;
    Point apply(double x, double y) const
    {
        const double ox = x - at.x, oy = y - at.y;
        return {value.x + dx.x * ox + dy.x * oy, value.y + dx.y * ox + dy.y * oy};
    }
};

std::optional<Tangent> tangentAt(const Projection& p, Point at)
{
    const auto& m = p.m;
    const double w = m[2][0] * at.x + m[2][1] * at.y + m[2][2];
    if (!(w > 1e-9))
        return std::nullopt;
    const double x = (m[0][0] * at.x + m[0][1] * at.y + m[0][2]) / w;
    const double y = (m[1][0] * at.x + m[1][1] * at.y + m[1][2]) / w;
    return Tangent{at, {x, y}, {(m[0][0] - x * m[2][0]) / w, (m[1][0] - y * m[2][0]) / w},
                   {(m[0][1] - x * m[2][1]) / w, (m[1][1] - y * m[2][1]) / w}};
}

double stray(const Projection& p, const Tangent& fit, double x, double y)
{
    const auto exact = p.apply({x, y});
    if (!exact)
        return MAX_STRAY * 2;
    const Point f = fit.apply(x, y);
    return std::max(std::abs(f.x - exact->x), std::abs(f.y - exact->y));
}

// Draws the pixels of piece that lie in clip from src through toSource
// (to source pixels) into dst, whose pixel (0, 0) stands at origin. pixman
// draws a projective transform one pixel at a time (twenty times the cost of
// an affine one), so the piece is cut into parts small enough to be drawn
// affine, each touching the projection at its centre. The parts follow from
// the piece alone, not from the clip: a frame drawn in parts matches the whole.
void drawPieces(pixman_image_t* src, pixman_image_t* dst, const Projection& toSource, const Pixels& piece,
                const Pixels& clip, Point origin)
{
    if (piece.cut(clip).empty())
        return;
    const auto [x0, y0, x1, y1] = piece;
    const double mx = (x0 + x1) / 2.0, my = (y0 + y1) / 2.0;
    const auto fit = tangentAt(toSource, {mx, my});
    // A centre behind the eye: the picture lies in front of it everywhere it
    // is drawn (corners() is checked first), so such a part shows nothing.
    if (!fit)
        return;
    // Bending along x shows at the side middles, along y at the top and
    // bottom middles; a twist only at the corners.
    const double alongX = std::max(stray(toSource, *fit, x0, my), stray(toSource, *fit, x1, my));
    const double alongY = std::max(stray(toSource, *fit, mx, y0), stray(toSource, *fit, mx, y1));
    const double twist = std::max({stray(toSource, *fit, x0, y0), stray(toSource, *fit, x1, y0),
                                   stray(toSource, *fit, x0, y1), stray(toSource, *fit, x1, y1)});
    const bool canX = x1 - x0 > SMALLEST_PIECE, canY = y1 - y0 > SMALLEST_PIECE;
    if (std::max({alongX, alongY, twist}) <= MAX_STRAY || (!canX && !canY)) {
        // Fitted in the piece's own pixels, so the same piece draws the same
        // pixels wherever the device's origin lies.
        const Point corner = fit->apply(x0, y0);
        pixman_f_transform f{{{fit->dx.x, fit->dy.x, corner.x}, {fit->dx.y, fit->dy.y, corner.y}, {0, 0, 1}}};
        pixman_transform t;
        if (!pixman_transform_from_pixman_f_transform(&t, &f))
            return;
        pixman_image_set_transform(src, &t);
        const Pixels at = piece.cut(clip);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, at.x0 - x0, at.y0 - y0, 0, 0,
                                 at.x0 - int(origin.x), at.y0 - int(origin.y), at.x1 - at.x0, at.y1 - at.y0);
        return;
    }
    bool splitX;
    if (alongX > MAX_STRAY && canX)
        splitX = true;
    else if (alongY > MAX_STRAY && canY)
        splitX = false;
    else
        splitX = canX && (x1 - x0 >= y1 - y0 || !canY);
    if (splitX) {
        const int mid = (x0 + x1) / 2;
        drawPieces(src, dst, toSource, {x0, y0, mid, y1}, clip, origin);
        drawPieces(src, dst, toSource, {mid, y0, x1, y1}, clip, origin);
    } else {
        const int mid = (y0 + y1) / 2;
        drawPieces(src, dst, toSource, {x0, y0, x1, mid}, clip, origin);
        drawPieces(src, dst, toSource, {x0, mid, x1, y1}, clip, origin);
    }
}

// Whether each column drawn comes from one column of the picture, scaled and
// moved along it: a turn about a vertical line (a turning leaf), or any map
// without a tilt or shear in y. Such a picture is drawn exactly in two plain
// passes, at the cost of an affine drawing.
bool columnWise(const Projection& p) { return p.m[0][1] == 0 && p.m[2][1] == 0; }

// Premultiplied pixels a and b mixed t of 256 toward b, two channels at a time.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t t)
{
    const uint32_t s = 256 - t;
    const uint32_t rb = (((a & 0xFF00FF) * s + (b & 0xFF00FF) * t) >> 8) & 0xFF00FF;
    const uint32_t ag = (((a >> 8) & 0xFF00FF) * s + ((b >> 8) & 0xFF00FF) * t) & 0xFF00FF00;
    return rb | ag;
}

// A sample position in 1/65536 of a pixel, less half a pixel: its whole part
// is the pixel before the sample and its fraction the share of the next one.
inline int64_t fixedSample(double p, bool smoothing)
{
    return int64_t(std::floor(((smoothing ? p - 0.5 : p) * 65536) + 0.5));
}

// out[i] = a[i] mixed share[i] of 256 toward b[i]: a plain loop the compiler
// turns into vector instructions.
void mixAll(const uint32_t* __restrict a, const uint32_t* __restrict b, const uint32_t* __restrict share,
            uint32_t* __restrict out, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        out[i] = mix(a[i], b[i], share[i]);
}

// What drawColumns works in, kept from frame to frame.
struct ColumnBuffers {
    std::vector<uint32_t> at, columnShare, first, second, shares, rows, padded;
    std::vector<int64_t> along, step;
};

// Draws a columnWise projection into dst (pixels from clip's corner, stride in
// words): first each row of the picture is resampled to the columns drawn
// (every row at the same places), then each column is resampled along its own
// line. Beyond the picture's edge the samples are transparent, which gives
// the edges their soft pixel, as pixman's filters do.

void drawColumns(const PixelBuffer& pixels, uint32_t* dst, int stride, const Projection& toSource, const Pixels& clip,
                 bool smoothing, ColumnBuffers& b)
{
    const auto& m = toSource.m;
    const int w = clip.x1 - clip.x0, h = clip.y1 - clip.y0;
    const int sw = pixels.width(), sh = pixels.height();
    const auto n = static_cast<size_t>(w);
    // Per column: where its pixel pair starts in a row padded with two
    // transparent pixels at each end (0: the pair of the padding), the share
    // of the second, and the sample along the column at the first row drawn
    // and its step per row (fixed point).
    auto& [at, columnShare, first, second, shares, rows, padded, along, step] = b;
    for (auto* v : {&at, &columnShare, &first, &second, &shares})
        v->resize(n);
    along.resize(n);
    step.resize(n);
    // Far enough outside the picture that no sample reaches it.
    constexpr double FAR = 1 << 24;
    for (int j = 0; j < w; ++j) {
        const size_t c = size_t(j);
        const double x = clip.x0 + j + 0.5, y = clip.y0 + 0.5;
        const double depth = m[2][0] * x + m[2][2];
        const double u = depth > 1e-9 ? (m[0][0] * x + m[0][2]) / depth : -FAR;
        const double v = depth > 1e-9 ? (m[1][0] * x + m[1][1] * y + m[1][2]) / depth : -FAR;
        const int64_t fu = fixedSample(std::clamp(u, -FAR, FAR), smoothing);
        if (fu < -(int64_t(1) << 16) || fu >= (int64_t(sw) << 16)) {
            at[c] = 0;
            columnShare[c] = 0;
        } else {
            at[c] = uint32_t((fu >> 16) + 2);
            columnShare[c] = smoothing ? uint32_t((fu >> 8) & 0xFF) : 0;
        }
        along[c] = fixedSample(std::clamp(v, -FAR, FAR), smoothing);
        step[c] = depth > 1e-9 ? std::llround(std::clamp(m[1][1] / depth, -FAR, FAR) * 65536) : 0;
    }
    // The picture's rows at the columns drawn, with a transparent row above
    // and two below.
    rows.assign(n * size_t(sh + 3), 0);
    padded.assign(size_t(sw) + 4, 0);
    const auto* base = pixels.data();
    for (int v = 0; v < sh; ++v) {
        const auto* row = reinterpret_cast<const uint32_t*>(base + size_t(v) * size_t(pixels.stride()));
        std::copy(row, row + sw, padded.begin() + 2);
        for (size_t c = 0; c < n; ++c) {
            first[c] = padded[at[c]];
            second[c] = padded[at[c] + 1];
        }
        mixAll(first.data(), second.data(), columnShare.data(), rows.data() + size_t(v + 1) * n, n);
    }
    const size_t below = size_t(sh + 1) * n; // the transparent pair
    for (int r = 0; r < h; ++r) {
        for (size_t c = 0; c < n; ++c) {
            const int64_t k = along[c] >> 16;
            const size_t pair = k < -1 || k >= sh ? below + c : size_t(k + 1) * n + c;
            first[c] = rows[pair];
            second[c] = rows[pair + n];
            shares[c] = smoothing ? uint32_t((along[c] >> 8) & 0xFF) : 0;
            along[c] += step[c];
        }
        mixAll(first.data(), second.data(), shares.data(), dst + size_t(r) * size_t(stride), n);
    }
}

// The colour transform on the drawn pixels, in place; the alpha multiplier
// is left to the paint. Without an alpha offset each channel works on the
// premultiplied value (c m + o a / 255, at most a): no division per pixel,
// and no offscreen pass of the renderer over the picture.
// Gives the alpha to paint with.
double colourDrawn(uint32_t* pixels, int w, int h, int stride, const ColorTransform& t, double alpha)
{
    const bool plainAlpha = t.alphaOffset == 0;
    const float m[3] = {float(t.redMultiplier), float(t.greenMultiplier), float(t.blueMultiplier)};
    const float o[3] = {float(t.redOffset / 255), float(t.greenOffset / 255), float(t.blueOffset / 255)};
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pixels + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            float a = float(p >> 24);
            if (a == 0)
                continue;
            float c[3] = {float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF)};
            float scale = 1;
            if (!plainAlpha) {
                // Unpremultiplied, the alpha transformed, premultiplied again.
                const float to = std::clamp(a * float(t.alphaMultiplier) + float(t.alphaOffset), 0.0f, 255.0f);
                scale = to / a;
                a = to;
            }
            uint32_t out = uint32_t(a + 0.5f) << 24;
            for (int i = 0; i < 3; ++i) {
                const float v = std::clamp(c[i] * scale * m[i] + o[i] * a, 0.0f, a);
                out |= uint32_t(v + 0.5f) << (16 - 8 * i);
            }
            row[x] = out;
        }
    }
    return plainAlpha ? alpha : 1;
}

} // namespace

struct ProjectedBitmap::Scratch {
    std::vector<uint32_t> drawn; // the pixels drawn this frame, composited by cairo
    ColumnBuffers columns;
};

ProjectedBitmap::~ProjectedBitmap() = default;

ProjectedBitmap::ProjectedBitmap(std::shared_ptr<PixelBuffer> pixels, bool smoothing)
    : _pixels(std::move(pixels)), _smoothing(smoothing)
{
    if (_pixels)
        _pixels->markShown();
}

void ProjectedBitmap::setPixels(std::shared_ptr<PixelBuffer> pixels)
{
    if (_pixels == pixels)
        return;
    _pixels = std::move(pixels);
    if (_pixels)
        _pixels->markShown();
    invalidate();
}

void ProjectedBitmap::setSmoothing(bool v)
{
    if (_smoothing == v)
        return;
    _smoothing = v;
    invalidate();
}

void ProjectedBitmap::setProjection(const Projection& p)
{
    bool same = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            same = same && _projection.m[i][j] == p.m[i][j];
    if (same)
        return;
    _projection = p;
    invalidate();
}

std::optional<std::array<Point, 4>> ProjectedBitmap::corners() const
{
    if (!_pixels)
        return std::nullopt;
    const double w = _pixels->width(), h = _pixels->height();
    std::array<Point, 4> out;
    const Point at[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        auto p = _projection.apply(at[i]);
        if (!p || !std::isfinite(p->x) || !std::isfinite(p->y))
            return std::nullopt;
        out[size_t(i)] = *p;
    }
    return out;
}

Rect ProjectedBitmap::contentBounds() const
{
    auto c = corners();
    if (!c)
        return {};
    double l = (*c)[0].x, t = (*c)[0].y, r = l, b = t;
    for (const Point& p : *c) {
        l = std::min(l, p.x), t = std::min(t, p.y);
        r = std::max(r, p.x), b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

bool ProjectedBitmap::hitContent(Point local) const
{
    if (!corners())
        return false;
    auto inverse = _projection.inverted();
    if (!inverse)
        return false;
    auto source = inverse->apply(local);
    return source && _pixels->rect().contains(*source);
}

bool ProjectedBitmap::contentStale() const
{
    return _pixels && _pixels->version() != _drawnVersion;
}

void ProjectedBitmap::drawContent(RenderContext& ctx) const
{
    if (!_pixels)
        return;
    _drawnVersion = _pixels->version();
    if (!corners())
        return;
    const Projection toDevice = Projection::of(ctx.matrix()) * _projection;
    Rect area;
    for (Point p : {Point{0, 0}, Point{double(_pixels->width()), 0},
                    Point{double(_pixels->width()), double(_pixels->height())}, Point{0, double(_pixels->height())}}) {
        auto d = toDevice.apply(p);
        if (!d)
            return;
        area = area.united({d->x, d->y, 1e-9, 1e-9});
    }
    cairo_t* cr = ctx.cairo();
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    // An edge on a whole pixel stays there in a part drawn at another origin,
    // whatever the rounding of the matrices: the pieces are the same.
    constexpr double SNAP = 1e-6;
    // A picture seen almost edge-on toward the eye may reach far past any
    // device: only its part near the device counts.
    static constexpr double REACH = 1 << 24;
    auto pixel = [](double v) { return int(std::clamp(v, -REACH, REACH)); };
    const Pixels whole{pixel(std::floor(area.x + SNAP)), pixel(std::floor(area.y + SNAP)),
                       pixel(std::ceil(area.right() - SNAP)), pixel(std::ceil(area.bottom() - SNAP))};
    const Pixels shown = whole.cut({int(std::floor(cx0)), int(std::floor(cy0)), int(std::ceil(cx1)), int(std::ceil(cy1))});
    // The pieces are cut and fitted in the pixels of the whole picture from
    // its corner, computed from the same numbers wherever the device's
    // origin lies: a frame drawn in parts matches the whole to the bit.
    Matrix fromCorner = ctx.matrix();
    fromCorner.tx -= whole.x0;
    fromCorner.ty -= whole.y0;
    const auto toSource = (Projection::of(fromCorner) * _projection).inverted();
    if (shown.empty() || !toSource) {
        cairo_restore(cr);
        return;
    }
    const int w = shown.x1 - shown.x0, h = shown.y1 - shown.y0;
    if (!_scratch)
        _scratch = std::make_unique<Scratch>();
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    auto& drawn = _scratch->drawn;
    drawn.resize(size_t(stride / 4) * size_t(h));
    uint32_t* out = drawn.data();
    cairo_surface_flush(_pixels->cairoSurface());
    const Pixels all{0, 0, whole.x1 - whole.x0, whole.y1 - whole.y0};
    const Pixels clip{shown.x0 - whole.x0, shown.y0 - whole.y0, shown.x1 - whole.x0, shown.y1 - whole.y0};
    if (columnWise(*toSource)) {
        drawColumns(*_pixels, out, stride / 4, *toSource, clip, _smoothing, _scratch->columns);
    } else {
        std::fill(drawn.begin(), drawn.end(), 0); // parts behind the eye are not drawn
        pixman_image_t* src =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, _pixels->width(), _pixels->height(),
                                     reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(_pixels->data())),
                                     _pixels->stride());
        pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, out, stride);
        if (src && dst) {
            pixman_image_set_filter(src, _smoothing ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
            drawPieces(src, dst, *toSource, all, clip, {double(clip.x0), double(clip.y0)});
        }
        if (src)
            pixman_image_unref(src);
        if (dst)
            pixman_image_unref(dst);
    }
    double alpha = ctx.maskMode() ? 1 : ctx.alpha();
    const ColorTransform& ct = ctx.colorTransform();
    if (!ctx.maskMode() && (ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 ||
                            ct.redOffset != 0 || ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0))
        alpha = colourDrawn(out, w, h, stride / 4, ct, alpha);
    cairo_surface_t* piece = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out),
                                                                 CAIRO_FORMAT_ARGB32, w, h, stride);
    if (cairo_surface_status(piece) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source_surface(cr, piece, shown.x0, shown.y0);
        cairo_paint_with_alpha(cr, alpha);
        // cairo lets go of the pixels before they are drawn over next frame.
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    }
    cairo_surface_destroy(piece);
    cairo_restore(cr);
}

} // namespace qv::platform
