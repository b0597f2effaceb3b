/*
 * Names the three event strings as compile-time constants; the deleted constructor keeps the class
 * a mere scope for them.
 */
#pragma once

#include <string_view>

namespace qv {

// The events of TextLoader.
class LoaderEvents {
public:
    LoaderEvents() = delete;
    static constexpr std::string_view EVENT_LOADED = "EVENT_LOADED";
    static constexpr std::string_view EVENT_INITIALIZED = "EVENT_INITIALIZED";
    static constexpr std::string_view EVENT_ERROR = "EVENT_ERROR";
};

} // namespace qv
