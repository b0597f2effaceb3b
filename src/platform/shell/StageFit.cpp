/*
 * Works out the fit in points, then multiplies scale and offsets by the system scale in both
 * mappings, which keeps them inverses of each other.
 */
#include "platform/shell/StageFit.h"

namespace qv::platform {

StageFit StageFit::compute(double pixelWidth, double pixelHeight, double systemScale, double designWidth,
                           double designHeight)
{
    StageFit fit;
    // A window being created or minimised may report nothing; keep a usable fit.
    fit.systemScale = systemScale > 0 ? systemScale : 1;
    fit.areaWidth = pixelWidth > 0 ? pixelWidth / fit.systemScale : designWidth;
    fit.areaHeight = pixelHeight > 0 ? pixelHeight / fit.systemScale : designHeight;
    const double aspect = designWidth / designHeight;
    // A window relatively wider than the design is limited by its height and gets bands at the
    // sides: 1920 x 550 points for a 960 x 550 design gives scale 1 and x = (1920 - 960) / 2 =
    // 480.
    if (fit.areaWidth / fit.areaHeight >= aspect)
        fit.scale = fit.areaHeight / designHeight;
    else
        fit.scale = fit.areaWidth / designWidth;
    fit.x = (fit.areaWidth - designWidth * fit.scale) / 2;
    fit.y = (fit.areaHeight - designHeight * fit.scale) / 2;
    return fit;
}

Matrix StageFit::toPixels() const
{
    const double s = scale * systemScale;
    return Matrix{s, 0, 0, s, x * systemScale, y * systemScale};
}

Point StageFit::pixelsToStage(Point pixel) const
{
    const double s = scale * systemScale;
    return {(pixel.x - x * systemScale) / s, (pixel.y - y * systemScale) / s};
}

} // namespace qv::platform
