#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/ui/Directions.h"
#include "components/ui/GridSize.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/ui/Highlights.h"
#include "ebook/ui/HighlightSign.h"
#include "ebook/vo/HighlightsConfig.h"
#include "ebook/vo/InputConfig.h"
#include "ebook/vo/TabVO.h"
#include "ebook/vo/TabsConfig.h"
#include "platform/display/Geometry.h"

#include "platform/codec/JsonFwd.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {
class ButtonsFactory;
class Grid;
class GridConfig;
class ScrollBarAbstract;
class ScrollBarConfig;
class ScrollBarThumb;
class Scroller;
class SliderConfig;
class ZoomSlider;
class ZoomerThumb;
} // namespace qv

namespace qv::ebook {

class Book;
class BookConfig;
class BookHeader;
class BottomPanel;
class BottomPanelConfig;
class BottomPanelShort;
class ChapterItem;
class ColorPicker;
class CustomBook;
class CustomBookConfig;
class IndexItem;
class Indices;
class InfoBubble;
class InfoBubbleConfig;
class InputFrame;
class LessonVO;
class PagesItem;
class SearchConfig;
class SearchFrame;
class TableOfContent;
class MainTabItem;
class MainTabsMenu;
class NumTabItem;
class NumTabsMenu;
class TutorialFrame;
class TutorialSticker;

// The one maker of the reader's and the answer key's widgets: a widget's look
// (its design clips, its class) is chosen here and nowhere else. The toolkit's
// parts come from the toolkit's factory of the same name, which the toolkit's
// own widgets use too, so the reader and its scroll panes share one look.
// It holds nothing, so its builders are the class's own: a widget builds its
// parts with them and reaches for no instance.
class UIFactory {
public:
    static constexpr const char* HIGHLIGHT_SIGN_CLIP = "ebook4_highlights_sign";

    static UIFactory& getInstance();
    UIFactory(const UIFactory&) = delete;
    UIFactory& operator=(const UIFactory&) = delete;

    // The toolkit's widgets.
    static std::shared_ptr<Grid> getGrid(const GridConfig& config);
    static std::shared_ptr<platform::Clip> getScrollTrack(const std::string& direction = Directions::VERTICAL);
    static std::shared_ptr<ZoomSlider> getZoomSlider(const SliderConfig& config);
    // A vertical bar for the direction "vertical", a horizontal one otherwise.
    static std::shared_ptr<ScrollBarAbstract> getScrollBar(const ScrollBarConfig& config);
    static std::shared_ptr<ScrollBarThumb> getScrollBarThumb(const std::string& direction);
    static std::shared_ptr<ZoomerThumb> getZoomerThumb(const std::string& direction);
    static std::shared_ptr<Scroller> getScroller(const Json& settings);
    // The pane of a page strip in the binder: masked, animated, 1650 by 770 at
    // (95, 125), arrows stepping 370, disabled until its strip is shown.
    static std::shared_ptr<Scroller> getBookPane();

    // The reader's widgets.
    static std::shared_ptr<Book> getBook(BookConfig config);
    static std::shared_ptr<InfoBubble> getInfoBubble(const InfoBubbleConfig& config);
    static std::shared_ptr<BookHeader> getBookHeader();
    static std::shared_ptr<TableOfContent>
    getTableOfContent(std::vector<std::shared_ptr<LessonVO>> entries, double x, double y,
                      std::function<void(const std::shared_ptr<LessonVO>&)> handler, bool tests = false);
    static std::shared_ptr<ChapterItem> getContentItem(int index);
    // The big tabs of the contents, the index and the tests.
    static std::shared_ptr<MainTabsMenu> getMainTabsMenu(const TabsConfig& config, std::vector<TabVO> tabs = {});
    static std::shared_ptr<MainTabItem> getMainTabsItem(const Json& key);
    // The small tabs of the index's letters.
    static std::shared_ptr<NumTabsMenu> getNumTabsMenu(const TabsConfig& config, std::vector<TabVO> tabs = {});
    static std::shared_ptr<NumTabItem> getNumTabsItem(const Json& key);
    static std::shared_ptr<BottomPanel> getBottomPanel(const BottomPanelConfig& config, ButtonsFactory& buttons);
    static std::shared_ptr<SearchFrame> getSearchFrame(const SearchConfig& config,
                                                       std::shared_ptr<platform::Container> container = nullptr);
    static std::shared_ptr<InputFrame> getInputFrame(const InputConfig& config = InputConfig());
    // The letter index with a pool of rows for the longest letter, and its parts.
    static std::shared_ptr<Indices> getIndices(std::vector<CourseVO::Index> entries, uint32_t rows, GridSize size,
                                               platform::Point position, std::function<void(int)> handler);
    static std::shared_ptr<IndexItem> getIndexItem(int index);
    static std::shared_ptr<PagesItem> getPagesItem(std::function<void(int)> handler);
    static std::shared_ptr<Highlights> getHighlights(const HighlightsConfig& config);
    // The sign shown while the pen is on, over its design clip (an empty container when
    // the package lacks it).
    static std::shared_ptr<HighlightSign> getHighlightSign(const std::string& clipName = HIGHLIGHT_SIGN_CLIP);
    static std::shared_ptr<ColorPicker> getColorPicker(std::vector<uint32_t> colors,
                                                       std::shared_ptr<platform::Container> container = nullptr);
    // A StaticTutorial for the contents' and the index's keys, a MultipageTutorial
    // (which takes no offset) for the highlighting key, an empty item for any other.
    static std::shared_ptr<platform::DisplayItem> getTutorial(const std::string& key, double width, double height,
                                                              std::vector<std::string> labels, platform::Point offset,
                                                              ButtonsFactory& buttons);
    // One page of the highlighting tutorial; from 4 on, the last design without animation.
    static std::shared_ptr<TutorialFrame> getTutorialFrame(int index);
    static std::shared_ptr<TutorialSticker>
    getTutorialSticker(std::shared_ptr<platform::Container> note,
                       std::vector<std::shared_ptr<platform::Container>> arrows);
    static std::shared_ptr<CustomBook> getCustomBook(CustomBookConfig config);
    // printing: whether the device prints, so that Print is shown.
    static std::shared_ptr<BottomPanelShort> getBottomPanelShort(const BottomPanelConfig& config,
                                                                 ButtonsFactory& buttons, bool printing);

private:
    UIFactory() = default;
};

} // namespace qv::ebook
