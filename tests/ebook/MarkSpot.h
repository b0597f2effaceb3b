#pragma once

#include <algorithm>
#include <optional>

#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/ui/PageStrip.h"
#include "ebook/vo/PageVO.h"
#include "platform/movie/StaticTextSnapshot.h"

namespace qv::ebook::test {

// Where a finger holds to mark the n-th character of the first page a strip
// shows: just inside the character's top-left corner, on the stage. None
// while that page has no text of its own yet.
struct MarkSpot {
    int page;
    platform::Point at;
};

inline std::optional<MarkSpot> markSpot(const PageStrip& strip, int n = 2)
{
    auto pages = strip.currentPages();
    if (pages.empty())
        return std::nullopt;
    const auto first = std::min_element(pages.begin(), pages.end(),
                                        [](const PageVO& a, const PageVO& b) { return a.index() < b.index(); });
    auto* file = dynamic_cast<FileLoaderEntity*>(first->movie().get());
    if (!file || !file->getContentData())
        return std::nullopt;
    platform::StaticTextSnapshot text(file->getContentData());
    if (text.charCount() <= n)
        return std::nullopt;
    const auto chars = text.charInfo(n, n + 1);
    if (chars.empty())
        return std::nullopt;
    return MarkSpot{first->index(),
                    file->getContentData()->localToGlobal({chars[0].corners[0].x + 1, chars[0].corners[0].y + 4})};
}

} // namespace qv::ebook::test
