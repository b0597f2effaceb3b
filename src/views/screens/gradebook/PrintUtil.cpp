/*
 * Fills design clips with one student's lesson grades and turns them into printed sheets or PDF
 * pages. A run goes through start(): makePages() stores the heading and builds either overview
 * tables or lesson sheets, start() parks them on the stage, and pageImage() draws each one for the
 * print job, or later for the PDF maker. The overview, all-pages and show-time flags must be set
 * before the run, since they choose the design clips and the rows per page. The error and printer
 * texts describe the latest run and are cleared when the next one starts.
 */
#include "views/screens/gradebook/PrintUtil.h"

#include <stdexcept>

#include "constants/Config.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/data/StudentSubscription.h"
#include "platform/display/Clip.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/print/PrintJob.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"
#include "components/gradebookLists/GradebookDetails.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "components/gradebookLists/GradeRules.h"
#include "views/base/PDFUtil.h"

namespace qv {

namespace {

// Throws when the library has no such clip. During a print start() catches this and reports Failed
// with the message, so the page builders need no null checks.
std::shared_ptr<platform::Clip> make(const char* name)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(name, &error);
    if (!clip)
        throw std::logic_error(std::string("printing: no design clip ") + name + ": " + error);
    return clip;
}

// A field the page lacks is skipped silently, which lets the same filling code serve designs with
// different fields.
void setText(platform::Container& page, const std::string& name, const std::string& text)
{
    if (auto field = page.childAs<platform::TextBox>(name))
        field->setText(text);
}

void show(platform::Container& page, const std::string& name, bool visible)
{
    if (auto item = page.childByName(name))
        item->setVisible(visible);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

namespace {

// The one place that owns the instance. A function's static is built on first use, so exists() can
// look at the slot without creating a PrintUtil.
std::unique_ptr<PrintUtil>& instanceSlot()
{
    static std::unique_ptr<PrintUtil> instance;
    return instance;
}

} // namespace

// After destroyInstance() the next call builds a fresh object with default flags, and references
// obtained earlier no longer point to a live one.
PrintUtil& PrintUtil::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new PrintUtil());
    return *slot;
}

bool PrintUtil::exists() { return instanceSlot() != nullptr; }

void PrintUtil::destroyInstance() { instanceSlot().reset(); }

bool PrintUtil::canPrint() const { return platform::PrintJob::isSupported(); }

std::string PrintUtil::headText(const GradebookScreen& screen)
{
    const auto& student = screen.getStudentData();
    return (student ? student->firstname : std::string()) + "'s " + Config::PRODUCT_NAME + " Gradebook";
}

// Takes the label from the lesson info, else from the lesson config, else leaves it empty. Each
// pass removes one zero that follows a space and searches again from the start, so "Lesson 005"
// becomes "Lesson 05" and then "Lesson 5".
std::string PrintUtil::lessonLabelOnPaper(const LessonGrade& lesson)
{
    std::string label = lesson.getLessonInfo() ? lesson.getLessonInfo()->label
                        : lesson.lessonConfig   ? lesson.lessonConfig->lessonLabel
                                                : std::string();
    for (size_t at = label.find(" 0"); at != std::string::npos; at = label.find(" 0"))
        label.replace(at, 2, " ");
    return label;
}

// Shrinks the heading until it fits its box, one point at a time and not below 8. The count starts
// from 33, not from the field's own format, so the first size tried is 32. Each step also lowers
// the field by 0.4: three steps give size 30 and a shift of 1.2.
void PrintUtil::title(platform::Clip& page)
{
    auto field = page.childAs<platform::TextBox>("titleTxt");
    if (!field)
        return;
    field->setText(_head);
    auto format = field->defaultTextFormat();
    for (double size = 33; field->textWidth() > field->boxWidth() && size > 8;) {
        size -= 1;
        format.size = size;
        field->setDefaultTextFormat(format);
        field->setTextFormat(format);
        field->setY(field->y() + 0.4);
    }
}

