#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/ListenerScope.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class ColorMatrixFilter;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// The draggable grip of a slider clip, and the mapping between its position
// along the slider and a value from 0 to 1 (rounded to 3 decimals). The value
// 0.5 sits at coordinate 0; the value grows to the right, or upwards on a
// vertical slider. Every move of the grip ends with CHANGE_EVENT from the
// grip clip.
class SliderUI_Grip {
public:
    // The grip clip must be on the stage: the grip follows the stage's moves.
    explicit SliderUI_Grip(std::shared_ptr<platform::DisplayItem> asset, std::string dir = {});
    ~SliderUI_Grip();
    SliderUI_Grip(const SliderUI_Grip&) = delete;
    SliderUI_Grip& operator=(const SliderUI_Grip&) = delete;

    double getval();
    void setval(double v, bool relimit = false);
    // Puts the grip's reference point at c along the axis, then snaps it onto the value there.
    void hop(double c);
    void settraklength(const platform::DisplayItem& track);
    // The drag bounds along the axis, from the track length and the grip's.
    void setLimits();
    double length() const;

    std::string dir;
    bool dragging = false;
    double range = std::numeric_limits<double>::quiet_NaN();
    double traklength = 160;
    double val = 0.5;
    std::shared_ptr<const platform::ColorMatrixFilter> brite;
    std::shared_ptr<const platform::ColorMatrixFilter> colr;
    std::shared_ptr<const platform::ColorMatrixFilter> dark;
    std::shared_ptr<platform::DisplayItem> asset;

protected:
    double Gx = 0;
    double Gy = 0;
    std::optional<platform::Rect> limits;

private:
    bool horizontal() const { return dir == "H"; }
    double coordinate() const;
    void sendChange();
    void followStage();
    void press();
    void release();
    void look(const std::shared_ptr<const platform::ColorMatrixFilter>& filter);

    platform::ListenerScope _stageMoves;
    platform::ListenerScope _listeners; // on the asset
};

} // namespace qv
