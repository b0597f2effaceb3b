#pragma once

#include <memory>
#include <vector>

#include "views/screens/components/stickerBook/ThumbsGrid.h"

namespace qv {

class StickerThumb;

// The sticker book's grid of StickerThumb items.
class StickersGrid : public ThumbsGrid {
public:
    explicit StickersGrid(ThumbsGridConfig config) : ThumbsGrid(std::move(config)) {}

    // The visible pictures, in id order, 0.03 s apart.
    void loadVisibles() override;
    void pauseAll() override;
    void unpauseAll() override;
    void selectAll() override;
    void unselectAll() override;
    std::vector<StickerThumb*> stickers() const;
    std::vector<StickerThumb*> visibleStickers() const;
};

} // namespace qv
