/*
 * Turns raw wallpaper records into the fields the item maker reads and staggers the picture loads
 * of the previews on view. A record's name becomes its id, which keyOf uses as the key, and New
 * becomes isNew.
 */
#include "views/screens/components/stickerBook/WallpapersGrid.h"

#include <algorithm>

#include "views/screens/components/wallpaperChooser/WallpaperPreview.h"
#include "utils/JsonNumber.h"

namespace qv {

Json WallpapersGrid::prepare(const Json& record, int n) const
{
    return Json{{"n", n},
                {"id", record.value("name", std::string())},
                {"title", record.value("title", std::string())},
                {"isNew", record.value("New", false)},
                {"locked", record.value("locked", false)},
                {"selected", record.value("selected", false)},
                {"buddy", JsonNumber::member(record, "buddy").value_or(0)},
                {"folder", record.value("folder", std::string())}};
}

std::vector<WallpaperPreview*> WallpapersGrid::previews() const
{
    std::vector<WallpaperPreview*> out;
    for (const auto& item : thumbs())
        if (auto* p = dynamic_cast<WallpaperPreview*>(item.get()))
            out.push_back(p);
    return out;
}

void WallpapersGrid::loadVisibles()
{
    std::vector<WallpaperPreview*> visible;
    for (const auto& item : visibleItems())
        if (auto* p = dynamic_cast<WallpaperPreview*>(item.get()))
            visible.push_back(p);
    // The growing delay follows this order, so the sort by n decides which picture loads first:
    // three visible previews get delays of 0, 0.03 and 0.06 seconds.
    std::sort(visible.begin(), visible.end(), [](auto* a, auto* b) { return a->n() < b->n(); });
    double delay = 0;
    for (auto* p : visible) {
        p->load(delay);
        delay += 0.03;
    }
}

} // namespace qv
