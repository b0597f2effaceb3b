#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ebook/vo/TabVO.h"
#include "ebook/vo/TabsConfig.h"
#include "components/ui/ContentScrollerConfig.h"
#include "components/ui/DataLoaderConfig.h"
#include "components/ui/GridConfig.h"
#include "components/ui/ScrollBarConfig.h"
#include "components/ui/ScrollerConfig.h"
#include "components/ui/SliderConfig.h"
#include "ebook/utils/ArrayIterator.h"
#include "ebook/utils/DisplayObjectsIterator.h"
#include "ebook/utils/ObjectsIterator.h"
#include "ebook/vo/BookConfig.h"
#include "ebook/vo/BottomPanelConfig.h"
#include "ebook/vo/CustomBookConfig.h"
#include "ebook/vo/HighlightEntity.h"
#include "ebook/vo/HighlightsConfig.h"
#include "ebook/vo/InputConfig.h"
#include "ebook/vo/LiteNavigationConfig.h"
#include "ebook/vo/MarkerEntity.h"
#include "ebook/vo/InfoBubbleConfig.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/vo/MoviesLoaderConfig.h"
#include "ebook/vo/MoviesLoaderInfo.h"
#include "ebook/vo/PageVO.h"
#include "ebook/vo/PrintTaskVO.h"
#include "ebook/vo/PrinterConfig.h"
#include "ebook/vo/SearchConfig.h"
#include "ebook/vo/SearchEntity.h"
#include "ebook/vo/SearchVO.h"
#include "ebook/vo/TutorialsConfig.h"
#include "ebook/vo/UserDataEntity.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// The one maker of the reader's records and settings. Besides the saved reader
// data (the template, the holder, the stored text read back in any form it has
// been kept in) and the tabs, each builder only constructs its record.
class DataFactory {
    struct Token {};

public:
    explicit DataFactory(Token) {}
    static DataFactory& getInstance();

    static Json getUserDataTemplate();
    // Missing data, the empty text or an empty list give the template.
    static UserDataEntity getUserDataEntity(const Json& data);
    // The stored text of the reader data (plain JSON, percent-escaped JSON, or JSON whose
    // double quotes were swapped for single ones); "NONE" or empty is no data. Text that
    // reads as none of them gives the template and a log line, so the reader opens.
    static Json readStored(const std::string& text);
    // The tab widgets' items, each with a slot "index" of its own (a wanted slot
    // taken before moves its earlier holder to that one's position) and the state
    // "disabled" in place of a "disabled" flag; in the order of the items.
    static std::vector<TabVO> getTabsData(const Json& items);
    static TabsConfig getTabsConfig(const Json& settings);

    // Which help overlays have been seen: none.
    static Json getTutorialsData();

    static BookConfig getBookConfig(const Json& settings, const MoviesVO* movies, std::shared_ptr<CourseVO> courses);
    static CustomBookConfig getCustomBookConfig(const Json& settings,
                                                std::optional<std::vector<CustomBookConfig::Page>> movies);
    static InfoBubbleConfig getInfoBubbleConfig(const Json& settings = Json::object());
    static BottomPanelConfig getBottomPanelConfig(const Json& settings = Json::object());
    static SearchConfig getSearchConfig(const Json& settings = Json::object());
    static HighlightsConfig getHighlightsConfig(const Json& settings = Json::object());
    static InputConfig getInputConfig(const Json& settings = Json::object());
    static LiteNavigationConfig getLiteNavigationConfig(const Json& settings = Json::object());
    static TutorialsConfig getTutorialsConfig(const Json& settings = Json::object());
    static PrinterConfig getPrinterConfig(const Json& settings = Json::object());
    static GridConfig getGridConfig(const Json& settings, GridConfig::ClickHandler clickHandler = {});
    static SliderConfig getSliderConfig(const Json& settings = Json::object());
    static ScrollBarConfig getScrollBarConfig(const Json& settings = Json::object());
    static ScrollerConfig getScrollerConfig(const Json& settings, std::function<void()> completeHandler = {});
    static ContentScrollerConfig getContentScrollerConfig(const Json& settings, ContentScrollerConfig::Refs refs = {});
    static DataLoaderConfig getDataLoaderConfig(const Json& settings, DataLoaderConfig::Callbacks callbacks = {});

    // The pages of a complete loader that did load, by file stem; the record holds the loader.
    static std::shared_ptr<MoviesVO> getMoviesVO(std::shared_ptr<MoviesLoader> loader);
    // From {id, path, types, pending, cascade}; the callbacks are set on the record.
    static MoviesLoaderConfig getMoviesLoaderConfig(const Json& settings = Json::object());
    // A page for {file, path}.
    static std::shared_ptr<FileLoaderEntity> getFileLoader(const Json& settings);
    static PageVO getPageVO(int index, PageVO::Holder movie);
    static HighlightEntity getHighlightEntity(PageVO page);
    static MarkerEntity getMarkerEntity();
    static SearchEntity getSearchEntity();
    static SearchVO getSearchVO(std::shared_ptr<platform::DisplayItem> page, int pageIndex,
                                std::vector<platform::StaticTextSnapshot::CharInfo> runInfo, int index);
    static PrintTaskVO getPrintTask(const std::string& title, std::vector<PrintTaskVO::Page> pages, int chapter = -1,
                                    bool appendix = false);
    static MoviesLoaderInfo getMoviesLoaderInfo(std::string id, std::string title,
                                                std::shared_ptr<MoviesLoader> loader,
                                                std::vector<MoviesLoaderInfo::Chapter> chapters = {});

    template <typename T>
    static ArrayIterator<T> getArrayIterator(std::vector<T> items = {})
    {
        return ArrayIterator<T>(std::move(items));
    }
    static DisplayObjectsIterator getDisplayObjectsIterator(std::vector<DisplayObjectsIterator::Item> items = {});
    template <typename T>
    static ObjectsIterator<T> getObjectsIterator(std::vector<std::shared_ptr<T>> items = {})
    {
        return ObjectsIterator<T>(std::move(items));
    }
};

} // namespace qv::ebook
