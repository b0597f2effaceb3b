/*
 * Holds the index's selection and paging state for a view to read. The view calls menuSelect,
 * nextPage or prevPage, hears an event and then asks getContent for the entries to show. Until
 * setCourseData has supplied a course, hasData is false for any letter and the content is empty.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/ui/GridSize.h"
#include "ebook/vo/CourseVO.h"
#include "platform/events/EventDispatcher.h"

namespace qv::ebook {

// The index's letter tabs ("#", A to Z), the chosen letter and either pages of
// 21 entries or one continuous list that the index view scrolls itself.
class IndicesModel : public platform::EventDispatcher {
public:
    static constexpr uint32_t ROWS = 7;
    static constexpr uint32_t COLUMNS = 3;
    static constexpr std::string_view LETTERS = "#ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // The callbacks are asked only in waterfall mode; an empty one counts as no neighbour.
    IndicesModel(bool waterfall, std::function<bool()> hasPrev = {}, std::function<bool()> hasNext = {});

    void setCourseData(std::shared_ptr<CourseVO> course);
    GridSize getSize() const { return GridSize(ROWS, COLUMNS); }
    size_t getMaxIndicesItems() const { return _course ? _course->getMaxIndicesItems() : 0; }
    std::vector<std::string> getLetters() const;
    int getSelection() const { return _selected; }
    std::optional<std::string> getLetter() const;
    // Accepts the letter in either case.
    bool hasData(const std::string& letter) const;
    int getFirstAvailableTab() const;
    void menuSelect(int tab);
    std::vector<CourseVO::Index> getContent() const;
    bool hasNextPage() const;
    bool hasPrevPage() const;
    void nextPage();
    void prevPage();
    uint32_t getPage() const { return _page; }
    uint32_t getPages() const { return _pages; }
    bool isWaterfall() const { return _waterfall; }
    void dispose();

private:
    void select(int tab);
    void update(const char* key);

    bool _waterfall;
    std::function<bool()> _hasPrev, _hasNext;
    std::shared_ptr<CourseVO> _course;
    // Position in LETTERS; while it is -1, getLetter returns nothing.
    int _selected = -1;
    // _page counts from 0; _pages is recalculated when the tab changes.
    uint32_t _page = 0, _pages = 0;
    bool _disposed = false;
};

} // namespace qv::ebook
