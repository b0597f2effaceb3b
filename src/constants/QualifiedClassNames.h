#pragma once

#include <string_view>

namespace qv {

// Qualified class names of the display layer's types, as
// platform::qualifiedClassName gives them. Problem types compare each input
// slot of a panel with them: a clip slot gets a software text input, a text
// field slot is used as a native input.
class QualifiedClassNames {
public:
    QualifiedClassNames() = delete;
    static constexpr std::string_view MOVIE_CLIP = "qv::platform::Clip";
    static constexpr std::string_view TEXT_FIELD = "qv::platform::TextField";
    static constexpr std::string_view SIMPLE_BUTTON = "qv::platform::StateButton";
};

} // namespace qv
