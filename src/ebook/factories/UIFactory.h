#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "components/ui/GridSize.h"
#include "ebook/vo/CourseVO.h"
#include "platform/display/Geometry.h"

#include "platform/codec/JsonFwd.h"

namespace qv {
class Scroller;
}

namespace qv::ebook {

class BookHeader;
class IndexItem;
class Indices;
class PagesItem;
class BottomPanelConfig;
class BottomPanelShort;
class CustomBook;
class CustomBookConfig;
class InfoBubble;
class InfoBubbleConfig;

// The one maker of the reader's and the answer key's widgets; the toolkit's
// scroll bars and sliders come from the toolkit's factory of the same name.
class UIFactory {
public:
    static UIFactory& getInstance();
    UIFactory(const UIFactory&) = delete;
    UIFactory& operator=(const UIFactory&) = delete;

    std::shared_ptr<Scroller> getScroller(const Json& settings);
    // The pane of a page strip in the binder: masked, animated, 1650 by 770 at
    // (95, 125), arrows stepping 370, disabled until its strip is shown.
    std::shared_ptr<Scroller> getBookPane();
    std::shared_ptr<InfoBubble> getInfoBubble(const InfoBubbleConfig& config);
    std::shared_ptr<BookHeader> getBookHeader();
    std::shared_ptr<CustomBook> getCustomBook(CustomBookConfig config);
    std::shared_ptr<BottomPanelShort> getBottomPanelShort(const BottomPanelConfig& config);
    // The letter index with a pool of rows for the longest letter, and its parts.
    std::shared_ptr<Indices> getIndices(std::vector<CourseVO::Index> entries, uint32_t rows, GridSize size,
                                        platform::Point position, std::function<void(int)> handler);
    std::shared_ptr<IndexItem> getIndexItem(int index);
    std::shared_ptr<PagesItem> getPagesItem(std::function<void(int)> handler);

private:
    UIFactory() = default;
};

} // namespace qv::ebook
