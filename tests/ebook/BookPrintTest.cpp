#include <cstdio>

#include "PdfPages.h"
#include "PrivateCups.h"
#include "ReaderKit.h"
#include "ebook/utils/BookPrinter.h"
#include "ebook/utils/PageFit.h"
#include "ebook/vo/PrintTaskVO.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/ShareSheet.h"
#include "testing/LayoutCheck.h"
#include "views/base/PDFUtil.h"

using namespace qv;
using namespace qv::ebook;
using namespace qv::ebook::test;

namespace {

using qv::testing::Gray;
using qv::testing::pageCount;
using qv::testing::render;

struct BookPrint : ReaderCore {
    void TearDown() override
    {
        ReaderCore::TearDown();
        Storage::setInstance(nullptr);
    }
    // Chapter 1 of the book strip: lessons 1 and 2 and the quiz, five pages.
    std::shared_ptr<PrintTaskVO> chapterOne()
    {
        const auto& pages = reader()->getPages(false);
        return std::make_shared<PrintTaskVO>("Lesson 1: Functions and their values",
                                             std::vector<PrintTaskVO::Page>(pages.begin(), pages.begin() + 5), 1);
    }
    // The task's pages checked as they go on their sheets: fitted, on white.
    static void checkSheets(const PrintTaskVO& task, double sheetWidth, double sheetHeight)
    {
        for (size_t i = 0; i < task.pages().size(); ++i) {
            auto& page = *task.pages()[i];
            const auto r = page.bounds(&page);
            const PageFit fit = PageFit::onSheet(r.right(), r.bottom(), sheetWidth, sheetHeight);
            const platform::Matrix at{fit.scale * BookPrinter::DENSITY, 0, 0, fit.scale * BookPrinter::DENSITY,
                                      fit.x * BookPrinter::DENSITY, fit.y * BookPrinter::DENSITY};
            EXPECT_EQ(qv::testing::LayoutCheck::report(qv::testing::LayoutCheck::checkItem(
                          page, at, int(sheetWidth * BookPrinter::DENSITY), int(sheetHeight * BookPrinter::DENSITY),
                          0xFFFFFF)),
                      "")
                << "sheet " << i + 1;
        }
    }
    // The text line of a page printed at the top left of its fitted page: (40, 40) of 768 by 994.
    static int lineInk(const Gray& g, double sheetWidth, double sheetHeight)
    {
        const PageFit fit = PageFit::onSheet(768, 994, sheetWidth, sheetHeight);
        return g.ink(fit.x + 40 * fit.scale, fit.y + 40 * fit.scale, 400 * fit.scale, 30 * fit.scale);
    }
};

// A chapter printed to the private queue: one A4 sheet per page, each page whole on its
// sheet, the pages back in their strip afterwards and the task emptied.
TEST_F(BookPrint, AChapterGoesToThePrintService)
{
    gradebooktest::PrivateCups cups;
    if (!cups.whyNot().empty())
        GTEST_SKIP() << "no private print service: " << cups.whyNot();
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0), true));
    auto task = chapterOne();
    EXPECT_EQ(task->title(), "Print Chapter 1");
    auto first = task->pages().front();
    auto* strip = first->parent();
    const double scale = first->scaleX();
    int pdfEvents = 0;
    book->addEventListener(EBook::EVENT_PRINT_CREATING_EBOOK_PDF, [&](platform::Event&) { ++pdfEvents; });

    checkSheets(*task, platform::PdfWriter::A4_WIDTH, platform::PdfWriter::A4_HEIGHT);
    book->controller()->print(task);
    EXPECT_EQ(reader()->lastPrint(), BookPrinter::Outcome::Printed) << reader()->printer()->lastError();
    EXPECT_EQ(pdfEvents, 0);
    EXPECT_TRUE(task->pages().empty());
    EXPECT_EQ(first->parent(), strip);
    EXPECT_EQ(first->scaleX(), scale);
    ASSERT_TRUE(cups.waitForOutput()) << cups.log();
    EXPECT_EQ(pageCount(cups.output()), 5);
    for (int p = 1; p <= 5; ++p) {
        const Gray g = render(cups.output(), p, base);
        ASSERT_NEAR(g.width, 595, 1) << "A4";
        EXPECT_GT(lineInk(g, platform::PdfWriter::A4_WIDTH, platform::PdfWriter::A4_HEIGHT), 20) << "page " << p;
        EXPECT_EQ(g.ink(0, 0, 595, 2), 0) << "the page fits below the sheet's top edge";
    }
}

// Without a print service the task goes to the PDF maker: the host hears it, and the
// file, named after the title, holds one sheet of the page area per page.
TEST_F(BookPrint, WithoutAPrinterThePagesBecomeAPdf)
{
    setenv("XDG_DOCUMENTS_DIR", (base / "Documents").c_str(), 1);
    setenv("CUPS_SERVER", (base / "no-cups.sock").c_str(), 1);
    cupsSetServer((base / "no-cups.sock").c_str());
    platform::ShareSheet::setViewer("true");
    // The PDF maker writes to the application's cache folder.
    Storage::setInstance(std::shared_ptr<Storage>(storage.get(), [](Storage*) {}));
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0), true));
    int pdfEvents = 0;
    book->addEventListener(EBook::EVENT_PRINT_CREATING_EBOOK_PDF, [&](platform::Event& e) {
        EXPECT_TRUE(e.bubbles());
        ++pdfEvents;
    });
    auto task = chapterOne();
    checkSheets(*task, 556, 830);
    book->controller()->print(task);
    EXPECT_EQ(pdfEvents, 1);
    EXPECT_EQ(reader()->lastPrint(), BookPrinter::Outcome::ToPdf);
    auto& pdf = PDFUtil::getInstance();
    ASSERT_EQ(pdf.totalPages(), 5);
    pdf.makePDF();
    for (int i = 0; i < 5; ++i)
        pdf.addPDFPage();
    const auto& written = pdf.lastWritten();
    ASSERT_TRUE(written.ok) << written.message;
    EXPECT_EQ(fs::path(written.cachePath).filename(), "Print Chapter 1.pdf");
    EXPECT_EQ(fs::path(written.sharedPath).parent_path(), base / "Documents");
    const fs::path file = base / "book.pdf";
    fs::copy_file(written.cachePath, file, fs::copy_options::overwrite_existing);
    EXPECT_EQ(pageCount(file), 5);
    const Gray g = render(file, 3, base);
    ASSERT_EQ(g.width, 556) << "a sheet of the page area";
    EXPECT_GT(lineInk(g, 556, 830), 20);
    platform::ShareSheet::setViewer("xdg-open");
    cupsSetServer(nullptr);
    unsetenv("CUPS_SERVER");
    unsetenv("XDG_DOCUMENTS_DIR");
}

} // namespace
