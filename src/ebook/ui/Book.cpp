/*
 * Builds the strip from the configured lessons or chapter tests and answers questions about
 * positions, titles and print jobs. init() prepares what those queries read: the page list of each
 * entry, the way back from a page to its entry, and the previous and next links between entries.
 * The title, the page label and the print job all start from the strip's current index, which
 * currentEntry() turns into an entry. getPrintTask() then follows the links outwards from that
 * entry to collect a longer run of pages.
 */
#include "ebook/ui/Book.h"

#include <cctype>

#include <algorithm>

#include "ebook/vo/CourseVO.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/vo/LessonVO.h"
#include "ebook/vo/MoviesVO.h"

namespace qv::ebook {

// The base class is constructed before _config, so area, align and gap are read while config still
// holds its values; the move comes last.
Book::Book(BookConfig config) : PageStrip(config.area(), config.align(), config.gap()), _config(std::move(config)) {}

std::pair<std::string, int> Book::keyOf(const LessonVO& entry)
{
    // Ids count within a kind of page (the page files are named so): the
    // definitions of id 0 are not lesson 1.
    const std::string kind = entry.isQuiz ? "quiz" : entry.isAppendix ? "appendix" : entry.isExtraChapter ? "extra" : entry.type;
    return {kind, entry.id};
}

void Book::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    const auto& course = *_config.courses();
    _entries = _config.isTests() ? course.getTests() : course.getLessons();
    std::vector<Page> pages;
    LessonVO* previous = nullptr;
    for (const auto& entry : _entries) {
        // Ids count from 0 but the lookup is asked for id + 1, so the entry with id 0 asks for
        // number 1.
        auto list = EBookUtils::getLessonMovies(*_config.movies(), entry->id + 1, entry->type);
        _entryPages[keyOf(*entry)] = list;
        for (const auto& page : list) {
            pages.push_back(page);
            // The raw pointers stay valid because _entries keeps the entries alive as long as the
            // book.
            _entryOf[page.get()] = entry.get();
            entry->addPage(page);
        }
        entry->setPrev(previous);
        if (previous)
            previous->setNext(entry.get());
        previous = entry.get();
    }
    stack(std::move(pages));
}

std::optional<double> Book::goPage(int page, std::optional<platform::Rect> hitArea) const
{
    const auto& pages = allPages();
    if (pages.empty())
        return std::nullopt;
    // The empty test above must come first, since std::clamp needs its upper bound to be at least
    // 0. With 10 pages, page 0 gives index 0 and page 99 gives index 9.
    const int index = std::clamp(page - 1, 0, static_cast<int>(pages.size()) - 1);
    return positionOf(pages[index], hitArea ? hitArea->y * 0.7 : 0);
}

std::optional<double> Book::goLesson(const LessonVO& entry) const
{
    auto it = _entryPages.find(keyOf(entry));
    // init() stores a list even for an entry without pages, so an entry that is found may still
    // have no first page.
    if (it == _entryPages.end() || it->second.empty())
        return std::nullopt;
    return positionOf(it->second.front());
}

Json Book::getPage(bool raw) const
{
    const int index = currentIndex();
    if (index < 0)
        return 0;
    // Only the first two pages of a lesson book can carry a label. A current entry titled "Lesson
    // 12" is cut to "lesson" and falls through to the plain number.
    if (!raw && !_config.isTests() && index <= 1) {
        // The cover labels name the book's front pages; a book that opens
        // straight on its first lesson numbers that lesson's pages.
        const auto* entry = currentEntry();
        std::string title = entry ? entry->title.substr(0, 6) : std::string();
        for (auto& c : title)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (title != "lesson")
            return index == 0 ? _config.coverLabel() : _config.subcoverLabel();
    }
    return index + 1;
}

const LessonVO* Book::currentEntry() const
{
    const int index = currentIndex();
    if (index < 0)
        return nullptr;
    auto it = _entryOf.find(allPages()[index].get());
    return it == _entryOf.end() ? nullptr : it->second;
}

std::string Book::getTitle() const
{
    const auto* entry = currentEntry();
    return entry ? entry->title : "";
}

// Without full, the job is the current entry, or the current test. With full but not chapters, the
// run reaches from just after the previous quiz to the next quiz. For L1, Q1, L2, L3, Q2 with L3
// current it prints L2, L3 and Q2 under the title "L2 - Q2".
std::shared_ptr<PrintTaskVO> Book::getPrintTask(bool full, bool chapters) const
{
    const auto* current = currentEntry();
    if (!current)
        return std::make_shared<PrintTaskVO>("", std::vector<PrintTaskVO::Page>{});
    const LessonVO& e = *current;
    if (_config.isTests()) {
        if (!full)
            return std::make_shared<PrintTaskVO>(e.title, e.getPages());
        std::vector<PrintTaskVO::Page> all;
        for (const auto& test : _entries)
            for (const auto& page : test->getPages())
                all.push_back(page);
        return std::make_shared<PrintTaskVO>("All Chapter Tests", all);
    }
    std::vector<PrintTaskVO::Page> pages = e.getPages();
    std::string firstTitle = e.title;
    std::string lastTitle = e.title;
    if (full && !(chapters && e.isChapterStart)) {
        for (const LessonVO* p = e.getPrev(); p; p = p->getPrev()) {
            if (!chapters && p->isQuiz)
                break;
            auto before = p->getPages();
            // The walk goes backwards, so each entry's pages go in at the front to keep reading
            // order.
            pages.insert(pages.begin(), before.begin(), before.end());
            firstTitle = p->title;
            if (chapters && p->isChapterStart)
                break;
        }
    }
    if (full) {
        const LessonVO* last = &e;
        // The test looks at last, not n, so a quiz is appended before it ends the run, and a
        // current entry that is itself a quiz adds nothing after it.
        for (const LessonVO* n = e.getNext(); n && !last->isQuiz; n = n->getNext()) {
            if (chapters && n->isChapterStart)
                break;
            auto after = n->getPages();
            pages.insert(pages.end(), after.begin(), after.end());
            lastTitle = n->title;
            last = n;
        }
    }
    int chapter = -1;
    if (full && chapters) {
        // -1 means the entry has no chapter number of its own; the nearest earlier entry that has
        // one supplies it.
        for (const LessonVO* p = &e; p; p = p->getPrev())
            if (p->chapter != -1) {
                chapter = p->chapter;
                break;
            }
    }
    const std::string text = full ? firstTitle + " - " + lastTitle : e.title;
    return std::make_shared<PrintTaskVO>(text, pages, chapter, e.isAppendix);
}

} // namespace qv::ebook
