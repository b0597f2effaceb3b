/*
 * Computes centred positions and scales for items on the design stage. The whole-number methods
 * scale a length by minScaleRatio, round it and subtract it from the stage's size, while
 * centerObject works unrounded with the application's size. Ratios and size are fetched afresh
 * from the seam, so a change shows only when the layout is run again.
 */
#include "utils/LayoutUtil.h"

#include <climits>
#include <cmath>

#include "constants/Layout.h"
#include "platform/display/DisplayItem.h"

namespace qv {

namespace {

Seam<LayoutUtil::Sources> s_sources("LayoutUtil::sources");

// Screens laid out before start-up (tools, tests) use the design stage as it is.
LayoutUtil::Ratios ratios()
{
    auto* sources = s_sources.peek();
    return sources ? sources->ratios() : LayoutUtil::Ratios{};
}

LayoutUtil::Size appSize()
{
    auto* sources = s_sources.peek();
    return sources ? sources->appSize() : LayoutUtil::Size{Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT};
}

// Nearest whole number, halves up; a length that is no number counts as 0
// and a huge one is held within int, so the shifts below stay defined.
int roundLength(double v)
{
    // 2.5 gives 3 and -2.5 gives -2.
    double r = std::floor(v + 0.5);
    if (std::isnan(r))
        return 0;
    // A quarter of the range leaves room for the callers to subtract the result from the stage's
    // size without overflow.
    if (r > INT_MAX / 4)
        return INT_MAX / 4;
    if (r < INT_MIN / 4)
        return INT_MIN / 4;
    return static_cast<int>(r);
}

} // namespace

Seam<LayoutUtil::Sources>& LayoutUtil::sources() { return s_sources; }

platform::Point LayoutUtil::getCenterPoint(const platform::Rect& rect)
{
    double ratio = ratios().minScaleRatio;
    int w = roundLength(rect.width * ratio);
    int h = roundLength(rect.height * ratio);
    // A box 500 wide at ratio 1 gives (960 - 500) >> 1 = 230, and one 961 wide gives -1. The
    // rectangle's own x and y play no part.
    return {static_cast<double>((Layout::DEFAULT_WIDTH - w) >> 1),
            static_cast<double>((Layout::DEFAULT_HEIGHT - h) >> 1)};
}

int LayoutUtil::getHorizontalCenter(double width) { return getWidthOffset(width) >> 1; }

int LayoutUtil::getVerticalCenter(double height) { return getHeightOffset(height) >> 1; }

int LayoutUtil::getWidthOffset(double width)
{
    // Negative when the scaled length is wider than the stage.
    return Layout::DEFAULT_WIDTH - roundLength(width * ratios().minScaleRatio);
}

int LayoutUtil::getHeightOffset(double height)
{
    return Layout::DEFAULT_HEIGHT - roundLength(height * ratios().minScaleRatio);
}

void LayoutUtil::scaleContent(platform::DisplayItem& object)
{
    double ratio = ratios().minScaleRatio;
    object.setScaleX(ratio);
    object.setScaleY(ratio);
}

void LayoutUtil::scaleBG(platform::DisplayItem* object)
{
    if (!object)
        return;
    Ratios r = ratios();
    object->setScaleX(r.ratioX);
    object->setScaleY(r.ratioY);
}

void LayoutUtil::centerObject(platform::DisplayItem& object, bool center, const platform::DisplayItem* sizeSource)
{
    if (!center)
        return;
    const platform::DisplayItem& measured = sizeSource ? *sizeSource : object;
    double width = measured.width(), height = measured.height();
    Size app = appSize();
    // The scale is the object's own even when sizeSource gives the size, so any scaling of the
    // object has to come before centring.
    object.moveTo((app.width - width * object.scaleX()) / 2, (app.height - height * object.scaleY()) / 2);
}

} // namespace qv
