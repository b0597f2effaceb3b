#pragma once

#include <cstdint>

#include "platform/display/Geometry.h"

namespace qv::platform {

class DisplayItem;
class PixelBuffer;
class Stage;

// Draws a display tree with cairo into a pixel buffer. Items with filters, a
// mask, a blend mode other than normal or a colour transform beyond alpha are
// drawn offscreen first and then composited.
class Renderer {
public:
    // Clears the target, paints the stage background over the stage's area and
    // draws the tree; stageToPixels maps stage points to target pixels.
    void render(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels);
    // Renders only when the stage changed or the target or matrix differ from
    // the last render; returns whether it drew.
    bool renderIfNeeded(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels);

    // Draws an item and its children onto a buffer without clearing it, with
    // matrix and colorTransform in place of the item's own (its filters, mask
    // and blend mode are left out too).
    static void drawSnapshot(DisplayItem& item, PixelBuffer& target, const Matrix& matrix,
                             const ColorTransform& colorTransform);

private:
    const PixelBuffer* _lastTarget = nullptr;
    int _lastWidth = 0;
    int _lastHeight = 0;
    uint64_t _lastVersion = 0;
    Matrix _lastMatrix;
};

} // namespace qv::platform
