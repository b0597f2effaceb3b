#pragma once

#include <memory>
#include <string>

#include "components/sliders/SliderUI_Grip.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class ColorMatrixFilter;
class Container;
class DisplayItem;
class Event;
} // namespace qv::platform

namespace qv {

// A slider over a clip of the screen's art with the children "trak", "grip",
// "btnplus" and "btnminus": a value from 0 to 1 (and its inverse) that the
// buttons step by 0.1, a click on the track jumps to and the grip drags. A
// clip the designer stretched along its length keeps its buttons and grip
// undistorted; the track takes the extra length. After every change the
// slider clip sends CHANGE_EVENT; users read val, ival or getval().
class SliderUI {
public:
    static constexpr const char* CHANGE_EVENT = "SliderValChanged";
    static constexpr double BUTTON_STEP = 0.1;

    // dir is "H" or "V"; throws std::invalid_argument for a clip without the four parts.
    SliderUI(std::shared_ptr<platform::Container> clip, std::string dir);
    virtual ~SliderUI();
    SliderUI(const SliderUI&) = delete;
    SliderUI& operator=(const SliderUI&) = delete;

    double getval();
    double getival();
    void setval(double v);
    void setival(double v);
    // From the value last reported.
    void upval(double d);
    // The grip's length for a visible fraction: never shorter than as drawn.
    void setviz(double fraction);
    void move(double x, double y);

    std::string dir;
    double val = 0.5;
    double ival = 0.5;
    double viz = 0;
    std::shared_ptr<platform::Container> asset;

    SliderUI_Grip& getGrip() { return *grip; }
    double trackScale() const { return Tscale; }

protected:
    std::unique_ptr<SliderUI_Grip> grip;
    std::shared_ptr<platform::DisplayItem> trak;
    std::shared_ptr<platform::DisplayItem> btnPlus;
    std::shared_ptr<platform::DisplayItem> btnMinus;
    std::shared_ptr<const platform::ColorMatrixFilter> brite;
    std::shared_ptr<const platform::ColorMatrixFilter> colr;
    std::shared_ptr<const platform::ColorMatrixFilter> dark;
    double Gmin = 0;
    double Tscale = 1;

private:
    bool horizontal() const { return dir == "H"; }
    void compensateStretch();
    void setupButton(platform::DisplayItem& button);
    void trackClick(const platform::Event& event);
    platform::ListenerScope _listeners; // on the track, the grip and the buttons
};

class SliderHorizontal : public SliderUI {
public:
    explicit SliderHorizontal(std::shared_ptr<platform::Container> clip) : SliderUI(std::move(clip), "H") {}
};

class SliderVertical : public SliderUI {
public:
    explicit SliderVertical(std::shared_ptr<platform::Container> clip) : SliderUI(std::move(clip), "V") {}
};

} // namespace qv
