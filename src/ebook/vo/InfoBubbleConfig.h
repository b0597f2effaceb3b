#pragma once

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::ebook {

// The page-number bubble's settings; a value that is not a number takes its default.
class InfoBubbleConfig {
public:
    explicit InfoBubbleConfig(const Json& settings = Json::object());
    platform::Point offset() const { return {_dx, _dy}; }
    platform::Point labelOffset() const { return {_lx, _ly}; }
    double idle() const { return _idle; }         // seconds; -1 never hides
    double showTime() const { return _showTime; } // 0.07 s
    double hideTime() const { return _hideTime; } // 0.07 s
    double minWidth() const { return _minWidth; } // -1: the natural width of the back pieces
    double fixedWidth() const { return _fixedWidth; }
    InfoBubbleConfig clone() const { return InfoBubbleConfig(_data); }

private:
    Json _data;
    double _dx, _dy, _lx, _ly, _idle, _showTime, _hideTime, _minWidth, _fixedWidth;
};

} // namespace qv::ebook
