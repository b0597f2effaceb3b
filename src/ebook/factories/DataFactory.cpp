/*
 * Turns Json into the records and settings the reader's views work with. Saved reader data enters
 * at getUserDataEntity, passes through readStored while it is still text, and ends as the
 * two-record template when no list of objects can be made of it. getTabsData settles slots and
 * disabled flags before it builds its records. The plain builders hand their arguments to a
 * constructor. Nothing is kept between calls, so their order is free.
 */
#include "ebook/factories/DataFactory.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "ebook/utils/MoviesLoader.h"
#include "ebook/vo/MoviesVO.h"
#include "components/ui/SettingsValues.h"
#include "platform/codec/JsonText.h"
#include "testing/Debug.h"
#include "utils/JsonNumber.h"
#include "utils/QVString.h"

namespace qv::ebook {

namespace {

// One record of the template. The book and the tests start from the same strip values; the parent
// flag alone tells the template's two records apart.
Json record(bool parent)
{
    Json strip = {{"scroll", 0}, {"zoom", 0.5}, {"highlights", Json::array()}};
    return {{"parent", parent},
            {"launched", false},
            {"alternateReading", false},
            {"tutorials", DataFactory::getTutorialsData()},
            {"book", strip},
            {"tests", strip},
            {"keyboard", true}};
}

// An empty list passes too, since all_of holds for no elements, so callers test for that
// themselves. Fields inside the records are not looked at.
bool readable(const Json& data) { return data.is_array() && std::all_of(data.begin(), data.end(), [](const Json& r) { return r.is_object(); }); }

} // namespace

DataFactory& DataFactory::getInstance()
{
    static DataFactory instance{Token{}};
    return instance;
}

Json DataFactory::getUserDataTemplate() { return Json::array({record(true), record(false)}); }

UserDataEntity DataFactory::getUserDataEntity(const Json& data)
{
    // An empty list has to be caught here: it would pass readable below and reach the entity
    // without a single record.
    if (data.is_null() || (data.is_string() && data.get<std::string>().empty()) || (data.is_array() && data.empty()))
        return UserDataEntity(getUserDataTemplate());
    // The recursion goes one level deep: readStored returns a list with at least one object,
    // parsed or from the template, so the second call reaches the last return.
    if (data.is_string())
        return getUserDataEntity(readStored(data.get<std::string>()));
    if (!readable(data)) {
        Debug::msg("ebook: saved reader data is no list of records; opening with the defaults");
        return UserDataEntity(getUserDataTemplate());
    }
    return UserDataEntity(data);
}

std::vector<TabVO> DataFactory::getTabsData(const Json& items)
{
    Json tabs = items.is_array() ? items : Json::array();
    std::map<int64_t, size_t> slots; // slot -> the item holding it
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Anything but an object becomes an empty one, so access by key works and the item still
        // yields a tab.
        if (!tabs[i].is_object())
            tabs[i] = Json::object();
        // An index beyond an int is no index: the tab keeps its place.
        Json& index = tabs[i]["index"];
        if (index.is_number() && !JsonNumber::inRange(index, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            index = i;
        const int64_t wanted = index.is_number() ? index.get<int64_t>() : static_cast<int64_t>(i);
        auto held = slots.find(wanted);
        // The later claim wins. With two items both asking for index 0, the second takes 0 and the
        // first gets 1, the position of the second.
        if (held != slots.end() && held->second != i) {
            const size_t earlier = held->second;
            tabs[earlier]["index"] = i;
            slots[static_cast<int64_t>(i)] = earlier;
        }
        slots[wanted] = i;
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        Json& tab = tabs[i];
        // A tab without a number that was pushed out in the first pass already has one and keeps
        // it: an item without an index, followed by one asking for 0, ends at 1.
        if (!tab["index"].is_number())
            tab["index"] = i;
        // A state sent with the item is dropped, so "disabled" is the only one that can result. A
        // flag that is false or no boolean stays and sets no state.
        tab.erase("state");
        if (tab.contains("disabled") && tab["disabled"].is_boolean() && tab["disabled"].get<bool>()) {
            tab.erase("disabled");
            tab["state"] = "disabled";
        }
    }
    std::vector<TabVO> records;
    for (const auto& tab : tabs)
        records.emplace_back(tab);
    return records;
}

TabsConfig DataFactory::getTabsConfig(const Json& settings) { return TabsConfig(settings); }

Json DataFactory::readStored(const std::string& text)
{
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The test uses the upper-cased copy, so "none" and "None" count as no data too.
    if (text.empty() || upper == "NONE")
        return getUserDataTemplate();
    std::string swapped = text;
    std::replace(swapped.begin(), swapped.end(), '\'', '"');
    // The order matters. Valid JSON is taken as it stands, so the apostrophe in a value such as
    // "it's" survives, where swapping quotes first would break the string. The swap comes last and
    // works on the raw text: [{'parent':true}] becomes [{"parent":true}].
    for (const std::string& form : {text, QVString::unescape(text), swapped}) {
        Json data = platform::parseJson(form);
        if (readable(data))
            return data.empty() ? getUserDataTemplate() : data;
    }
    Debug::msg("ebook: saved reader data cannot be read; opening with the defaults");
    return getUserDataTemplate();
}

Json DataFactory::getTutorialsData() { return {{"toc", false}, {"indices", false}, {"highlights", false}}; }

// movies is handed on as a bare pointer, which gives the record no share in its lifetime; courses
// is a shared pointer and does.
BookConfig DataFactory::getBookConfig(const Json& settings, const MoviesVO* movies, std::shared_ptr<CourseVO> courses)
{
    return BookConfig(settings, movies, std::move(courses));
}

CustomBookConfig DataFactory::getCustomBookConfig(const Json& settings,
                                                  std::optional<std::vector<CustomBookConfig::Page>> movies)
{
    return CustomBookConfig(settings, std::move(movies));
}

InfoBubbleConfig DataFactory::getInfoBubbleConfig(const Json& settings) { return InfoBubbleConfig(settings); }
BottomPanelConfig DataFactory::getBottomPanelConfig(const Json& settings) { return BottomPanelConfig(settings); }
SearchConfig DataFactory::getSearchConfig(const Json& settings) { return SearchConfig(settings); }
HighlightsConfig DataFactory::getHighlightsConfig(const Json& settings) { return HighlightsConfig(settings); }
InputConfig DataFactory::getInputConfig(const Json& settings) { return InputConfig(settings); }
LiteNavigationConfig DataFactory::getLiteNavigationConfig(const Json& settings)
{
    return LiteNavigationConfig(settings);
}
TutorialsConfig DataFactory::getTutorialsConfig(const Json& settings) { return TutorialsConfig(settings); }
PrinterConfig DataFactory::getPrinterConfig(const Json& settings) { return PrinterConfig(settings); }

GridConfig DataFactory::getGridConfig(const Json& settings, GridConfig::ClickHandler clickHandler)
{
    return GridConfig(settings, std::move(clickHandler));
}

SliderConfig DataFactory::getSliderConfig(const Json& settings) { return SliderConfig(settings); }
ScrollBarConfig DataFactory::getScrollBarConfig(const Json& settings) { return ScrollBarConfig(settings); }

ScrollerConfig DataFactory::getScrollerConfig(const Json& settings, std::function<void()> completeHandler)
{
    return ScrollerConfig(settings, std::move(completeHandler));
}

ContentScrollerConfig DataFactory::getContentScrollerConfig(const Json& settings, ContentScrollerConfig::Refs refs)
{
    return ContentScrollerConfig(settings, std::move(refs));
}

DataLoaderConfig DataFactory::getDataLoaderConfig(const Json& settings, DataLoaderConfig::Callbacks callbacks)
{
    return DataLoaderConfig(settings, std::move(callbacks));
}

std::shared_ptr<MoviesVO> DataFactory::getMoviesVO(std::shared_ptr<MoviesLoader> loader)
{
    return std::make_shared<MoviesVO>(std::move(loader));
}

MoviesLoaderConfig DataFactory::getMoviesLoaderConfig(const Json& settings)
{
    // Settings that are no object count as an empty one, so the lookups below find nothing.
    const Json d = settings.is_object() ? settings : Json::object();
    MoviesLoaderConfig config;
    // An id that is not text is kept as its Json text, so the number 7 becomes "7". Null counts as
    // missing.
    if (auto it = d.find("id"); it != d.end() && !it->is_null())
        config.id = it->is_string() ? it->get<std::string>() : it->dump();
    config.path = settings::text(d, "path", config.path);
    // Entries that are not text are skipped singly: "a", 3, "b" adds "a" and "b".
    if (auto it = d.find("types"); it != d.end() && it->is_array())
        for (const Json& type : *it)
            if (type.is_string())
                config.types.push_back(type.get<std::string>());
    config.pending = settings::flag(d, "pending", false);
    config.cascade = settings::flag(d, "cascade", false);
    return config;
}

std::shared_ptr<FileLoaderEntity> DataFactory::getFileLoader(const Json& settings)
{
    const Json d = settings.is_object() ? settings : Json::object();
    return std::make_shared<FileLoaderEntity>(settings::text(d, "file", ""), settings::text(d, "path", ""));
}

PageVO DataFactory::getPageVO(int index, PageVO::Holder movie) { return PageVO(index, std::move(movie)); }
MarkerEntity DataFactory::getMarkerEntity() { return MarkerEntity(); }
HighlightEntity DataFactory::getHighlightEntity(PageVO page) { return HighlightEntity(std::move(page)); }
SearchEntity DataFactory::getSearchEntity() { return SearchEntity(); }

SearchVO DataFactory::getSearchVO(std::shared_ptr<platform::DisplayItem> page, int pageIndex,
                                  std::vector<platform::StaticTextSnapshot::CharInfo> runInfo, int index)
{
    return SearchVO(std::move(page), pageIndex, std::move(runInfo), index);
}

PrintTaskVO DataFactory::getPrintTask(const std::string& title, std::vector<PrintTaskVO::Page> pages, int chapter,
                                      bool appendix)
{
    return PrintTaskVO(title, std::move(pages), chapter, appendix);
}

// The strings and chapters are taken by value and moved on, so a caller can move them in and save
// the copies.
MoviesLoaderInfo DataFactory::getMoviesLoaderInfo(std::string id, std::string title,
                                                  std::shared_ptr<MoviesLoader> loader,
                                                  std::vector<MoviesLoaderInfo::Chapter> chapters)
{
    return MoviesLoaderInfo(std::move(id), std::move(title), std::move(loader), std::move(chapters));
}

DisplayObjectsIterator DataFactory::getDisplayObjectsIterator(std::vector<DisplayObjectsIterator::Item> items)
{
    return DisplayObjectsIterator(std::move(items));
}

} // namespace qv::ebook
