#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

#include "GradebookKit.h"
#include "HeldPiece.h"
#include "PdfPages.h"
#include "PrivateCups.h"
#include "testing/LayoutCheck.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/ShareSheet.h"
#include "platform/storage/Storage.h"
#include "popups/Alert.h"
#include "views/base/PDFUtil.h"
#include "views/screens/gradebook/PrintUtil.h"

namespace qv::gradebooktest {
namespace {

using qv::testing::Gray;
using qv::testing::pageCount;
using qv::testing::render;

int run(const std::string& command)
{
    return std::system(command.c_str());
}

// Where a named child of a page design lies on the paper: a Letter page
// fitted to A4 (printed) or at its own size (the PDF).
struct Paper {
    double scale = 1, dx = 0, dy = 0;
    static Paper a4()
    {
        const double s = std::min(platform::PdfWriter::A4_WIDTH / 612, platform::PdfWriter::A4_HEIGHT / 792);
        return {s, (platform::PdfWriter::A4_WIDTH - 612 * s) / 2, (platform::PdfWriter::A4_HEIGHT - 792 * s) / 2};
    }
    int ink(const Gray& g, const char* design, const std::string& child) const
    {
        auto page = platform::ClassLibrary::instance().createAs<platform::Clip>(design);
        auto item = page ? page->childByName(child) : nullptr;
        if (!item)
            return -1;
        const auto r = item->bounds(page.get());
        return g.ink(dx + r.x * scale, dy + r.y * scale, r.width * scale, r.height * scale);
    }
};

class GradebookPrintE2E : public GradebookParentE2E {
protected:
    void TearDown() override
    {
        GradebookParentE2E::TearDown();
        platform::ShareSheet::setViewer("xdg-open");
    }
    void tapPrint()
    {
        tap(*screen()->header()->getRightButton());
        ASSERT_TRUE(settle([&] { return dialog() != nullptr; }, 3000, 10));
    }
    // The message's only button, after its fade-in.
    void closeMessage()
    {
        pass(1000);
        auto alert = std::dynamic_pointer_cast<Alert>(popups()->popupWindow());
        ASSERT_TRUE(alert && alert->buttonClips().size() == 1);
        tap(*alert->buttonClips()[0]);
        pass(1000);
        ASSERT_TRUE(idle());
    }
    // The pages of the print just made, as they went to the paper or the
    // PDF: made again from the same screen and choices, and checked as printed.
    void checkPrintedPages()
    {
        auto pages = PrintUtil::getInstance().makePages(*screen());
        ASSERT_FALSE(pages.empty());
        const auto& print = PrintUtil::getInstance();
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(qv::testing::LayoutCheck::report(qv::testing::LayoutCheck::checkPage(*pages[i], PrintUtil::DENSITY)),
                      "")
                << (print.overView() ? "the table" : "the lessons") << ", page " << i + 1;
    }
    // The date question's Yes (with the date column).
    void includeTheDate()
    {
        ASSERT_TRUE(settle(
            [&] { return dialog() && dialog()->messageField()->text().find("Date Last Worked On") != std::string::npos; },
            3000, 10));
        tap(*dialog()->btn1);
        pass(300);
    }
};

TEST_F(GradebookPrintE2E, theOverviewAndALessonPrintThroughThePrintService)
{
    PrivateCups cups;
    if (!cups.whyNot().empty())
        GTEST_SKIP() << "no private print service: " << cups.whyNot();
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    ASSERT_TRUE(PrintUtil::getInstance().canPrint());

    ASSERT_NO_FATAL_FAILURE(tapPrint());
    ASSERT_NO_FATAL_FAILURE(includeTheDate());
    ASSERT_TRUE(cups.waitForOutput()) << cups.log() << tail();
    ASSERT_TRUE(settle([&] { return popupShows(std::string("sent to the printer ") + PrivateCups::QUEUE); }, 3000, 10))
        << "the parent is told where the print went";
    ASSERT_NO_FATAL_FAILURE(closeMessage());
    checkPrintedPages();
    const Gray overview = render(cups.output(), 1, dir);
    ASSERT_GT(overview.width, 0);
    EXPECT_EQ(pageCount(cups.output()), 1);
    const Paper a4 = Paper::a4();
    const char* O = "printPageOverTimeAsset";
    EXPECT_GT(a4.ink(overview, O, "titleTxt"), 0);
    // Lesson 1 (1 of 2 right) and lesson 2 print their counts, score and date.
    for (const char* cell : {"lesson0", "total0", "complete0", "correct0", "score0", "date0", "score1", "date1"})
        EXPECT_GT(a4.ink(overview, O, cell), 0) << cell;
    // Lesson 3 was never tried: its label only.
    EXPECT_GT(a4.ink(overview, O, "lesson2"), 0);
    for (const char* cell : {"total2", "score2", "date2"})
        EXPECT_EQ(a4.ink(overview, O, cell), 0) << cell;
    const auto firstSize = std::filesystem::file_size(cups.output());

    // Lesson 1's details, the current lesson only.
    ASSERT_NO_FATAL_FAILURE(viewLesson(0));
    ASSERT_NO_FATAL_FAILURE(tapPrint());
    // Its count is the course's lessons, seven.
    EXPECT_EQ(dialog()->messageField()->text(),
              "Print Options:\n\nWould you like to print current screen \nor all final scores (7 pages)?");
    tap(*dialog()->btn1);
    pass(300);
    ASSERT_NO_FATAL_FAILURE(includeTheDate());
    ASSERT_TRUE(settle([&] { return cups.completedJobs() >= 2; }, 0, 1) || cups.waitForOutput(0));
    for (int i = 0; i < 100 && cups.completedJobs() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(cups.completedJobs(), 2) << cups.log();
    EXPECT_NE(std::filesystem::file_size(cups.output()), firstSize);
    checkPrintedPages();
    const Gray lesson = render(cups.output(), 1, dir);
    const char* S = "printPageSingleAsset";
    for (int j = 0; j < 8; ++j)
        EXPECT_GT(a4.ink(lesson, S, "problem" + std::to_string(j)), 0) << "row " << j;
    EXPECT_EQ(a4.ink(lesson, S, "problem8"), 0) << "no ninth problem";
    EXPECT_GT(a4.ink(lesson, S, "icon4"), 0) << "problem 2's mark";
    EXPECT_EQ(a4.ink(lesson, S, "icon5"), 0) << "problem 3 not tried";
}

TEST_F(GradebookPrintE2E, aJobTheQueueRefusesIsReportedNotPrinted)
{
    PrivateCups cups(false);
    if (!cups.whyNot().empty())
        GTEST_SKIP() << "no private print service: " << cups.whyNot();
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    ASSERT_NO_FATAL_FAILURE(tapPrint());
    ASSERT_NO_FATAL_FAILURE(includeTheDate());
    ASSERT_TRUE(settle([&] { return popupShows("could not be printed"); }, 3000, 10)) << tail();
    EXPECT_FALSE(std::filesystem::exists(cups.output()));
}

TEST_F(GradebookPrintE2E, withoutAPrinterThePdfIsSavedInTheDocumentsFolderAndOpened)
{
    const fs::path documents = dir / "Documents";
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    setenv("CUPS_SERVER", (dir / "no-cups.sock").c_str(), 1);
    cupsSetServer((dir / "no-cups.sock").c_str());
    platform::ShareSheet::setViewer("true");
    // What an export killed half-way in an earlier run left goes; a second
    // program's export still under way, a download's piece of another name
    // and the family's own files stay.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const fs::path cache = dir / "cache";
    fs::create_directories(documents);
    fs::create_directories(cache);
    const fs::path stale[] = {documents / (".Ann's Gradebook.pdf." + dead + ".3.part"),
                              cache / (".Gradebook.pdf." + dead + ".4.part")};
    const fs::path kept[] = {documents / "Notes.pdf.part", documents / "Letter.pdf",
                             documents / (".Ben's Gradebook.pdf." + dead + ".1.part")};
    for (const auto& file : stale)
        std::ofstream(file) << "%PDF-1.5 cut";
    for (const auto& file : kept)
        std::ofstream(file) << "the family's";
    // The second program's export holds its piece; the pid in the name is
    // a dead one's, reused.
    qv::testing::HeldPiece running(kept[2]);
    ASSERT_NO_FATAL_FAILURE(openAnnsGradebook());
    for (const auto& file : stale)
        EXPECT_FALSE(fs::exists(file)) << file << " stays after the start";
    for (const auto& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
    running.end();
    fs::remove(kept[2]);
    // A file of the family's under the name the export takes stays as it is;
    // the export goes beside it.
    const std::string name = PDFUtil::shareName(PrintUtil::headText(*screen()));
    const std::string family = "%PDF-1.4 last term's gradebook";
    std::ofstream(documents / name, std::ios::binary) << family;
    ASSERT_FALSE(PrintUtil::getInstance().canPrint());
    ASSERT_NO_FATAL_FAILURE(tapPrint());
    ASSERT_NO_FATAL_FAILURE(includeTheDate());
    // The PDF dialog, then the wait message that counts the pages.
    ASSERT_TRUE(settle(
        [&] { return dialog() && dialog()->messageField()->text().find("saves a PDF file") != std::string::npos; },
        3000, 10));
    EXPECT_EQ(PDFUtil::getInstance().totalPages(), 1);
    tap(*dialog()->btn1);
    ASSERT_TRUE(settle([&] { return PDFUtil::getInstance().lastWritten().ok; }, 3000, 10)) << tail();
    const auto& written = PDFUtil::getInstance().lastWritten();
    ASSERT_TRUE(settle([&] { return popupShows(written.sharedPath); }, 3000, 10)) << "the message names where it went";
    EXPECT_EQ(fs::path(written.cachePath).filename(), "Gradebook.pdf");
    const fs::path stem = fs::path(name).stem();
    EXPECT_EQ(fs::path(written.sharedPath), documents / (stem.string() + " (2).pdf"));
    EXPECT_EQ(fs::path(written.sharedPath).filename().string().rfind("Ann's ", 0), 0u);
    std::ifstream familyFile(documents / name, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(familyFile), {}) == family) << "the family's file changed";
    for (const auto& folder : {documents, cache})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a piece stays: " << entry.path();
    // The tools get a copy under a plain name.
    const fs::path pdf = dir / "shared.pdf";
    fs::copy_file(written.sharedPath, pdf, fs::copy_options::overwrite_existing);
    EXPECT_EQ(pageCount(pdf), 1);
    checkPrintedPages();
    const Gray page = render(pdf, 1, dir);
    ASSERT_EQ(page.width, 612);
    const Paper own;
    EXPECT_GT(own.ink(page, "printPageOverTimeAsset", "score0"), 0);
    EXPECT_EQ(own.ink(page, "printPageOverTimeAsset", "score2"), 0);
    // Every other page this gradebook prints as: the table without the date
    // (twice the rows) and each lesson's pages, with and without it.
    auto& print = PrintUtil::getInstance();
    print.setAllPages(true);
    for (bool overview : {true, false})
        for (bool time : {true, false}) {
            print.setOverView(overview);
            print.setShowTime(time);
            checkPrintedPages();
        }
    if (const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS"))
        run("pdftoppm -png -r 96 -singlefile '" + pdf.string() + "' '" +
            (fs::path(out) / "docs" / "gradebook-printed-page").string() + "'");
    unsetenv("XDG_DOCUMENTS_DIR");
    cupsSetServer(nullptr);
    unsetenv("CUPS_SERVER");
}

} // namespace
} // namespace qv::gradebooktest
