#pragma once

#include "platform/codec/Json.h"

namespace qv::ebook {

// The bottom panels' settings; a value that is missing or not a number takes its default.
class BottomPanelConfig {
public:
    explicit BottomPanelConfig(const Json& settings = Json::object());
    double gap() const { return _gap; }                       // 10
    double lastGap() const { return _lastGap; }               // 260, before the answer key's Print
    double sliderPosition() const { return _sliderPosition; } // 0.5
    BottomPanelConfig clone() const { return BottomPanelConfig(_data); }

private:
    Json _data;
    double _gap, _lastGap, _sliderPosition;
};

} // namespace qv::ebook
