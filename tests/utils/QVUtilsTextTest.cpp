/*
 * Checks the cutting, one-step fitting and point-by-point reducing of single-line text by
 * measuring real text boxes. Fonts are loaded once for the suite, so the expectations are computed
 * from measured widths instead of being written down as pixel counts. A test typically measures
 * the title at size 20, makes a field some fraction of that width, calls the helper and reads the
 * text, size or position back from the box. The size found in the box's format is the result that
 * the fits leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

using qv::QVUtils;
using namespace qv::platform;

// The one-line fits against the real metrics of text boxes in the label font.
namespace {

const std::string LONG_TITLE = "Section Twelve Certificate of Completion (Lesson 118)";

struct QVUtilsTextFit : ::testing::Test {
    static void SetUpTestSuite()
    {
        const char* root = std::getenv("QV_SOURCE_DIR");
        // The path is built from this variable, and a std::string made from a null pointer is
        // undefined behaviour, so the assertion has to return before the next line.
        ASSERT_NE(root, nullptr) << "QV_SOURCE_DIR is not set; run the tests through ctest";
        ASSERT_TRUE(FontRegistry::loadConfig(std::string(root) + "/package/fonts/fonts.conf"));
    }

    static std::shared_ptr<TextBox> field(double width, double height = 40, double size = 20)
    {
        auto box = std::make_shared<TextBox>();
        TextFormat format;
        format.font = "Vantrel";
        format.size = size;
        box->setDefaultTextFormat(format);
        box->setSize(width, height);
        return box;
    }

    // The width of the text alone at a size.
    static double widthAt(const std::string& text, double size)
    {
        // The probe is far wider than the texts used here, so its width does not limit what is
        // measured.
        auto probe = field(10000, 100, size);
        probe->setText(text);
        return probe->textWidth();
    }

    static double sizeOf(const TextBox& box) { return box.textFormat().size.value(); }
};

} // namespace

TEST_F(QVUtilsTextFit, cutLeavesAFittingTextAlone)
{
    auto box = field(1000);
    QVUtils::cutSinglelineText("Short", *box);
    EXPECT_EQ(box->text(), "Short");
}

TEST_F(QVUtilsTextFit, cutShortensAWideTextToAPrefixAndTheSuffix)
{
    auto box = field(200);
    QVUtils::cutSinglelineText(LONG_TITLE, *box);
    std::string shown = box->text();
    // At least one kept character plus the three dots. The check must stop the test here, because
    // size() - 3 is unsigned and would wrap for a shorter string.
    ASSERT_GE(shown.size(), 4u);
    ASSERT_EQ(shown.substr(shown.size() - 3), "...");
    std::string kept = shown.substr(0, shown.size() - 3);
    EXPECT_FALSE(kept.empty());
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(LONG_TITLE.rfind(kept, 0), 0u) << shown;
    EXPECT_LT(kept.size(), LONG_TITLE.size());
    // The cut lies about two characters' widths short of the field's edge.
    EXPECT_LT(widthAt(kept, 20), 200);

    box = field(200);
    QVUtils::cutSinglelineText(LONG_TITLE, *box, " (more)");
    shown = box->text();
    EXPECT_EQ(shown.substr(shown.size() - 7), " (more)");
}

TEST_F(QVUtilsTextFit, cutOfAFieldNarrowerThanTwoCharactersShowsTheSuffixAlone)
{
    // At size 20 two capital Ws are wider than 12, so no room is left for a kept character.
    auto box = field(12);
    QVUtils::cutSinglelineText("WWWWWW", *box);
    EXPECT_EQ(box->text(), "...");
}

TEST_F(QVUtilsTextFit, cutCountsCharactersNotBytes)
{
    auto box = field(150);
    const std::string accented = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                 "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    QVUtils::cutSinglelineText(accented, *box);
    std::string shown = box->text();
    ASSERT_EQ(shown.substr(shown.size() - 3), "...");
    // An accented letter takes two bytes in UTF-8 here, so an odd number of kept bytes would mean
    // a cut through the middle of one.
    EXPECT_EQ((shown.size() - 3) % 2, 0u) << "a character was split";
}

TEST_F(QVUtilsTextFit, fitShrinksOnceInProportionLessTheStep)
{
    // A field that holds four fifths of the text at size 20: floor(20 * 0.8) - 0.5.
    double full = widthAt(LONG_TITLE, 20);
    auto box = field(full * 200 / 250);
    QVUtils::fitSinglelineText(LONG_TITLE, *box);
    EXPECT_DOUBLE_EQ(sizeOf(*box), 15.5);
    EXPECT_LE(box->textWidth(), box->boxWidth());

    auto wide = field(full + 50);
    QVUtils::fitSinglelineText(LONG_TITLE, *wide);
    EXPECT_DOUBLE_EQ(sizeOf(*wide), 20) << "a fitting text keeps its size";

    // Within the field but not within the field less the margin; the size is
    // taken from the whole width.
    auto margined = field(full + 10);
    // The step is 5 and the margin 33. The text fits in full + 10 but not in full + 10 - 33, so it
    // is shrunk. The ratio uses the whole width and is just above 1: for a full width of 500,
    // floor(20 * 510 / 500) = 20, and less the step that gives 15.
    QVUtils::fitSinglelineText(LONG_TITLE, *margined, 5, false, 33);
    EXPECT_DOUBLE_EQ(sizeOf(*margined), std::floor(20 * (full + 10) / full) - 5);
}

TEST_F(QVUtilsTextFit, fitNeverGoesBelowTheMinimumSize)
{
    // With a width of 3 the proportional size rounds down to 0 for a text over 60 wide, and the
    // step of 5 would take it to -5. The minimum has to catch this.
    auto box = field(3);
    QVUtils::fitSinglelineText(LONG_TITLE, *box, 5);
    EXPECT_DOUBLE_EQ(sizeOf(*box), QVUtils::MIN_FONT_SIZE);
}

TEST_F(QVUtilsTextFit, fitWithRecenterTakesTheTextsHeightAroundTheOldMiddle)
{
    double full = widthAt(LONG_TITLE, 20);
    auto box = field(full / 2, 80);
    box->moveTo(10, 100.3);
    QVUtils::fitSinglelineText(LONG_TITLE, *box, 0.2, true);

    // A second box at the size that was reached gives the text's own height: auto-sizing shrinks
    // the probe's box around the text, so its box height can be read as the expected value.
    auto probe = field(10, 10, sizeOf(*box));
    probe->setText(LONG_TITLE);
    probe->setAutoSize(AutoSize::Center);
    double textHeight = probe->boxHeight();
    EXPECT_EQ(box->autoSize(), AutoSize::None);
    EXPECT_DOUBLE_EQ(box->boxHeight(), textHeight + 4);
    // The extra 4 in the height does not enter the position. With a text height of 20 the box
    // becomes 24 high, and y is ceil(100.3 + 30) = 131.
    EXPECT_DOUBLE_EQ(box->y(), std::ceil(100.3 + (80 - textHeight) / 2));

    // A multi-line field is not re-centred.
    auto multi = field(full / 2, 80);
    multi->setMultiline(true);
    multi->moveTo(10, 100);
    QVUtils::fitSinglelineText(LONG_TITLE, *multi, 0.2, true);
    EXPECT_DOUBLE_EQ(multi->y(), 100);
    EXPECT_DOUBLE_EQ(multi->boxHeight(), 80);
}

TEST_F(QVUtilsTextFit, reduceShrinksPointByPointUntilTheTextFits)
{
    double full = widthAt(LONG_TITLE, 20);
    auto box = field(full * 0.7);
    double reached = QVUtils::reduceSinglelineText(LONG_TITLE, *box);
    EXPECT_LT(reached, 20);
    EXPECT_LE(box->textWidth(), box->boxWidth());
    // Together with the check above, this pins the result to the first whole-point reduction that
    // fits, not just to some size that does.
    EXPECT_GT(widthAt(LONG_TITLE, reached + 1), box->boxWidth()) << "one point larger would not fit";
    EXPECT_DOUBLE_EQ(reached, sizeOf(*box));

    auto roomy = field(full + 20);
    EXPECT_DOUBLE_EQ(QVUtils::reduceSinglelineText(LONG_TITLE, *roomy), 20);
}

TEST_F(QVUtilsTextFit, reduceStopsAtItsBudgetOrAtTheMinimumSize)
{
    struct Case {
        double startSize;
        int budget;
        double reached;
    };
    const Case cases[] = {
        {100, -1, 41},     // 59 reductions by default, not 60
        {100, 0, 41},
        {100, 5, 96},      // a budget of N allows N - 1
        {100, 1, 100},
        {20, -1, 1},       // the minimum comes first
        {20, 1000000, 1},  // a huge budget still ends
    };
    for (const auto& c : cases) {
        // A field 2 wide keeps the text from fitting, so only the budget or the minimum can end
        // the loop. From 100, the default makes 59 reductions to 41 and a budget of 5 makes four
        // to 96; from 20, nineteen reductions reach 1 first.
        auto box = field(2, 40, c.startSize);
        EXPECT_DOUBLE_EQ(QVUtils::reduceSinglelineText(LONG_TITLE, *box, c.budget), c.reached)
            << c.startSize << " budget " << c.budget;
    }
}
