/*
 * Makes the widgets of the reader and the answer key, and fixes what they are built from: clip
 * names, the geometry of the book pane, the class of each tutorial. Scroll tracks, bars, thumbs
 * and the zoom slider are requested from the toolkit's factory, while Grid and Scroller are
 * constructed directly. The header only forward-declares many of these classes; make_shared needs
 * their full definitions, hence the long include list here.
 */
#include "ebook/factories/UIFactory.h"

#include "components/ui/Grid.h"
#include "components/ui/GridConfig.h"
#include "components/ui/ScrollBarAbstract.h"
#include "components/ui/ScrollBarThumb.h"
#include "components/ui/Scroller.h"
#include "components/ui/SliderConfig.h"
#include "components/ui/UIFactory.h"
#include "components/ui/ZoomSlider.h"
#include "components/ui/ZoomerThumb.h"
#include "ebook/constants/UIKeys.h"
#include "ebook/ui/Book.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/BottomPanel.h"
#include "ebook/ui/BottomPanelShort.h"
#include "ebook/ui/ColorPicker.h"
#include "ebook/ui/CustomBook.h"
#include "ebook/ui/IndexItem.h"
#include "ebook/ui/Indices.h"
#include "ebook/ui/InfoBubble.h"
#include "ebook/ui/InputFrame.h"
#include "ebook/ui/MainTabItem.h"
#include "ebook/ui/MainTabsMenu.h"
#include "ebook/ui/MultipageTutorial.h"
#include "ebook/ui/NumTabItem.h"
#include "ebook/ui/NumTabsMenu.h"
#include "ebook/ui/PagesItem.h"
#include "ebook/ui/SearchFrame.h"
#include "ebook/ui/StaticTutorial.h"
#include "ebook/ui/TableOfContent.h"
#include "ebook/ui/TutorialFrame.h"
#include "ebook/ui/TutorialSticker.h"
#include "ebook/vo/BookConfig.h"
#include "ebook/vo/BottomPanelConfig.h"
#include "ebook/vo/CustomBookConfig.h"
#include "ebook/vo/InfoBubbleConfig.h"
#include "ebook/vo/SearchConfig.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"

