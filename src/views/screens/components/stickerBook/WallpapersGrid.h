#pragma once

#include <vector>

#include "views/screens/components/stickerBook/ThumbsGrid.h"

namespace qv {

class WallpaperPreview;

// The wallpaper book's grid of previews, keyed by wallpaper name.
class WallpapersGrid : public ThumbsGrid {
public:
    explicit WallpapersGrid(ThumbsGridConfig config) : ThumbsGrid(std::move(config)) {}

    // The visible thumbnails in grid order, 0.03 s apart.
    void loadVisibles() override;
    std::vector<WallpaperPreview*> previews() const;

protected:
    std::string keyOf(const Json& record) const override { return record.value("id", std::string()); }
    Json prepare(const Json& record, int n) const override;
};

} // namespace qv
