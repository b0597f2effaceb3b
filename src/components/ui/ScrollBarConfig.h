#pragma once

#include <memory>
#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"

namespace qv {

// The settings of one scroll bar, read from a deep copy of a plain record;
// each getter answers its default for a value that is missing or of the
// wrong kind.
class ScrollBarConfig {
public:
    explicit ScrollBarConfig(const Json& settings);
    ScrollBarConfig(const ScrollBarConfig& other);
    ScrollBarConfig& operator=(const ScrollBarConfig& other);
    ~ScrollBarConfig();

    // The area the bar serves, fixed at construction (0, 0, width, height).
    platform::Rect area() const { return _area; }
    int gap() const;             // 5: between each arrow and the track
    bool inner() const;          // true: the arrows move the thumb; false: they only report
    int offset() const;          // 0: the bar is 2 x offset shorter at its far end
    int targetGap() const;       // 1: taken off the content's size before comparing
    int padding() const;         // 5: from the area's far edge to the bar
    bool fixedThumb() const;     // false
    std::string direction() const; // "vertical"
    double firstHold() const;    // 250 ms until a held press repeats
    double hold() const;         // 150 ms between repeats

    ScrollBarConfig clone() const { return ScrollBarConfig(*this); }
    const Json& data() const { return *_data; }

private:
    std::unique_ptr<Json> _data;
    platform::Rect _area;
};

} // namespace qv
