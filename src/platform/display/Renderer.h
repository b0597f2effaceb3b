#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/Geometry.h"

namespace qv::platform {

class DisplayItem;
class PixelBuffer;
class Stage;

// Draws a display tree with cairo into a pixel buffer. Items with filters, a
// mask, a blend mode other than normal or a colour transform beyond alpha are
// drawn offscreen first and then composited. What lies under an opaque
// upright rectangle drawn straight onto the target is left out where the
// rectangle's whole pixels hide it.
class Renderer {
public:
    // Clears the target, paints the stage background over the stage's area and
    // draws the tree; stageToPixels maps stage points to target pixels.
    void render(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels);
    // Renders only when the stage changed or the target or matrix differ from
    // the last render; returns whether it drew. When the stage can tell which
    // items changed, only the pixels where they were and are are drawn again,
    // to the same result as a whole render.
    bool renderIfNeeded(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels);
    // The target's pixel rectangles the last render drew; empty when it drew
    // the whole target.
    const std::vector<Rect>& lastDrawnArea() const { return _region; }
    // The bytes of the offscreen buffers kept for the next frame.
    size_t keptBufferBytes() const;
    // Whether what opaque upright rectangles cover is left undrawn under
    // them (the pixels are the same either way); on unless turned off.
    void setCulling(bool on) { _culling = on; }

    // Draws an item and its children onto a buffer without clearing it, with
    // matrix and colorTransform in place of the item's own (its filters, mask
    // and blend mode are left out too).
    static void drawSnapshot(DisplayItem& item, PixelBuffer& target, const Matrix& matrix,
                             const ColorTransform& colorTransform);

private:
    void draw(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels, const std::vector<Rect>& region);
    void drawClipped(Stage& stage, PixelBuffer& target, const Matrix& stageToPixels, const Rect* clip);
    // Where the changed items were at the last render and are now, in whole
    // pixels; false when that cannot be told and the whole must be drawn.
    bool changedArea(Stage& stage, const PixelBuffer& target, const Matrix& stageToPixels, std::vector<Rect>& out);

    // Where each item reached by the last renders was drawn, in target pixels.
    std::unordered_map<const DisplayItem*, Rect> _drawnAt;
    size_t _drawnAtWhole = 0; // items recorded by the last whole render
    std::vector<Rect> _region;
    const Stage* _lastStage = nullptr;
    const PixelBuffer* _lastTarget = nullptr;
    int _lastWidth = 0;
    int _lastHeight = 0;
    uint64_t _lastVersion = 0;
    // PixelBuffer::changesOfAll() when the last frame was drawn: with no
    // picture changed since, no content can have gone stale unseen.
    uint64_t _picturesDrawn = ~uint64_t(0);
    Matrix _lastMatrix;
    bool _culling = true;

public:
    // An offscreen buffer kept for a later frame; one that a whole frame did
    // not take goes (a transition's, a screen's that is gone).
    struct SpareBuffer {
        std::shared_ptr<PixelBuffer> pixels;
        bool takenThisFrame = true;
    };

    // Of a long list whose rows stand one under the other, the lowest bottom
    // of the rows up to each one: a frame finds the rows in view without
    // passing every row. Kept while the list's kept bounds are.
    struct RowOrder {
        std::weak_ptr<const void> list;
        uint64_t generation = 0;
        bool ordered = false;
        std::vector<double> bottoms;
    };
    using RowOrders = std::unordered_map<const DisplayItem*, RowOrder>;

    // A mask that is one plain rectangle comes out the same in a buffer of
    // the same size at the same place: the book's edge strips ask for the
    // same few frame after frame.
    struct KeptMask {
        Rect rect;         // the mask's rectangle, in its own space
        Matrix toBuffer;   // the mask's space to the buffer's pixels
        int width = 0, height = 0;
        std::shared_ptr<PixelBuffer> pixels;
    };
    using KeptMasks = std::vector<KeptMask>;

private:
    RowOrders _rowOrders;
    KeptMasks _keptMasks;
    // Offscreen buffers kept from frame to frame for the next of their size.
    std::vector<SpareBuffer> _spareBuffers;
};

} // namespace qv::platform
