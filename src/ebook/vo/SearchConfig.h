/*
 * Carries the search overlay's settings as values that callers can read but not change one by one.
 * The constructor fills the fields from the settings, and clone() runs it again on the kept JSON,
 * so a clone comes out with the same values. The two scales are compile-time constants that no
 * setting alters.
 */
#pragma once

#include <string>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::ebook {

// The search overlay's settings; a missing value, or a number that is not one, takes its default.
class SearchConfig {
public:
    static constexpr double goScale = 1;
    static constexpr double cancelScale = 0.6;
    explicit SearchConfig(const Json& settings = Json::object());
    // Width and height travel as the x and y of a point.
    platform::Point size() const { return {_width, _height}; }     // 960 by 550
    platform::Point frameOffset() const { return _frameOffset; }   // (0, -50)
    int maxLines() const { return _maxLines; }                     // 3
    bool multiline() const { return _multiline; }                  // true
    bool hardKeyboard() const { return _hardKeyboard; }            // true
    bool softKeyboard() const { return _softKeyboard; }            // true
    const std::string& delimiter() const { return _delimiter; }    // ","
    double cursorGap() const { return _cursorGap; }                // 1
    double buttonsGap() const { return _buttonsGap; }              // 20
    double frameScale() const { return _frameScale; }              // 1.3
    SearchConfig clone() const { return SearchConfig(_data); }

private:
    Json _data;
    // The plain numbers and flags have no initialisers, so a new one must be assigned in the
    // constructor before its getter is used.
    double _width, _height;
    platform::Point _frameOffset;
    int _maxLines;
    bool _multiline, _hardKeyboard, _softKeyboard;
    std::string _delimiter;
    double _cursorGap, _buttonsGap, _frameScale;
};

} // namespace qv::ebook
