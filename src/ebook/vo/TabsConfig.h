#pragma once

#include <optional>

#include "platform/codec/Json.h"

namespace qv::ebook {

// A tab menu's settings, read from a plain record of which it keeps its own copy.
class TabsConfig {
public:
    explicit TabsConfig(const Json& data = Json::object());

    // The space between neighbouring tabs; negative values make them overlap.
    double gap() const { return _gap; }
    // The menu chooses a selected tab by itself: autoSelected's, else the first.
    bool autoSelect() const { return _autoSelect; }
    const std::optional<Json>& autoSelected() const { return _autoSelected; }
    const Json& data() const { return _data; }
    TabsConfig clone() const { return TabsConfig(_data); }

private:
    Json _data;
    double _gap = 0;
    bool _autoSelect = false;
    std::optional<Json> _autoSelected;
};

} // namespace qv::ebook
