#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
class Stage;
} // namespace qv::platform

namespace qv::testing {

// One thing wrong with what a screen shows.
struct LayoutFinding {
    enum class Kind {
        Cut,        // a line of the text does not fit its box, or its mask or the screen cuts it
        Covered,    // something drawn over the text hides part of it
        TextOnText, // the glyphs of two texts lie on or touch each other, or their lines overlap
        HitOverlap, // two tappable items take taps on the same spot
        Contrast,   // the text against what is drawn behind it is below the needed ratio
        Struck,     // a line (a rule, a frame's edge) runs through the text's glyphs
        Undimmed,   // a part of a screen greyed under a popup keeps its colours
        OverCover,  // a live control of a screen drawn over a screen that covers it
        GlyphsCut,  // the lines fit, but the ink of a glyph runs past the box or a mask that cuts it
    };
    Kind kind;
    std::string where; // the item's path of names from the root
    std::string text;  // the text concerned (the first of two)
    std::string other; // the second item of a pair: its path (and text)
    std::string detail;

    std::string describe() const;
};

// Checks a rendered display tree as a reader and a finger meet it: every
// visible text fits its box (no line cut, no glyph outside the box, its mask
// or the screen), nothing drawn over a text hides part of it, no line runs
// through it (drawn over or under it), a control that still takes taps keeps
// its label in sight, no glyph's ink is cut by its box or a mask, no control of a screen stays live over a screen laid
// over it, no text lies on another nor sets its lines over
// another's, no two tappable items take taps on the same spot, and each text
// stands out from the pixels behind it by the contrast ratio of relative
// luminance (4.5:1, 3:1 for 18 points and more). Printed pages are checked
// as the paper shows them (checkPage).
//
// Only what the eye and the finger reach counts: items hidden, of alpha 0,
// cut away entirely, lying under a popup's full-screen backdrop or still in
// motion (a tween on them or an ancestor) are left out. The deliberate
// exceptions are listed in LayoutCheck.cpp with their reasons.
class LayoutCheck {
public:
    static constexpr double MIN_CONTRAST = 4.5;
    static constexpr double LARGE_TEXT_CONTRAST = 3.0;
    static constexpr double LARGE_TEXT_POINTS = 18;

    // The stage as the screen shows it.
    static std::vector<LayoutFinding> check(platform::Stage& stage);
    // An item drawn alone at `at` onto a width x height picture of one
    // background colour (0xRRGGBB), as the pictures of single parts are.
    static std::vector<LayoutFinding> checkItem(platform::DisplayItem& item, const platform::Matrix& at, int width,
                                                int height, uint32_t background);

    // A printed or exported page: drawn from its origin on white paper at
    // `density` pixels a point, as it goes to the printer or the PDF.
    static std::vector<LayoutFinding> checkPage(platform::DisplayItem& page, double density);

    // "" when clean, else one finding a line.
    static std::string report(const std::vector<LayoutFinding>& findings);
    static std::string problems(platform::Stage& stage) { return report(check(stage)); }
    // The stage's report, or "" when a screen of the same content was
    // already checked by this process (e2e roads pass the same screen often).
    static std::string reportOnce(platform::Stage& stage);

    // Without the exception table (for the check's own tests).
    static void useExceptions(bool on);

    // WCAG 2.1 relative luminance of 0xRRGGBB and the ratio of two of them.
    static double luminance(uint32_t rgb);
    static double contrast(uint32_t a, uint32_t b);
};

} // namespace qv::testing
