#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "popups/IPopup.h"

namespace qv::platform {
class Clip;
class Shape;
} // namespace qv::platform

namespace qv {

// One hint drawing of the content movie made ready for the hint alert: its
// own title, close button and box are stripped, a size class is read from
// its bounds before it is scaled, and it is centred in a fixed box. The
// alert sizes itself by the class.
class HintContent : public platform::Container, public IHintContentSize {
public:
    static constexpr const char* SMALL = "s";
    static constexpr const char* MIDDLE = "m";
    static constexpr const char* LARGE = "l";
    static constexpr const char* HUGE = "h";
    static constexpr double BOX_WIDTH = 740;
    static constexpr double BOX_HEIGHT = 310;

    HintContent(std::string id, std::shared_ptr<platform::Clip> asset, double scale = 2);

    const std::string& id() const { return _id; }
    std::string getSize() const override { return _size; }
    bool isExtended() const { return _extended; }
    double width() const { return BOX_WIDTH; }
    double height() const { return BOX_HEIGHT; }
    std::string toString() const;
    const std::shared_ptr<platform::Clip>& asset() const { return _asset; }

    // The class of a drawing of w by h at its own scale.
    static std::string sizeClassFor(double w, double h);

private:
    std::string _id;
    std::string _size = SMALL;
    bool _extended = false;
    std::shared_ptr<platform::Shape> _back;
    std::shared_ptr<platform::Clip> _asset;
};

} // namespace qv
