#include "ebook/factories/UIFactory.h"

#include "components/ui/Scroller.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/BottomPanelShort.h"
#include "ebook/ui/CustomBook.h"
#include "ebook/ui/IndexItem.h"
#include "ebook/ui/Indices.h"
#include "ebook/ui/InfoBubble.h"
#include "ebook/ui/PagesItem.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

UIFactory& UIFactory::getInstance()
{
    static UIFactory factory;
    return factory;
}

std::shared_ptr<Scroller> UIFactory::getScroller(const Json& settings) { return std::make_shared<Scroller>(settings); }

std::shared_ptr<Scroller> UIFactory::getBookPane()
{
    auto pane = getScroller(Json{{"masked", true},
                                 {"animatedScroll", true},
                                 {"innerVScroll", false},
                                 {"width", 1650},
                                 {"height", 770},
                                 {"vScrollOffset", {{"x", 63}, {"y", 10}}},
                                 {"hScrollOffset", {{"x", 300}, {"y", 25}}}});
    pane->setShift(370);
    pane->moveTo(95, 125);
    pane->enable(false);
    return pane;
}

std::shared_ptr<InfoBubble> UIFactory::getInfoBubble(const InfoBubbleConfig& config)
{
    return std::make_shared<InfoBubble>(config);
}

std::shared_ptr<BookHeader> UIFactory::getBookHeader() { return std::make_shared<BookHeader>(); }

std::shared_ptr<CustomBook> UIFactory::getCustomBook(CustomBookConfig config)
{
    return std::make_shared<CustomBook>(std::move(config));
}

std::shared_ptr<BottomPanelShort> UIFactory::getBottomPanelShort(const BottomPanelConfig& config)
{
    return std::make_shared<BottomPanelShort>(config);
}

std::shared_ptr<Indices> UIFactory::getIndices(std::vector<CourseVO::Index> entries, uint32_t rows, GridSize size,
                                               platform::Point position, std::function<void(int)> handler)
{
    return std::make_shared<Indices>(std::move(entries), rows, size, position, std::move(handler));
}

std::shared_ptr<IndexItem> UIFactory::getIndexItem(int index) { return std::make_shared<IndexItem>(index); }

std::shared_ptr<PagesItem> UIFactory::getPagesItem(std::function<void(int)> handler)
{
    return std::make_shared<PagesItem>(std::move(handler));
}

} // namespace qv::ebook