// Lays out one page of the table. The index of its first lesson must be a multiple of the rows per
// page, or the page number comes out wrong. With 60 lessons and 25 rows, a start of 50 gives "Page
// 3 of 3", ten filled rows and fifteen blank ones.
std::shared_ptr<platform::Clip> PrintUtil::overviewPage(const std::vector<std::shared_ptr<LessonGrade>>& lessons,
                                                        int first, int pageCount)
{
    const int perPage = _showTime ? LESSONS_PER_PAGE : LESSONS_PER_PAGE_NO_TIMESTAMP;
    auto page = make(_showTime ? "printPageOverTimeAsset" : "printPageOverNoTimeAsset");
    title(*page);
    // The average covers the whole list of lessons, so it is the same on every overview page.
    if (auto avg = page->childAs<platform::TextBox>("avgTxt"))
        avg->setText(replaceAll(avg->text(), "XX", std::to_string(GradeRules::getCourseAverage(lessons))));
    setText(*page, "pNumTxt", "Page " + std::to_string(first / perPage + 1) + " of " + std::to_string(pageCount));
    // Rows beyond the last lesson are still visited, to hide their icons and empty their texts.
    for (int r = 0; r < perPage; ++r) {
        const std::string n = std::to_string(r);
        const int index = first + r;
        const auto lesson = index < static_cast<int>(lessons.size()) ? lessons[static_cast<size_t>(index)] : nullptr;
        // The conditional yields a temporary pointer, and binding it to a const reference keeps it
        // alive for this turn of the loop.
        const auto& g = lesson ? lesson->gradeData : nullptr;
        show(*page, "icon" + n, g && g->getLessonIsCompleted());
        setText(*page, "lesson" + n, lesson ? lessonLabelOnPaper(*lesson) : std::string());
        // Work done with every answer wrong prints its row too.
        const bool worked = g && g->probsdone > 0;
        setText(*page, "total" + n, worked ? std::to_string(g->probstotal) : "");
        setText(*page, "complete" + n, worked ? std::to_string(g->probsdone) : "");
        setText(*page, "correct" + n, worked ? std::to_string(g->probscorrect) : "");
        setText(*page, "score" + n, worked ? std::to_string(g->score) + (_showTime ? "%" : "") : "");
        if (_showTime)
            setText(*page, "date" + n, worked ? (g->lastwork.empty() ? std::string("-") : g->lastwork) : "");
        // The bonus is a small clip of its own, set beside the middle of the "correct" column. For
        // a column at 100, 40 wide, and a bonus text 12 wide, the timed layout puts it at 100 + 20
        // + 6 - 1.5 = 124.5.
        if (g && g->bonuspoints > 0) {
            auto sup = make("brSuperAsset");
            if (auto text = sup->childAs<platform::TextBox>("superTxt"))
                text->setText("+" + std::to_string(g->bonuspoints));
            if (auto correct = page->childAs<platform::TextBox>("correct" + n)) {
                auto text = sup->childAs<platform::TextBox>("superTxt");
                const double w = text ? text->textWidth() : 0;
                sup->moveTo(correct->x() + correct->boxWidth() / 2 + w / 2 - (_showTime ? 1.5 : 2.5),
                            correct->y() - 1);
            }
            page->addChild(sup);
        }
    }
    return page;
}

