/*
 * Checks the two calculations behind printing, the title made from a selection and the place of a
 * page on the sheet.
 */
#include <gtest/gtest.h>

#include "ebook/utils/PageFit.h"
#include "ebook/vo/PrintTaskVO.h"

using namespace qv::ebook;

namespace {

TEST(BookPrinting, Titles)
{
    struct Row {
        std::string source;
        int chapter;
        bool appendix;
        std::string title;
    };
    // The first part loses what follows its colon, while the end of a range keeps it. A chapter of
    // -1 means none, so 0 still gives a title, and the appendix flag wins over the chapter.
    const std::vector<Row> rows = {
        {"Lesson 3: Shifts", -1, false, "Print Lesson 3"},
        {"Lesson 1: What's a Function? - Lesson 7: Inverse Functions", -1, false,
         "Print Lesson 1 to Lesson 7: Inverse Functions"},
        {"All Chapter Tests", -1, false, "Print All Chapter Tests"},
        {"Answer Key", -1, false, "Print Answer Key"},
        {"A - B: c", -1, false, "Print A to B: c"},
        {"Lesson 3: Shifts", 2, false, "Print Chapter 2"},
        {"Lesson 3: Shifts", 0, false, "Print Chapter 0"},
        {"Appendix A: Key words", 2, true, "Print All Appendices"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PrintTaskVO::makeTitle(r.source, r.chapter, r.appendix), r.title) << r.source;
    // Null pages are counted like others until dispose empties the list.
    PrintTaskVO task("Lesson 3: Shifts", {nullptr, nullptr});
    EXPECT_EQ(task.title(), "Print Lesson 3");
    EXPECT_EQ(task.pages().size(), 2u);
    task.dispose();
    EXPECT_TRUE(task.pages().empty());
}

TEST(BookPrinting, PagesFitTheSheetCentred)
{
    struct Row {
        double w, h, sheetW, sheetH, scale, x, y;
    };
    // The tighter side sets the scale: 500 / 1000 = 0.5 against 800 / 1500 = 0.53, and y = (800 -
    // 750) / 2 = 25.
    const std::vector<Row> rows = {
        {1000, 1500, 500, 800, 0.5, 0, 25},
        {768, 994, 556, 830, 556.0 / 768, 0, (830 - 994 * 556.0 / 768) / 2},
        {2000, 500, 556, 830, 556.0 / 2000, 0, (830 - 500 * 556.0 / 2000) / 2},
        {100, 830, 556, 830, 1, 228, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        auto fit = PageFit::onSheet(r.w, r.h, r.sheetW, r.sheetH);
        EXPECT_DOUBLE_EQ(fit.scale, r.scale);
        EXPECT_NEAR(fit.x, r.x, 1e-9);
        EXPECT_NEAR(fit.y, r.y, 1e-9);
    }
    // A page without size must not lead to a division by zero.
    auto empty = PageFit::onSheet(0, 0, 556, 830);
    EXPECT_EQ(empty.scale, 1);
}

} // namespace
