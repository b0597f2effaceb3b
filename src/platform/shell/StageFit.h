#pragma once

#include "platform/display/Geometry.h"

namespace qv::platform {

// How the design stage sits in a window: as large as the window allows, whole,
// centred, with bands where the aspect ratios differ. The window's pixel size
// divided by the system scale (pixels per point) gives the usable area in
// points; scale and offset are in those points. toPixels() maps stage
// coordinates onto window pixels for the renderer, and the inverse maps input
// back onto the stage.
struct StageFit {
    static constexpr double DESIGN_WIDTH = 960;
    static constexpr double DESIGN_HEIGHT = 550;
    static constexpr double DESIGN_DPI = 120;

    double areaWidth = DESIGN_WIDTH;
    double areaHeight = DESIGN_HEIGHT;
    double systemScale = 1;
    double scale = 1;
    double x = 0;
    double y = 0;

    static StageFit compute(double pixelWidth, double pixelHeight, double systemScale = 1,
                            double designWidth = DESIGN_WIDTH, double designHeight = DESIGN_HEIGHT);

    double fittedWidth(double designWidth = DESIGN_WIDTH) const { return designWidth * scale; }
    double fittedHeight(double designHeight = DESIGN_HEIGHT) const { return designHeight * scale; }

    Matrix toPixels() const;
    Point pixelsToStage(Point pixel) const;
};

} // namespace qv::platform
