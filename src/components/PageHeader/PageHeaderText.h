#pragma once

#include "components/textLayerMagic/GlowingText.h"

namespace qv {

// The title of a page header. A title longer than its field (a student's
// long name before "Gradebook") shrinks a point at a time until it fits,
// all three layers together, down to MIN_SIZE.
class PageHeaderText : public GlowingText {
public:
    static constexpr double MIN_SIZE = 14;
    // The room kept between the text and the field's edges.
    static constexpr double MARGIN = 6;

    using GlowingText::GlowingText;

    void say(const std::string& text, std::optional<uint32_t> color = std::nullopt);
};

} // namespace qv
