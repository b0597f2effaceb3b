/*
 * Pins down the string, number and panel helpers of PSUtility with literal inputs and expected
 * results. The earlier tests call functions that depend on their arguments alone. The later ones
 * also touch shared state: the course number in Config, and the box list that getTextCount leaves
 * behind for getTextCountFields and isUsingFauxInput to report. The panel test therefore counts
 * the boxes of a panel before it reads the list.
 */
#include <gtest/gtest.h>

#include "constants/Config.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSUtility.h"

namespace qv {
namespace {

using Parts = std::vector<std::string>;
const std::string pi = "\u03C0";

TEST(PSUtilityTest, numbersReadAndCompareByValue)
{
    struct Case {
        const char* text;
        // An empty optional means that the text is refused as a number, which is not the same as
        // reading it as 0.
        std::optional<std::string> number;
    };
    // Equal values share one normal text: 07 and 7.0 both give 7, -2.50 loses its last zero and -0
    // its sign. Exponents are written out, so 5e-1 gives 0.5. A comma, a hex prefix, an unfinished
    // exponent or a trailing letter gives no number at all, not the digits read so far.
    const Case cases[] = {
        {"  7 ", "7"}, {"+7", "7"}, {"07", "7"}, {"7.0", "7"}, {"5e-1", "0.5"}, {".5", "0.5"},
        {"3.", "3"}, {"-0", "0"}, {"-2.50", "-2.5"}, {"1E3", "1000"}, {"0.000001", "0.000001"},
        {"", std::nullopt}, {"  ", std::nullopt}, {".", std::nullopt}, {"1,000", std::nullopt},
        {"0x10", std::nullopt}, {"Infinity", std::nullopt}, {"1e", std::nullopt}, {"--1", std::nullopt},
        {"2x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PSUtility::numberText(c.text), c.number) << "'" << c.text << "'";
    // These values have 20 digits and the unequal pair differs only in the last one. A double
    // holds about 16 digits, so a comparison by way of double would call that pair equal too.
    EXPECT_TRUE(PSUtility::equalAsNumbers("12345678901234567890", "12345678901234567890.0"));
    EXPECT_FALSE(PSUtility::equalAsNumbers("12345678901234567890", "12345678901234567891"));
}

TEST(PSUtilityTest, symbolAndCommaChecks)
{
    EXPECT_FALSE(PSUtility::correctSymbolPlacement("5-"));
    EXPECT_FALSE(PSUtility::correctSymbolPlacement("+-5"));
    EXPECT_TRUE(PSUtility::correctSymbolPlacement("-5"));
    // A second decimal point does not fail this check, so true does not mean that the text is a
    // number.
    EXPECT_TRUE(PSUtility::correctSymbolPlacement("3.1.4"));

    struct Case {
        const char* text;
        bool ok;
    };
    // Groups behind a comma need three digits and the lead one to three: 1,00 has a short group
    // and 1234,567 a long lead. A lead of zero fails as well. The pair of signs passes, but (2,3)
    // does not, so a numeric pair written as one text counts as misuse.
    const Case commas[] = {
        {"1,000", true}, {"1,00", false}, {"0,123", false}, {"12,345.67", true}, {"1,000.", true},
        {"(+,-)", true}, {"(2,3)", false}, {"-1,234,567", true}, {"1234,567", false}, {"12", true},
        {",123", false}, {"1,000,", false},
    };
    for (const Case& c : commas)
        EXPECT_EQ(PSUtility::isCommaUsageCorrect(c.text), c.ok) << c.text;
    EXPECT_TRUE(PSUtility::hasCommaMisuse({"1,000", "1,00"}));
    EXPECT_FALSE(PSUtility::hasCommaMisuse({"1,000", "2"}));
    // Commas are taken out of any text, not just out of numbers.
    EXPECT_EQ(PSUtility::removeComma({"1,000", "a,b"}), (Parts{"1000", "ab"}));
    // The pi letter takes several bytes and has to come through lower-casing intact.
    EXPECT_EQ(PSUtility::convertLowerCase({"AbC", pi}), (Parts{"abc", pi}));
    EXPECT_TRUE(PSUtility::isInteger("12"));
    EXPECT_FALSE(PSUtility::isInteger("12."));
    // The result is 2, the digits between the two points, and not the 1 behind the last point.
    EXPECT_EQ(PSUtility::decimalPlaces("3.14.5"), 2);
    EXPECT_EQ(PSUtility::decimalPlaces("3"), 0);
}

TEST(PSUtilityTest, boxTextsAreTrimmedAndLeadingPointsGetAZero)
{
    EXPECT_EQ(PSUtility::normaliseBoxText(" .75 "), "0.75");
    // Only a point at the very start with digits behind it gets the zero. A lone point, or a point
    // behind a minus sign, stays as typed.
    EXPECT_EQ(PSUtility::normaliseBoxText("."), ".");
    EXPECT_EQ(PSUtility::normaliseBoxText("-.5"), "-.5");
    EXPECT_EQ(PSUtility::normaliseBoxText(""), "");
}

TEST(PSUtilityTest, flexiRegroupsBoxesByTheExpectedShapes)
{
    // Each expected part takes as many boxes as it has values and puts its own separators between
    // them. Here 3/4 uses boxes 1 and 2, !5 uses box 3, 2!3 uses boxes 4 and 5, and 6 uses the
    // last one.
    EXPECT_EQ(PSUtility::getRawUserAnswerFlexi({"3", "4", "5", "2", "3", "6.0"}, {"3/4", "!5", "2!3", "6"}),
        (Parts{"3/4", "!5", "2!3", "6"}));
    // Boxes come back in normal number form: +3 gives 3 here, as 6.0 gave 6 above.
    EXPECT_EQ(PSUtility::getRawUserAnswerFlexi({"1", "2", "3", "+3"}, {"1/2/3", "3"}), (Parts{"1/2/3", "3"}));
    // Too few boxes never reads past the end, and an empty box stays empty.
    EXPECT_EQ(PSUtility::getRawUserAnswerFlexi({"1"}, {"1/2", "3"}), (Parts{"1/", ""}));
}

TEST(PSUtilityTest, listHelpers)
{
    EXPECT_EQ(PSUtility::genReverseStringArray({"AB", "CD"}), (Parts{"AB|BA", "CD|DC"}));
    // The reversal goes by character. Swapping the bytes of the pi letter would leave broken text.
    EXPECT_EQ(PSUtility::genReverseStringArray({"A" + pi}), (Parts{"A" + pi + "|" + pi + "A"}));
    // The # and what follows it are dropped, and the rest is split at the slash so that each box
    // gets its own text.
    EXPECT_EQ(PSUtility::prepareAnsDispFB({"1/2#0", "3"}), (Parts{"1", "2", "3"}));
    // With nothing in front of the ! the first part is empty, so 7 keeps the second place.
    EXPECT_EQ(PSUtility::prepareAnsDispFB({"!7"}), (Parts{"", "7"}));
    EXPECT_EQ(PSUtility::prepareAnsDispFB({"4.5#0.1", "2"}), (Parts{"4.5", "2"}));
    EXPECT_EQ(PSUtility::getRawUserAnswerMulti({true, false, true}, {"a", "b", "c"}), (Parts{"a", "c"}));
    EXPECT_EQ(PSUtility::brackets("3,4"), "(3,4)");
    EXPECT_EQ(PSUtility::brackets("x", "[]"), "[x]");
    EXPECT_TRUE(PSUtility::isProblemCustomContent(PS::MIX_PROOF));
    EXPECT_FALSE(PSUtility::isProblemCustomContent("TXT_NINPUT"));
}

TEST(PSUtilityTest, numConvertEvalCheckRewritesOnlyAWholeNumberAndOneLetter)
{
    // The course number is global, so it is saved here and put back at the end. The checks in
    // between are EXPECT, which does not return on failure, so a failing row still reaches the
    // restore.
    int saved = Config::COURSE_NUMBER;
    Config::COURSE_NUMBER = 9;
    struct Case {
        std::string in;
        std::string out;
    };
    // A leading 1, a plus sign and leading zeros go when a single letter follows the whole number:
    // +2 with pi gives 2 with pi, and 02x gives 2x. A plain number such as 007 is left alone under
    // this course number.
    const Case cases[] = {
        {"1" + pi, pi}, {"+2" + pi, "2" + pi}, {"02x", "2x"}, {"x", "x"}, {"12", "12"}, {"007", "007"},
        {"0.7", "0.7"},
        // Nothing after the first letter is dropped, and no fraction is cut.
        {"3x+1", "3x+1"}, {"2.5x", "2.5x"}, {"-" + pi, "-" + pi}, {"2xy", "2xy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PSUtility::numConvertEvalCheck({c.in}), Parts{c.out}) << c.in;

    // Under course 4 a padded number is replaced by the literal text wrong, while 0.7, whose zero
    // stands before a point, is kept.
    Config::COURSE_NUMBER = 4;
    EXPECT_EQ(PSUtility::numConvertEvalCheck({"007", "0.7", "-05"}), (Parts{"wrong", "0.7", "wrong"}));
    Config::COURSE_NUMBER = saved;
}

TEST(PSUtilityTest, panelInspectionFindsBoxesAndOptions)
{
    auto panel = std::make_shared<platform::Clip>();
    for (int n = 1; n <= 3; ++n) {
        auto box = std::make_shared<platform::TextBox>();
        box->setName("textBox" + std::to_string(n));
        box->setType(platform::TextBoxType::Input);
        panel->addChild(box);
    }
    // Counting also fills the list that the next checks read, so it has to come first.
    EXPECT_EQ(PSUtility::getTextCount(panel), 3);
    EXPECT_FALSE(PSUtility::isUsingFauxInput());
    EXPECT_EQ(PSUtility::getTextCountFields().size(), 3u);
    // The setup above sets no restriction. Digits, comma, point and signs are expected once the
    // boxes have been counted.
    EXPECT_EQ(PSUtility::getTextCountFields()[0]->restriction(), std::string("0123456789,.+-"));

    PSUtility::boxTextField(panel, 1)->setText(" .75 ");
    PSUtility::boxTextField(panel, 3)->setText("4");
    // The result is a box number counted from 1, and -1 means that no box is empty.
    EXPECT_EQ(PSUtility::nextEmptyTextID(panel, 3), 2);
    // An empty box gives an empty text, so the values behind it keep their position.
    EXPECT_EQ(PSUtility::getRawUserAnswer(panel, 3), (Parts{"0.75", "", "4"}));
    PSUtility::boxTextField(panel, 2)->setText("x");
    EXPECT_EQ(PSUtility::nextEmptyTextID(panel, 3), -1);

    // A panel without boxes empties the lists and keeps the kind.
    EXPECT_EQ(PSUtility::getTextCount(std::make_shared<platform::Clip>()), 0);
    EXPECT_TRUE(PSUtility::getTextCountFields().empty());
    EXPECT_FALSE(PSUtility::isUsingFauxInput());

    auto options = std::make_shared<platform::Clip>();
    // option2 is added first, yet option1 leads the result below, so the order does not follow the
    // order of the children.
    for (const char* name : {"option2", "option1"}) {
        auto item = std::make_shared<platform::Clip>();
        item->setName(name);
        options->addChild(item);
    }
    auto tabs = std::make_shared<platform::Clip>();
    tabs->setName("tabGroup");
    auto button = std::make_shared<platform::Clip>();
    button->setName("buttonA");
    tabs->addChild(button);
    options->addChild(tabs);
    EXPECT_EQ(PSUtility::getOptionNameArray(options), (Parts{"option1", "option2", "buttonA"}));
}

} // namespace
} // namespace qv
