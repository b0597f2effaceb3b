#pragma once

#include <functional>
#include <memory>
#include <string>

#include "components/ui/Gauge.h"
#include "platform/codec/JsonFwd.h"

namespace qv::platform {
class DisplayItem;
class Stage;
} // namespace qv::platform

namespace qv {

// What the pan-and-zoom engine works with, kept by reference.
struct ContentScrollerRefs {
    std::shared_ptr<platform::DisplayItem> view;   // presses are tested against it; it sets the limits
    std::shared_ptr<platform::DisplayItem> target; // the content, moved and scaled
    platform::Stage* stage = nullptr;              // gets the input listeners
    std::function<void()> updateHandler;           // after every move of the content
    std::function<void()> completeHandler;         // when the content stops moving
    std::function<void(const std::string&)> edgeHandler; // a drag pulls beyond a limit ("t", "b", "l", "r")
};

// The settings of the pan-and-zoom engine: plain values read from a deep
// copy of a record, and the objects and handlers it works with, kept by
// reference beside them.
class ContentScrollerConfig {
public:
    using Refs = ContentScrollerRefs;

    explicit ContentScrollerConfig(const Json& settings, Refs refs = {});
    ~ContentScrollerConfig();

    const std::shared_ptr<platform::DisplayItem>& view() const { return _refs.view; }
    const std::shared_ptr<platform::DisplayItem>& target() const { return _refs.target; }
    void setTarget(std::shared_ptr<platform::DisplayItem> target) { _refs.target = std::move(target); }
    platform::Stage* stage() const { return _refs.stage; }
    const std::function<void()>& updateHandler() const { return _refs.updateHandler; }
    const std::function<void()>& completeHandler() const { return _refs.completeHandler; }
    const std::function<void(const std::string&)>& edgeHandler() const { return _refs.edgeHandler; }

    bool weakHitCheck() const;    // false
    std::string direction() const; // "both", also when empty
    std::string align() const;    // "top-center", also when empty
    double gap() const;           // 0: the signed gap G
    double scrollStep() const;    // 100
    unsigned dragFPS() const;     // 20
    const Gauge& scale() const { return _gscale; } // minScale 1, maxScale 4, scale 2 (the middle)
    bool alwaysScroll() const;    // true
    bool zoomable() const;        // true
    double edgeLimit() const;     // 75

    // Drops the view, target, stage, update and completion handlers (the edge handler stays).
    void dispose();
    std::shared_ptr<ContentScrollerConfig> clone() const;
    const Json& data() const { return *_data; }

private:
    std::unique_ptr<Json> _data;
    Refs _refs;
    Gauge _gscale;
};

} // namespace qv
