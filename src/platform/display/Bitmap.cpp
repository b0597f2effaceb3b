/*
 * Draws a shared pixel buffer through cairo and notices when it must be drawn again. Replacing the
 * buffer or the smoothing invalidates the item at once, while changed pixels show up as a version
 * that differs from the one last drawn.
 */
#include "platform/display/Bitmap.h"

#include <cairo.h>

#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"

namespace qv::platform {

Bitmap::Bitmap(std::shared_ptr<PixelBuffer> pixels, bool smoothing)
    : _pixels(std::move(pixels)), _smoothing(smoothing)
{
    if (_pixels)
        _pixels->markShown();
}

void Bitmap::setPixels(std::shared_ptr<PixelBuffer> pixels)
{
    if (_pixels == pixels)
        return;
    _pixels = std::move(pixels);
    if (_pixels)
        _pixels->markShown();
    invalidate();
}

void Bitmap::setSmoothing(bool v)
{
    if (_smoothing == v)
        return;
    _smoothing = v;
    invalidate();
}

Rect Bitmap::contentBounds() const
{
    return _pixels ? _pixels->rect() : Rect{};
}

bool Bitmap::contentStale() const
{
    return _pixels && _pixels->version() != _drawnVersion;
}

void Bitmap::drawContent(RenderContext& ctx) const
{
    if (!_pixels)
        return;
    // Noted on each draw, so contentStale turns true again only once the buffer's version moves
    // on.
    _drawnVersion = _pixels->version();
    cairo_t* cr = ctx.cairo();
    cairo_pattern_t* p = cairo_pattern_create_for_surface(_pixels->cairoSurface());
    cairo_pattern_set_filter(p, _smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Padding repeats the edge pixels, so smoothing does not fade the border into transparency;
    // the clip below stops them from spreading past the picture.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, _pixels->width(), _pixels->height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, ctx.alpha());
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

} // namespace qv::platform