// Builds the sheets of one lesson. The index must lie within the list and the entry must not be
// null, as neither is checked. With 31 rows to a sheet, 40 valid problems fill one sheet and put
// nine rows on a second.
std::vector<std::shared_ptr<platform::Clip>>
PrintUtil::lessonPages(const std::vector<std::shared_ptr<LessonGrade>>& lessons, int index)
{
    std::vector<std::shared_ptr<platform::Clip>> pages;
    const auto& lesson = lessons[static_cast<size_t>(index)];
    const auto& g = lesson->gradeData;
    std::vector<std::shared_ptr<ProblemData>> problems;
    // The rebuilt list is used only if the first collection is missing or empty. That test comes
    // before the validity filter, so a list holding nothing but invalid problems does not lead to
    // a rebuild.
    if (auto list = lesson->getProblemDataCollection(false); list && !list->getProblemData().empty()) {
        for (const auto& p : list->getProblemData())
            if (p && p->isValid())
                problems.push_back(p);
    } else if (auto rebuilt = lesson->getProblemDataCollection(true)) {
        for (const auto& p : rebuilt->getAndBuildProblemDataList(false))
            if (p && p->isValid())
                problems.push_back(p);
    }
    const bool bonus = g && g->bonuspoints > 0;
    const std::string label = lessonLabelOnPaper(*lesson);
    // A lesson with more rows than a page holds goes on over further pages.
    size_t start = 0;
    // The body runs at least once, so a lesson without problems still gets a sheet with its
    // heading and summary.
    do {
        auto page = make("printPageSingleAsset");
        title(*page);
        setText(*page, "lesson0", label);
        setText(*page, "lesson1", label);
        // The number counts lessons, not sheets: a continuation sheet repeats its lesson's number
        // with "(continued)".
        setText(*page, "pNumTxt",
                "Page " + std::to_string(index + 1) + " of " + std::to_string(lessons.size()) +
                    (start > 0 ? " (continued)" : ""));
        if (auto summary = page->childAs<platform::Clip>("summaryMC")) {
            // The summary has a frame for each pairing: 1 and 2 with times, 3 and 4 without, the
            // odd ones for lessons with a bonus.
            summary->gotoAndStop(_showTime ? (bonus ? 1 : 2) : (bonus ? 3 : 4));
            if (g) {
                if (_showTime)
                    setText(*summary, "dateTxt", g->lastwork.empty() ? std::string("-") : g->lastwork);
                if (bonus) {
                    setText(*summary, "bonusTxt", "+" + std::to_string(g->bonuspoints));
                    setText(*summary, "pcentTxt",
                            std::to_string(GradeRules::getTotalAverage(g->probscorrect, g->probsdone, 0)) + "%");
                }
                // The same raw score as the screen's details.
                setText(*summary, "rawTxt", GradebookDetails::rawScore(g->probscorrect, g->probstotal));
                setText(*summary, "finalTxt", std::to_string(g->score) + "%");
            }
            // Only the lesson's last sheet shows the summary. For 40 problems, 0 + 31 falls short
            // and hides it, while 31 + 31 reaches the end and shows it.
            summary->setVisible(start + PROBLEM_ROWS >= problems.size());
        }
        int empty = 0;
        for (int j = 0; j < PROBLEM_ROWS; ++j) {
            const std::string n = std::to_string(j);
            const size_t at = start + static_cast<size_t>(j);
            auto icon = page->childAs<platform::Clip>("icon" + n);
            if (at < problems.size()) {
                const auto& p = *problems[at];
                const auto t = GradebookDetails::rowTexts(p);
                setText(*page, "problem" + n, t.label);
                if (icon) {
                    // A mark other than these three gives 0, which hides the icon instead of
                    // leaving it on some frame.
                    const int frame = t.mark == "C" ? 1 : t.mark == "X" ? 2 : t.mark == "I" ? 3 : 0;
                    icon->setVisible(frame > 0);
                    if (frame > 0)
                        icon->gotoAndStop(frame);
                }
                setText(*page, "hint" + n, t.hint);
                setText(*page, "chance" + n, t.chance);
                setText(*page, "solution" + n, t.solution);
            } else {
                if (icon)
                    icon->setVisible(false);
                for (const char* part : {"problem", "hint", "chance", "solution"})
                    setText(*page, part + n, "");
                // Only empty rows from index 25 on are counted for the cover, so a short lesson
                // keeps 25 rows of the table, blank or not, and the count stays at 6 or below.
                if (j >= 25)
                    ++empty;
            }
        }
        // The cover rises one row per empty row and reaches down only to the
        // table's end, not past the paper.
        if (auto whiteout = page->childByName("whiteout")) {
            // With 28 problems, rows 28 to 30 are empty: the cover moves up 60 and becomes 61
            // high.
            whiteout->setVisible(empty > 0);
            whiteout->setY(whiteout->y() - WHITEOUT_STEP * empty);
            if (empty > 0)
                whiteout->setHeight(WHITEOUT_STEP * empty + 1);
        }
        pages.push_back(page);
        start += PROBLEM_ROWS;
    } while (start < problems.size());
    return pages;
}

