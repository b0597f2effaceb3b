#pragma once

#include <cstdint>
#include <string>

#include "platform/codec/Json.h"

namespace qv::ebook {

// One tab of a tab menu, read from a plain record of which it keeps its own copy.
class TabVO {
public:
    explicit TabVO(const Json& data = Json::object());

    // The tab's identity; menus compare keys strictly (1 is not "1").
    const Json& key() const { return _key; }
    // The tab's place in the row, from 0.
    int32_t index() const { return _index; }
    const std::string& label() const { return _label; }
    const std::string& sublabel() const { return _sublabel; }
    bool enabled() const { return _enabled; }
    // The look the tab is built with.
    const std::string& state() const { return _state; }
    const Json& data() const { return _data; }
    TabVO clone() const { return TabVO(_data); }

private:
    Json _data;
    Json _key;
    int32_t _index = 0;
    std::string _label, _sublabel;
    bool _enabled = true;
    std::string _state;
};

} // namespace qv::ebook