namespace qv::ebook {

// Made on first use. The private constructor and the deleted copy leave this as the one instance,
// though the builders are static and work without it.
UIFactory& UIFactory::getInstance()
{
    static UIFactory factory;
    return factory;
}

std::shared_ptr<Grid> UIFactory::getGrid(const GridConfig& config) { return std::make_shared<Grid>(config); }

std::shared_ptr<platform::Clip> UIFactory::getScrollTrack(const std::string& direction)
{
    // The qualification is needed: inside this class a plain UIFactory means the class itself, and
    // the call would recurse without end. The same holds for the four forwarding builders that
    // follow.
    return qv::UIFactory::getScrollTrack(direction);
}

std::shared_ptr<ZoomSlider> UIFactory::getZoomSlider(const SliderConfig& config)
{
    return qv::UIFactory::getZoomSlider(config);
}

std::shared_ptr<ScrollBarAbstract> UIFactory::getScrollBar(const ScrollBarConfig& config)
{
    return qv::UIFactory::getScrollBar(config);
}

std::shared_ptr<ScrollBarThumb> UIFactory::getScrollBarThumb(const std::string& direction)
{
    return qv::UIFactory::getScrollBarThumb(direction);
}

std::shared_ptr<ZoomerThumb> UIFactory::getZoomerThumb(const std::string& direction)
{
    return qv::UIFactory::getZoomerThumb(direction);
}

std::shared_ptr<Scroller> UIFactory::getScroller(const Json& settings) { return std::make_shared<Scroller>(settings); }

std::shared_ptr<Scroller> UIFactory::getBookPane()
{
    // With the position set below, the pane spans 95 to 1745 across and 125 to 895 down in its
    // parent.
    auto pane = getScroller(Json{{"masked", true},
                                 {"animatedScroll", true},
                                 {"innerVScroll", false},
                                 {"width", 1650},
                                 {"height", 770},
                                 {"vScrollOffset", {{"x", 63}, {"y", 10}}},
                                 {"hScrollOffset", {{"x", 300}, {"y", 25}}}});
    // A step of 370 is under half the height and under a quarter of the width, so part of the
    // former view stays in sight after one step.
    pane->setShift(370);
    pane->moveTo(95, 125);
    // Whoever shows the strip has to enable the pane; nothing here does so later.
    pane->enable(false);
    return pane;
}

std::shared_ptr<Book> UIFactory::getBook(BookConfig config) { return std::make_shared<Book>(std::move(config)); }

std::shared_ptr<InfoBubble> UIFactory::getInfoBubble(const InfoBubbleConfig& config)
{
    return std::make_shared<InfoBubble>(config);
}

std::shared_ptr<BookHeader> UIFactory::getBookHeader() { return std::make_shared<BookHeader>(); }

// The list is moved into the widget, but its lessons are shared pointers, so the table and the
// caller look at the same LessonVO objects.
std::shared_ptr<TableOfContent> UIFactory::getTableOfContent(std::vector<std::shared_ptr<LessonVO>> entries, double x,
                                                             double y,
                                                             std::function<void(const std::shared_ptr<LessonVO>&)> handler,
                                                             bool tests)
{
    return std::make_shared<TableOfContent>(std::move(entries), x, y, std::move(handler), tests);
}

// ChapterItem has no include under its own name above. Its definition arrives through another of
// these headers, so take care when trimming the list.
std::shared_ptr<ChapterItem> UIFactory::getContentItem(int index) { return std::make_shared<ChapterItem>(index); }

// The tabs come in the form that DataFactory::getTabsData returns.
std::shared_ptr<MainTabsMenu> UIFactory::getMainTabsMenu(const TabsConfig& config, std::vector<TabVO> tabs)
{
    return std::make_shared<MainTabsMenu>(config, std::move(tabs));
}

std::shared_ptr<MainTabItem> UIFactory::getMainTabsItem(const Json& key) { return std::make_shared<MainTabItem>(key); }

std::shared_ptr<NumTabsMenu> UIFactory::getNumTabsMenu(const TabsConfig& config, std::vector<TabVO> tabs)
{
    return std::make_shared<NumTabsMenu>(config, std::move(tabs));
}

std::shared_ptr<NumTabItem> UIFactory::getNumTabsItem(const Json& key) { return std::make_shared<NumTabItem>(key); }

// buttons is passed on by reference and not owned here, so it must outlive the panel if the panel
// holds on to it.
std::shared_ptr<BottomPanel> UIFactory::getBottomPanel(const BottomPanelConfig& config, ButtonsFactory& buttons)
{
    return std::make_shared<BottomPanel>(config, buttons);
}

std::shared_ptr<SearchFrame> UIFactory::getSearchFrame(const SearchConfig& config,
                                                       std::shared_ptr<platform::Container> container)
{
    return std::make_shared<SearchFrame>(config, std::move(container));
}

std::shared_ptr<InputFrame> UIFactory::getInputFrame(const InputConfig& config)
{
    // The frame is given a clone instead of the caller's record. The default argument is a
    // temporary that dies at the end of the calling expression, so a frame that kept a reference
    // to it would be left dangling.
    return std::make_shared<InputFrame>(config.clone());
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

std::shared_ptr<Highlights> UIFactory::getHighlights(const HighlightsConfig& config)
{
    return std::make_shared<Highlights>(config.clone());
}

std::shared_ptr<HighlightSign> UIFactory::getHighlightSign(const std::string& clipName)
{
    // The lookup can come back null; the fallback in the next statement keeps a null design from
    // reaching the sign.
    std::shared_ptr<platform::DisplayItem> design = platform::ClassLibrary::instance().createAs<platform::Container>(clipName);
    return std::make_shared<HighlightSign>(design ? design : std::make_shared<platform::Container>());
}

std::shared_ptr<ColorPicker> UIFactory::getColorPicker(std::vector<uint32_t> colors,
                                                       std::shared_ptr<platform::Container> container)
{
    return std::make_shared<ColorPicker>(std::move(colors), std::move(container));
}

std::shared_ptr<platform::DisplayItem> UIFactory::getTutorial(const std::string& key, double width, double height,
                                                              std::vector<std::string> labels, platform::Point offset,
                                                              ButtonsFactory& buttons)
{
    // The key is compared by its text. Each match returns at once, so labels is moved from at most
    // once.
    if (key == UIKeys::CONTENT_TUTORIAL)
        return std::make_shared<StaticTutorial>(key, width, height, std::move(labels), "ebook4_toc_tutorial", offset,
                                                buttons);
    if (key == UIKeys::INDEXES_TUTORIAL)
        return std::make_shared<StaticTutorial>(key, width, height, std::move(labels), "ebook4_indices_tutorial",
                                                offset, buttons);
    if (key == UIKeys::HIGHLIGHT_TUTORIAL)
        return std::make_shared<MultipageTutorial>(key, width, height, std::move(labels));
    // An unknown key still gives a real item, so the caller can place the result without a test
    // for null.
    return std::make_shared<platform::Container>();
}

std::shared_ptr<TutorialFrame> UIFactory::getTutorialFrame(int index)
{
    using Align = TutorialFrame::Align;
    const std::string base = "ebook4_multipage_tutorial_";
    switch (index) {
    case 0:
    case 1:
        // The index counts from 0 and the animation clips from 1: index 1 asks for
        // "ebook4_multipage_tutorial_anim_2". Indices 0 and 1 share all other arguments.
        return std::make_shared<TutorialFrame>(base + "frame_1", base + "content_1",
                                               base + "anim_" + std::to_string(index + 1), Align::Middle, 22);
    case 2:
        return std::make_shared<TutorialFrame>(base + "frame_1", base + "content_1", base + "anim_3", Align::Bottom, 20);
    case 3:
        // The one page that passes a Point of its own, (0, 30).
        return std::make_shared<TutorialFrame>(base + "frame_2", base + "content_2", "", Align::Bottom, 20,
                                               platform::Point{0, 30});
    default:
        // Negative indices land here as well as those from 4 on. The page differs from index 3 in
        // using 22 for 20 and in passing no Point.
        return std::make_shared<TutorialFrame>(base + "frame_2", base + "content_2", "", Align::Bottom, 22);
    }
}

std::shared_ptr<TutorialSticker> UIFactory::getTutorialSticker(std::shared_ptr<platform::Container> note,
                                                               std::vector<std::shared_ptr<platform::Container>> arrows)
{
    return std::make_shared<TutorialSticker>(std::move(note), std::move(arrows));
}

std::shared_ptr<CustomBook> UIFactory::getCustomBook(CustomBookConfig config)
{
    return std::make_shared<CustomBook>(std::move(config));
}

std::shared_ptr<BottomPanelShort> UIFactory::getBottomPanelShort(const BottomPanelConfig& config,
                                                                 ButtonsFactory& buttons, bool printing)
{
    // The caller settles whether printing is possible; the flag is handed on without asking the
    // device.
    return std::make_shared<BottomPanelShort>(config, buttons, printing);
}

} // namespace qv::ebook