// The heading must be stored before any page is built, because title() reads it. The first entry
// of the screen's lesson data is left out of print, and the size test keeps the iterator valid
// when that data is empty.
std::vector<std::shared_ptr<platform::Clip>> PrintUtil::makePages(const GradebookScreen& screen)
{
    _head = headText(screen);
    const auto& all = screen.getLessonData();
    std::vector<std::shared_ptr<LessonGrade>> lessons(all.size() > 1 ? all.begin() + 1 : all.end(), all.end());
    std::vector<std::shared_ptr<platform::Clip>> pages;
    if (_overView) {
        const int perPage = _showTime ? LESSONS_PER_PAGE : LESSONS_PER_PAGE_NO_TIMESTAMP;
        // Rounds up, so 51 lessons at 25 a page need (51 + 24) / 25 = 3 pages. The minimum of 1
        // prints an empty table when there are no lessons.
        const int count = std::max(1, static_cast<int>((lessons.size() + perPage - 1) / perPage));
        for (int p = 0; p < count; ++p)
            pages.push_back(overviewPage(lessons, p * perPage, count));
        return pages;
    }
    // The screen counts its selection with the dropped first entry, hence the minus one. A
    // selection of 0 or -1 matches no lesson, so without the all-pages flag no page is made.
    const int selected = screen.selectedIndex() - 1;
    for (int i = 0; i < static_cast<int>(lessons.size()); ++i)
        if (_allPages || i == selected)
            for (auto& page : lessonPages(lessons, i))
                pages.push_back(page);
    return pages;
}

// Measures the page in its own coordinates, so where it is parked does not matter. The image runs
// from the page's origin to its far edge: x 10 and width 590 at density 2 make 1200 pixels.
// Returns null if the buffer cannot be created.
std::shared_ptr<platform::PixelBuffer> PrintUtil::pageImage(platform::Clip& page, double density)
{
    const auto bounds = page.bounds(&page);
    auto image = platform::PixelBuffer::create(static_cast<int>((bounds.x + bounds.width) * density),
                                               static_cast<int>((bounds.y + bounds.height) * density), false,
                                               0xFF000000 | BACK_COLOR);
    if (!image)
        return nullptr;
    platform::Matrix scale{density, 0, 0, density, 0, 0};
    platform::Renderer::drawSnapshot(page, *image, scale, platform::ColorTransform{});
    return image;
}

// Changes the stage's colour and adds clips to it for the length of the run, so each return from
// here on must come after takeOff().
PrintUtil::Outcome PrintUtil::start(GradebookScreen& screen, PDFUtil& pdf)
{
    _error.clear();
    _printer.clear();
    auto* stage = screen.getStageForPrint();
    const uint32_t background = stage ? stage->backgroundColor() : 0;
    if (stage)
        stage->setBackgroundColor(0xFF000000 | BACK_COLOR);
    std::vector<std::shared_ptr<platform::Clip>> pages;
    // A throw leaves the page list empty, which sends the run to the Failed return below with the
    // message kept.
    try {
        pages = makePages(screen);
    } catch (const std::exception& e) {
        _error = e.what();
    }
    for (auto& page : pages) {
        page->moveTo(9000, 5000);
        if (stage)
            stage->addChild(page);
    }
    // Undoes the parking and restores the stage colour. The clips outlive their removal because
    // the page list still holds them.
    auto takeOff = [&] {
        for (auto& page : pages) {
            if (page->parent())
                page->parent()->removeChild(page.get());
            page->moveTo(0, 0);
        }
        if (stage)
            stage->setBackgroundColor(background);
    };
    if (pages.empty()) {
        takeOff();
        return Outcome::Failed;
    }
    if (!canPrint()) {
        takeOff();
        // The PDF maker keeps the pages and draws each when its turn comes.
        std::vector<PDFUtil::Sheet> sheets;
        // Each closure holds its own pointer to the clip, so the page lives on after this
        // function's list is gone. It can be drawn after the stage colour is restored, since
        // pageImage() fills its own background.
        for (const auto& page : pages)
            sheets.push_back([page] { return pageImage(*page, PDFUtil::DENSITY); });
        pdf.makeGradebook(std::move(sheets), _head);
        return Outcome::ToPdf;
    }
    platform::PrintJob job("Gradebook");
    Outcome outcome = Outcome::Printed;
    if (!job.start()) {
        outcome = Outcome::NotStarted;
    } else {
        // A page whose image could not be made is left out, and the others still go to the job.
        for (auto& page : pages)
            if (auto image = pageImage(*page))
                job.addPage(*image, DENSITY);
        if (!job.send()) {
            _error = "The gradebook could not be printed: " + job.error();
            outcome = Outcome::Failed;
        }
    }
    // Read before the outcome is returned, so the printer's name is also recorded for a job that
    // did not start or failed.
    _printer = job.printer();
    Debug::msg("PrintUtil: " + std::to_string(pages.size()) + " pages to " + job.printer() +
               (outcome == Outcome::Printed ? ", sent as job " + std::to_string(job.jobId()) : ", not printed"));
    takeOff();
    return outcome;
}

} // namespace qv
