#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"

namespace qv {

// The settings of a scroll pane, read from a deep copy of a plain record;
// each getter answers its default for a value that is missing. The completion
// handler is kept by reference beside the copy.
class ScrollerConfig {
public:
    explicit ScrollerConfig(const Json& settings, std::function<void()> completeHandler = {});
    ScrollerConfig(const ScrollerConfig& other);
    ScrollerConfig& operator=(const ScrollerConfig& other);
    ~ScrollerConfig();

    double width() const;               // 200
    double height() const;              // 200
    platform::Rect area() const;        // (0, 0, width, height), a fresh copy
    std::string direction() const;      // "both"
    bool masked() const;                // false
    bool weakHitCheck() const;          // false
    bool zoomable() const;              // true
    bool hideScroll() const;            // false
    bool animatedScroll() const;        // false
    double animatedScrollTime() const;  // 0.25 s
    bool innerVScroll() const;          // true
    bool innerHScroll() const;          // true
    bool debug() const;                 // false
    bool autoStart() const;             // true
    // The margin negated: the signed gap G, -40 when no margin is given.
    double gap() const;
    platform::Point vScrollOffset() const { return _vOffset; }
    double vScrollScale() const;        // 1
    platform::Point hScrollOffset() const { return _hOffset; }
    double hScrollScale() const;        // 1
    unsigned dragFPS() const;           // 20, the fraction cut off
    const std::function<void()>& completeHandler() const { return _completeHandler; }

    ScrollerConfig clone() const { return ScrollerConfig(*this); }
    const Json& data() const { return *_data; }

private:
    std::unique_ptr<Json> _data;
    std::function<void()> _completeHandler;
    platform::Rect _area;
    platform::Point _vOffset;
    platform::Point _hOffset;
};

} // namespace qv
