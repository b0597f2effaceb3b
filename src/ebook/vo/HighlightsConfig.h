#pragma once

#include <cstdint>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::ebook {

// The marker pen's settings, from a copy of a plain settings object; each
// missing or odd value takes its default. The getters hand out copies.
class HighlightsConfig {
public:
    explicit HighlightsConfig(const Json& settings = Json::object());
    // The picker's colours in slot order; the first colours new bars.
    std::vector<uint32_t> colors() const { return _colors; }
    uint32_t defaultColor() const { return _colors.front(); }
    platform::Point signOffset() const { return _signOffset; }     // (40, 40) from the area's corner
    platform::Point pickerOffset() const { return _pickerOffset; } // (-20, -30) from the touch
    platform::Rect area() const { return _area; }                  // the reading area in the layer's space
    double tapDelay() const { return _tapDelay; }                  // seconds held before a bar starts
    double alpha() const { return _alpha; }
    double markerHeight() const { return _markerHeight; } // the least height of a bar
    bool markerLimited() const { return _markerLimited; }  // a one-line bar stays within the character held
    bool underlayer() const { return _underlayer; }        // bars beneath the page content
    int underlayers() const { return _underlayers; }       // the page movie's first children hidden under bars
    bool multiline() const { return _multiline; }          // a bar may spread over whole text lines
    bool parentMode() const { return _parentMode; }
    void toParents() { _data["parentMode"] = _parentMode = true; }
    void toStudents() { _data["parentMode"] = _parentMode = false; }
    const Json& data() const { return _data; }
    HighlightsConfig clone() const { return HighlightsConfig(_data); }

private:
    Json _data;
    std::vector<uint32_t> _colors;
    platform::Point _signOffset, _pickerOffset;
    platform::Rect _area;
    double _tapDelay, _alpha, _markerHeight;
    bool _markerLimited, _underlayer;
    int _underlayers;
    bool _multiline, _parentMode;
};

} // namespace qv::ebook
