#pragma once

#include <cstdint>

#include "constants/ColorData.h"

namespace qv {

// The screens' colours (0xRRGGBB) and the shared button tints. The tints are
// shared objects that nobody changes: a caller that needs another tint makes
// its own ColorData.
class Colors {
public:
    Colors() = delete;

    static constexpr uint32_t TITLE_PAGE_TEXT_GREEN = 0x61AF45;
    static constexpr uint32_t BUTTON_GREEN = TITLE_PAGE_TEXT_GREEN;
    static constexpr uint32_t BUTTON_YELLOW = 0xFAC336;
    static constexpr uint32_t TITLE_PAGE_PARENT_PURPLE = 0x5F4793;
    static constexpr uint32_t TITLE_PAGE_STUDENT_BLUE = 0x375982;
    // Near black, whatever the name says.
    static constexpr uint32_t TITLE_BUTTON_TEXT_WHITE = 0x030303;
    static constexpr uint32_t STUDENT_PAPER_BACKGROUND = 0x375982;
    static constexpr uint32_t PARENT_PAPER_BACKGROUND = 0x5F4793;

    // Tints: hue, brightness, contrast, saturation.
    static constexpr ColorData COLORDATA_LIGHT_GREEN{66, 75, 0, 0};
    static constexpr ColorData COLORDATA_STUDENT_BUTTON{215, 30, 0, 0};
    static constexpr ColorData COLORDATA_PARENT_BUTTON{255, 0, 0, 0};
    static constexpr ColorData COLORDATA_STUDENT_HEADER_BUTTON{15, 30, 0, 0};
    static constexpr ColorData COLORDATA_LESSONVIEW_HOME{226, 40, 0, 6};
    static constexpr ColorData COLORDATA_YELLOW_BUTTON{62, 65, 44, 72};
    static constexpr ColorData COLORDATA_LIGHT_GREEN_BUTTON{72, 65, 24, 22};
    static constexpr ColorData COLORDATA_RED_BUTTON{350, 12, 10, 60};
    static constexpr ColorData COLORDATA_LIGHT_PURPLE_BUTTON{255, 60, 0, 0};
    static constexpr ColorData COLORDATA_GREY_BUTTON{0, 65, 10, -100};
    // Equal to the header-button tint, but an object of its own.
    static constexpr ColorData COLORDATA_ORANGE_BUTTON{15, 30, 0, 0};
};

} // namespace qv
