#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ebook/vo/PrintTaskVO.h"
#include "ebook/ui/PageStrip.h"
#include "ebook/vo/BookConfig.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

class LessonVO;

// The textbook's vertical strip of page movies, over the lessons or over the
// chapter tests: where a page or an entry begins, which page is current, and
// the short and full print jobs of the current entry.
class Book : public PageStrip {
public:
    explicit Book(BookConfig config);

    // The strip position for page `page` counted from 1 (clamped to the strip),
    // plus 0.7 of a hit area's top; none on a strip without pages.
    std::optional<double> goPage(int page, std::optional<platform::Rect> hitArea = std::nullopt) const;
    // The position of the entry's first page; none when the strip has no page of it.
    std::optional<double> goLesson(const LessonVO& entry) const;
    // A number, or "Cover" and "Acknowledgements" for the book's first two
    // pages unless raw; 0 when no page is current. raw always gives a number.
    Json getPage(bool raw = false) const;
    std::string getTitle() const;
    std::shared_ptr<PrintTaskVO> getPrintTask(bool full, bool chapters) const;
    const BookConfig& config() const { return _config; }
    const LessonVO* currentEntry() const;

protected:
    void init() override;

private:
    static std::pair<std::string, int> keyOf(const LessonVO& entry);

    BookConfig _config;
    std::vector<std::shared_ptr<LessonVO>> _entries;
    std::map<const platform::DisplayItem*, LessonVO*> _entryOf;
    // Each kind numbers its entries from 0: pages by kind and id.
    std::map<std::pair<std::string, int>, std::vector<Page>> _entryPages;
};

} // namespace qv::ebook
