#pragma once

#include "platform/display/Geometry.h"
#include "utils/Seam.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// Places and scales items against the design stage of 960 by 550 points.
// The scale ratios belong to the view manager and the application's size to
// the application; both are read through a seam at every call, and until
// the views fill it the ratios are 1 and the size is the design size.
class LayoutUtil {
public:
    LayoutUtil() = delete;

    struct Ratios {
        double minScaleRatio = 1;
        double ratioX = 1;
        double ratioY = 1;
    };
    struct Size {
        double width = 0;
        double height = 0;
    };
    // What the layout reads at every call.
    class Sources {
    public:
        virtual ~Sources() = default;
        virtual Ratios ratios() = 0;
        virtual Size appSize() = 0;
    };
    static Seam<Sources>& sources();

    // The top-left corner, in whole points, that centres a box of the
    // rectangle's size scaled by minScaleRatio; halving rounds down, also below 0.
    static platform::Point getCenterPoint(const platform::Rect& rect);
    static int getHorizontalCenter(double width);
    static int getVerticalCenter(double height);
    // The space left beside or below a scaled length.
    static int getWidthOffset(double width);
    static int getHeightOffset(double height);

    static void scaleContent(platform::DisplayItem& object);
    // Stretches a background by ratioX and ratioY; nullptr is ignored.
    static void scaleBG(platform::DisplayItem* object);
    // Centres the object in the application's current size, by its own size
    // or by that of sizeSource. No rounding.
    static void centerObject(platform::DisplayItem& object, bool center = true,
                             const platform::DisplayItem* sizeSource = nullptr);
};

} // namespace qv
