/*
 * Applies loading, pausing and switching to the grid's StickerThumb items. Loading and pausing
 * touch the items on the display, switching touches the built ones whether shown or not. The
 * pointers handed out are not owning; the base grid keeps the items alive.
 */
#include "views/screens/components/stickerBook/StickersGrid.h"

#include <algorithm>

#include "views/screens/components/stickerBook/StickerThumb.h"

namespace qv {

std::vector<StickerThumb*> StickersGrid::stickers() const
{
    std::vector<StickerThumb*> out;
    for (const auto& item : thumbs())
        if (auto* s = dynamic_cast<StickerThumb*>(item.get()))
            out.push_back(s);
    return out;
}

std::vector<StickerThumb*> StickersGrid::visibleStickers() const
{
    std::vector<StickerThumb*> out;
    for (const auto& item : visibleItems())
        if (auto* s = dynamic_cast<StickerThumb*>(item.get()))
            out.push_back(s);
    return out;
}

void StickersGrid::loadVisibles()
{
    auto visible = visibleStickers();
    std::sort(visible.begin(), visible.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
    // The delays follow id order: 0, 0.03, 0.06 s and so on. A sticker that is locked or already
    // loaded still uses up its step.
    double delay = 0;
    for (auto* s : visible) {
        s->loadSticker(delay);
        delay += 0.03;
    }
}

void StickersGrid::pauseAll()
{
    for (auto* s : visibleStickers())
        s->freeze();
}

void StickersGrid::unpauseAll()
{
    for (auto* s : visibleStickers())
        s->unfreeze();
}

// Selecting means switching off; locked thumbs ignore it.
void StickersGrid::selectAll()
{
    for (auto* s : stickers())
        s->select(true);
}

void StickersGrid::unselectAll()
{
    for (auto* s : stickers())
        s->select(false);
}

} // namespace qv
