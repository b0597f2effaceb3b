/*
 * Checks how answers are shown back to the student and how typed answers reach the problem type.
 * Card tests create a "FeedbackPanel" clip, build a type through the shared fixture and call
 * setDisplay with the stored answer, whose box values are joined by "@"; they then read named
 * children or gather the text drawn below an item. Other tests feed the template builder, the
 * token rows and the decimal bar directly. Faux input tests install a shared input set between
 * build() and init(), send key events and read the resulting messages from sent. The final test
 * renders cards to pixels and can also save them as pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "ProblemTypesKit.h"
#include "components/FauxTextInputs.h"
#include "constants/UIMessages.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextLayout.h"
#include "problemtypes/FeedbackParseCustFB.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/TextFieldDecimalBar.h"
#include "problemtypes/text/TXT_2INPUT_REPEATING.h"
#include "testing/LayoutCheck.h"

namespace qv {
namespace {

using platform::Clip;
using platform::Container;
using platform::DisplayItem;
using platform::TextBox;
using problemtypeskit::TypeFixture;

std::string text(const std::shared_ptr<Clip>& card, const char* name)
{
    auto field = card->childAs<TextBox>(name);
    return field ? field->text() : "<none>";
}

// Every text piece below the item, in tree order.
void collect(const DisplayItem& item, std::vector<const TextBox*>& out)
{
    // The two casts are independent, not either-or: an item that is both a text box and a
    // container would add itself first and then its children.
    if (auto* t = dynamic_cast<const TextBox*>(&item))
        out.push_back(t);
    if (auto* c = dynamic_cast<const Container*>(&item)) {
        for (const auto& child : c->children())
            collect(*child, out);
    }
}

// Joins the pieces with no separator, so layout is lost: a fraction of 6 over 8 reads "68". The
// expected strings in the tests below are written that way.
std::string drawnText(const DisplayItem& item)
{
    // Borrowed pointers into the item's tree; they are used up before the function returns, while
    // the caller's item is still alive.
    std::vector<const TextBox*> pieces;
    collect(item, pieces);
    std::string out;
    for (const TextBox* t : pieces)
        out += t->text();
    return out;
}

// Width checks need the probe and the measured field to share one format, because text widths
// depend on it.
platform::TextFormat format24()
{
    platform::TextFormat f;
    f.size = 24;
    f.color = 0;
    return f;
}

// GoogleTest makes a new fixture object for every test, so each test starts with its own card.
// Within a test the card can be shown again through type->setDisplay, which is how leftovers of an
// earlier display are caught.
struct CardTest : TypeFixture {
    std::shared_ptr<Clip> card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");

    // Builds the type anew and shows the card once. Here answer is the key as a JSON list and
    // stored is what the student entered, such as "5@3" for two boxes.
    void show(const std::string& type, const std::string& answer, const std::string& panelClass,
        const std::string& stored, bool correct, bool complete, const std::string& choices = "")
    {
        build(type, answer, panelClass, choices).setDisplay(card, stored, correct, complete);
    }
    // One of the second-chance texts, its words as the catalogue has them.
    static int secondChanceIndex(const std::string& t)
    {
        // Counts along the list below, so the result is the text's place in it, 0 to 4, or -1 when
        // the text is none of the five.
        int i = 0;
        for (auto s : {UIMessages::TEXT_SECOND_CHANCE_0, UIMessages::TEXT_SECOND_CHANCE_1,
                 UIMessages::TEXT_SECOND_CHANCE_2, UIMessages::TEXT_SECOND_CHANCE_3, UIMessages::TEXT_SECOND_CHANCE_4}) {
            std::string words(s);
            // The catalogue texts may hold line breaks, while the card is expected to show spaces
            // there and wrap by itself. Without this replacement, a text with a break would not be
            // recognised.
            std::replace(words.begin(), words.end(), '\n', ' ');
            if (t == words)
                return i;
            ++i;
        }
        return -1;
    }
    bool isSecondChance(const std::string& t) const { return secondChanceIndex(t) >= 0; }
};

// The three situations are right, wrong with the problem finished, and wrong with another try
// left. The student's own order is kept: the key lists 3 then 5, but "5@3" is praised as "5 + 3".
TEST_F(CardTest, theGeneralCardTellsTheThreeSituations)
{
    ASSERT_NE(card, nullptr);
    show("TXT_NINPUT_PLUS", "[\"3\",\"5\"]", "ProblemPanel2", "5@3", true, true);
    EXPECT_EQ(card->currentFrameLabel(), "GENERAL");
    EXPECT_EQ(text(card, "content2"), "Yep, the correct answer is 5 + 3.");
    EXPECT_FALSE(card->childByName("correctAnswer")->visible());
    EXPECT_TRUE(card->childByName("totalScore")->visible());

    type->setDisplay(card, "4@3", false, true);
    EXPECT_EQ(text(card, "content2"), "Your answer: 4 + 3");
    EXPECT_EQ(text(card, "correctAnswer"), "Correct answer: 3 + 5");

    // In this state the "correctAnswer" field carries the encouragement instead of the solution,
    // so the answer is not given away before the next try.
    type->setDisplay(card, "4@3", false, false);
    EXPECT_EQ(text(card, "content2"), "Your answer was 4 + 3.");
    EXPECT_TRUE(isSecondChance(text(card, "correctAnswer"))) << text(card, "correctAnswer");
    EXPECT_FALSE(card->childByName("totalScore")->visible());
}

// The second-chance texts wrap by their words in the card's field: no line
// ends early where the catalogue's break for a wider field once stood
// ("This is" / "one of those" / "you can try again!").
TEST_F(CardTest, theSecondChanceTextWrapsByItsWords)
{
    ASSERT_NE(card, nullptr);
    show("TXT_NINPUT_PLUS", "[\"3\",\"5\"]", "ProblemPanel2", "5@3", true, true);
    // Which of the five texts appears can differ from call to call, so the display is repeated
    // until each has turned up. If they were picked evenly, 200 tries would make a missing one
    // practically impossible.
    std::set<int> seen;
    for (int tries = 0; tries < 200 && seen.size() < 5; ++tries) {
        type->setDisplay(card, "4@3", false, false);
        auto field = card->childAs<TextBox>("correctAnswer");
        ASSERT_NE(field, nullptr);
        const int which = secondChanceIndex(field->text());
        ASSERT_GE(which, 0) << field->text();
        // insert() reports false for a text met before; its layout has already been measured, so
        // the loop goes straight to the next try.
        if (!seen.insert(which).second)
            continue;
        SCOPED_TRACE(field->text());
        TextBox probe;
        probe.setDefaultTextFormat(field->defaultTextFormat());
        // The width left for words: the box less the gutter on both sides.
        const double room = field->boxWidth() - 2 * platform::TextLayout::GUTTER;
        // The last line is left out, since no following word could have been pulled up into it.
        for (int line = 0; line + 1 < field->numLines(); ++line) {
            std::string next = field->lineText(line + 1);
            // With no space in the line, find() gives npos and substr() keeps the whole line,
            // which is then the single next word.
            next = next.substr(0, next.find(' '));
            probe.setText(field->lineText(line) + " " + next);
            // A line was broken rightly if adding the next word would overfill it. With a room of
            // 200, a joined width of 180 fails, as the word would have fitted. The 1 allows for
            // rounding.
            EXPECT_GT(probe.textWidth(), room - 1) << "line " << line << " ends early: " << field->lineText(line);
        }
    }
    // Fails if the tries ran out before all five texts had been measured.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(CardTest, eachTypeWritesItsAnswersInItsOwnForm)
{
    // Every case is shown as complete, so a wrong answer comes with the solution. The fields are
    // the arguments of show() followed by the expected texts.
    struct Case {
        const char* type;
        const char* answer;
        const char* choices;
        const char* panel;
        const char* stored;
        bool correct;
        const char* content2;
        const char* correctAnswer; // checked when not null
    };
    // Some forms change more than the separator. An angle may be read from either end, so ABC also
    // allows CBA, while the triangle row lists just ABC. The custom text gets a line break after
    // its semicolon. Six coordinate boxes become three points, the first as the center and the
    // others as vertices.
    const Case cases[] = {
        {"TXT_NINPUT_DEGREE", "[\"30\",\"60\"]", "", "ProblemPanel2", "30@50", false,
            "Your answer: 30\u00B0; 50\u00B0", "Correct answer: 30\u00B0; 60\u00B0"},
        {"TXT_NINPUT_MONEY", "[\"2.5\",\"3\"]", "", "ProblemPanel2", "2.50@3.00", true,
            "Yep, the correct answer is $2.50 ; $3.00.", nullptr},
        {"TXT_NINPUT_MIXED_LETTER", "[\"a|apple\",\"b|ball\"]", "", "ProblemPanel2", "c@b", false,
            "Your answer: c; b", "Correct answer: a; b"},
        {"TXT_NINPUT_DOT", "[\"2\",\"5\"]", "", "ProblemPanel2", "5@2", true,
            "Yep, the correct answer is 5 \u2022 2.", nullptr},
        {"TXT_2INPUT_COLON", "[\"3\",\"4\"]", "", "ProblemPanel2", "3@4", true, "Yep, the correct answer is 3 : 4.",
            nullptr},
        {"TXT_2INPUT_REMAINDER", "[\"7\",\"2\"]", "", "ProblemPanel2", "7@2", true,
            "Yep, the correct answer is 7 R2.", nullptr},
        {"TXT_2INPUT_COORDINATE", "[\"3\",\"4\"]", "", "ProblemPanel2", "3@5", false, "Your answer: (3,5)",
            "Correct answer: (3,4)"},
        {"TXT_1INPUT_ANGLE", "[\"ABC\",\"a\"]", "", "ProblemPanel1", "ACB", false, "Your answer: \u2220ACB",
            "Correct answer: \u2220ABC or \u2220CBA"},
        {"TXT_1INPUT_ANGLE", "[\"ABC\",\"t\"]", "", "ProblemPanel1", "ACB", false, "Your answer: \u25B3ACB",
            "Correct answer: \u25B3ABC"},
        {"TXT_1INPUT_LINE", "[\"AB\"]", "", "ProblemPanel1", "AC", false, "Your answer: AC",
            "Correct answer: AB or BA"},
        {"TXT_1INPUT_MIXED_LETTER", "[\"2x|x2\"]", "", "ProblemPanel1", "3x", false, "Your answer: 3x",
            "Correct answer: 2x|x2"},
        {"TXT_NINPUT_CUSTOMTEXT", "[\"2\",\"3\"]", "[\"x = {0}; y = {1}\"]", "ProblemPanel2", "2@3", true,
            "Yep, the correct answer is x = 2;\n y = 3.", nullptr},
        {"TXT_6INPUT_COORDINATE", "[\"(0,0)\",\"(3,4)\",\"(-3,4)\"]", "", "ProblemPanel6", "1@1@2@2@3@3", false,
            "Your Answer: Center: (1,1); Vertices: (2,2), (3,3)",
            "Correct Answer: Center: (0,0); Vertices: (3,4), (-3,4)"},
        {"TXT_NINPUT_PAIR_RANDOM", "[\"1,2\",\"3,4\"]", "", "ProblemPanel4", "1@2@3", false,
            "Your answer: x=1, y=2 and x=3, \nCorrect answer: x=1, y=2 and x=3, ", nullptr},
    };
    for (const Case& c : cases) {
        // A new card per row, so no case can pass on text left by the one before.
        card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
        show(c.type, c.answer, c.panel, c.stored, c.correct, true, c.choices);
        EXPECT_EQ(text(card, "content2"), c.content2) << c.type;
        // Comparing a string with a null character pointer is undefined behaviour, so rows without
        // an expectation must be skipped.
        if (c.correctAnswer) {
            EXPECT_EQ(text(card, "correctAnswer"), c.correctAnswer) << c.type;
        }
        // dispose() has to come before reset(), which gives up the fixture's hold on the object.
        type->dispose();
        type.reset();
    }
}

// Answers that need markup use another frame, where rows are appended to "container" behind two
// children that stay. A wrong, finished answer adds two rows, a right one adds a single row.
TEST_F(CardTest, markupCardsDrawRowsThatTheNextDisplayRemoves)
{
    show("TXT_2INPUT_FRACTION", "[\"3\",\"4\"]", "ProblemPanel2", "6@8", false, true);
    EXPECT_EQ(card->currentFrameLabel(), "TXT_NINPUT_CUSTFB");
    auto container = card->childAs<Container>("container");
    // The two rows: the student's answer and the correct one.
    ASSERT_EQ(container->numChildren(), 4);
    EXPECT_EQ(drawnText(*container->childAt(2)), "Your answer: 68");
    EXPECT_EQ(drawnText(*container->childAt(3)), "Correct answer: 34");
    type->setDisplay(card, "3@4", true, true);
    // Two fixed children plus one new row. Had the earlier two rows stayed, the count would be 5.
    ASSERT_EQ(container->numChildren(), 3);
    EXPECT_EQ(drawnText(*container->childAt(2)), "Yep, the correct answer is 34.");
}

// The template depends on the shape of the answer, not its digits, and placeholder numbers run on
// from box to box: "1/2" takes 1 and 2, so the next box starts at 3. A "!" puts the part after it
// into #R, and two slashes make a whole number followed by a fraction.
TEST(PSDisplayTest, flexiTemplatesNumberPlaceholdersAcrossBoxes)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(PSDisplay::genDisplayFormatFlexi(Parts{"1/2", "3"}), "#F[#Q[1]/#Q[2]]; #Q[3]");
    EXPECT_EQ(PSDisplay::genDisplayFormatFlexi(Parts{"!5", "2!3"}), "#R[#Q[1]]; #Q[2]#R[#Q[3]]");
    EXPECT_EQ(PSDisplay::genDisplayFormatFlexi(Parts{"1", "2", "3"}), "#Q[1]; #Q[2]; #Q[3]");
    // The extra flag puts the last two boxes in brackets as a pair.
    EXPECT_EQ(PSDisplay::genDisplayFormatFlexi(Parts{"1", "2", "3"}, true), "#Q[1]; (#Q[2] , #Q[3])");
    EXPECT_EQ(PSDisplay::genDisplayFormatFlexi(Parts{"1/2/3"}), "#Q[1]#F[#Q[2]/#Q[3]]");
    // Three slashes, or two "!" in one box, fit no known shape. Such boxes add neither text nor
    // separator and use up no number, so "5" becomes placeholder 1.
    EXPECT_EQ(PSDisplay::genDisplayFormatFlexi(Parts{"1/2/3/4", "!2!3", "5"}), "#Q[1]");
    // The second argument is the zero-based start: from index 1 the values 2 and 3 form the pair,
    // and the leading 1 is skipped.
    EXPECT_EQ(PSDisplay::getCoordString({"1", "2", "3"}, 1), "(2,3)");
    EXPECT_EQ(PSDisplay::pickHeaderText(true, false), "Your answer: ");
    EXPECT_EQ(PSDisplay::pickHeaderText(false, false), "Your answer was ");
    EXPECT_EQ(PSDisplay::getAnswerString(false, true, "4", "5"), "Your answer: 4\nCorrect answer: 5");
}

// Placeholders count from 1 into the list of values. The third argument is the row width; 600
// leaves these short texts ample room.
TEST(FeedbackParseCustFBTest, valuesFillPlaceholdersAndStayText)
{
    // More values than placeholders: the row is still drawn.
    FeedbackParseCustFB extra("Yep, the correct answer is #Q[1].", {"3", "4"}, 600, format24());
    EXPECT_EQ(drawnText(extra), "Yep, the correct answer is 3.");
    // Two placeholders, one value: the second draws nothing.
    FeedbackParseCustFB missing("#Q[1] and #Q[2]", {"3"}, 600, format24());
    EXPECT_EQ(drawnText(missing), "3 and ");
    // A "#" or bracket in a value is drawn as typed.
    FeedbackParseCustFB markup("#Q[1]; #Q[2]", {"#F[1/2]", "a]b["}, 600, format24());
    EXPECT_EQ(drawnText(markup), "#F[1/2]; a]b[");
    // A token whose bracket never closes ends the row.
    FeedbackParseCustFB open("abc #F[1/2", {}, 600, format24());
    EXPECT_EQ(drawnText(open), "abc ");
    // Unknown kinds draw nothing and take no width.
    FeedbackParseCustFB unknown("a#Z[x]b", {}, 600, format24());
    EXPECT_EQ(drawnText(unknown), "ab");
}

TEST(FeedbackParseCustFBTest, fractionsScaleAndRowsWrap)
{
    FeedbackParseCustFB fraction("#F[#Q[1]/#Q[2]]", {"3", "4"}, 600, format24());
    // Rows are the direct children of the parsed item, and tokens are the children of a row.
    auto row = std::dynamic_pointer_cast<Container>(fraction.childAt(0));
    ASSERT_TRUE(row && row->numChildren() == 1);
    auto token = row->childAt(0);
    EXPECT_DOUBLE_EQ(token->scaleX(), 0.7);
    EXPECT_EQ(drawnText(*token), "34");
    // A fraction inside a numerator is scaled once more: 0.49 of the size.
    FeedbackParseCustFB nested("#F[#F[1/2]/3]", {}, 600, format24());
    // The way down is row, outer fraction, numerator, inner fraction. Scales of nested containers
    // multiply, so the product is compared, not a single scale.
    auto outer = std::dynamic_pointer_cast<Container>(std::dynamic_pointer_cast<Container>(nested.childAt(0))->childAt(0));
    auto numerator = std::dynamic_pointer_cast<Container>(outer->childAt(0));
    EXPECT_DOUBLE_EQ(outer->scaleX() * numerator->childAt(0)->scaleX(), 0.7 * 0.7);

    // Words that pass the row width move to a row below.
    FeedbackParseCustFB wrapped("Yep, the correct answer is one two three", {}, 200, format24());
    EXPECT_EQ(drawnText(wrapped).find("Yep"), 0u);
    // The height is used as the sign of wrapping: 40 is meant to be more than one row of size 24
    // text.
    EXPECT_GT(wrapped.height(), 40);
    // A single word wider than the whole row ends, on a row of its own.
    FeedbackParseCustFB wide("Incomprehensibilities", {}, 30, format24());
    // Such a word fits no row, so wrapping must place it anyway; moving it to yet another row
    // would go on forever.
    EXPECT_EQ(drawnText(wide), "Incomprehensibilities");
    FeedbackParseCustFB wideAfter("a Incomprehensibilities b", {}, 30, format24());
    // Searches for the word alone, leaving open how the spaces at the row breaks are kept.
    EXPECT_NE(drawnText(wideAfter).find("Incomprehensibilities"), std::string::npos);
}

TEST(TextFieldDecimalBarTest, theBarSpansTheMarkedDigits)
{
    auto field = std::make_shared<TextBox>();
    field->setDefaultTextFormat(format24());
    TextFieldDecimalBar bar(field);
    EXPECT_EQ(field->text(), "");
    // Adds up the widths of single characters rather than measuring the whole string, because that
    // is how the expected bar ends are defined here.
    auto width = [&](const std::string& t) {
        TextBox probe;
        probe.setDefaultTextFormat(format24());
        double w = 0;
        for (char c : t) {
            probe.setText(std::string(1, c));
            w += probe.textWidth();
        }
        return w;
    };
    field->setText("0.1666");
    // The repeating part is matched at the end of the number: "6" in "0.1666" marks index 5, so
    // the bar runs from behind "0.166" to behind the last digit. With "66" it starts one digit
    // earlier. Both ends are shifted by the same 2.
    bar.mark("0.1666", "6");
    ASSERT_TRUE(bar.barSpan());
    EXPECT_DOUBLE_EQ(bar.barSpan()->first, width("0.166") + 2);
    EXPECT_DOUBLE_EQ(bar.barSpan()->second, width("0.1666") + 2);
    bar.mark("0.1666", "66");
    EXPECT_DOUBLE_EQ(bar.barSpan()->first, width("0.16") + 2);
    field->setText("0.25");
    // "0.25" does not end in "3", so no bar is left, and the marks of the previous number must be
    // gone as well.
    bar.mark("0.25", "3");
    EXPECT_FALSE(bar.barSpan());

    // Flags beyond the maximum length are reset too.
    field->setText("0.123456789");
    // The text has 11 characters with the point, so indexes 0 to 10 are marked, one by one.
    for (size_t i = 0; i < 11; ++i)
        bar.markPosition(i);
    bar.clear();
    for (bool flag : bar.marked())
        EXPECT_FALSE(flag);
    bar.markPosition(20); // past the flags held: ignored
    EXPECT_FALSE(bar.barSpan());
}

// Adds keyboard entry through faux inputs. A test calls build(), then fauxInputs(), then init(),
// so the type finds the input set in place when it starts.
struct FauxTest : TypeFixture {
    std::shared_ptr<FauxTextInputs> faux;

    // What the navigator does for a faux panel: one faux input set over its boxes.
    void fauxInputs()
    {
        faux = std::make_shared<FauxTextInputs>(stage);
        auto& limits = PSUtility::getProblemData()->cursorArray;
        size_t i = 0;
        // Each box takes its jump length from the problem's cursorArray in order. Boxes beyond the
        // end of that list get 100, in effect no jump for short answers.
        for (auto& clip : PSUtility::getFauxInputAssets())
            faux->addInput(clip, "", false, i < limits.size() ? limits[i++] : 100);
        faux->init();
        faux->manualSelect(0);
        // The set is shared through PSUtility, where the type under test looks it up; the fixture
        // keeps its own reference for the checks.
        PSUtility::fauxTextInputs() = faux;
        // The listener reads type when a key arrives, not when it is added, so a type must exist
        // for as long as keys are sent.
        faux->addEventListener(FauxTextInputs::EVENT_KEY_PRESS, [this](platform::Event&) {
            type->handleFauxTextChangeEvent();
        });
    }
    // Runs before the base fixture is torn down. The shared reference outlives a single test and
    // must be dropped, or the next test would meet old inputs. faux is null in tests that never
    // called fauxInputs().
    ~FauxTest() override
    {
        if (faux)
            faux->exit();
        PSUtility::fauxTextInputs().reset();
    }
    // Uses the character's own code as the key code too, which suits the plain digits and points
    // typed here.
    void keys(const std::string& text)
    {
        for (char c : text) {
            input.keyDown(c, static_cast<char32_t>(c));
            input.keyUp(c, static_cast<char32_t>(c));
        }
    }
};

TEST_F(FauxTest, typingMovesOnAtTheJumpLengthAndBarsTheRepeatingDigits)
{
    IProblemSet& t = build("TXT_2INPUT_REPEATING", "[\"0.1666\",\"6\"]", "ProblemPanelFaux2");
    fauxInputs();
    t.init();
    keys("0.1666");
    EXPECT_EQ(faux->getActiveIndex(), 1);
    keys("6");
    // The cast is unchecked and relies on the type name given to build() above.
    auto& repeating = static_cast<TXT_2INPUT_REPEATING&>(t);
    ASSERT_TRUE(repeating.bar()->barSpan());
    auto marked = repeating.bar()->marked();
    // Indexes count the decimal point: in "0.1666" the last 6 is at 5. One repeating digit was
    // typed, so index 4 stays unmarked.
    EXPECT_TRUE(marked[5]);
    EXPECT_FALSE(marked[4]);

    // Enter of the faux inputs submits; box 2 may stay empty for this type.
    input.keyDown(platform::KeyCodes::ENTER);
    input.keyUp(platform::KeyCodes::ENTER);
    // Stops here if nothing was sent, since back() on an empty list is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, "SUBMIT_ANSWER");
    EXPECT_EQ(sent.back().score, 1);
    EXPECT_EQ(t.serializeUserAnswer(), "0.1666@6");
}

TEST_F(FauxTest, theKeypadTypesCapitalsAndTheCursorReturnsToTheFirstEmptyBox)
{
    IProblemSet& t = build("TXT_NINPUT", "[\"12\",\"7\"]", "ProblemPanelFaux2");
    fauxInputs();
    t.init();
    auto& text = static_cast<TXT_PARENT&>(t);
    PSUtility::getProblemData()->caseConvert = 1;
    faux->enableASI();
    // The text is read after both calls, so the check covers their joint result: "a" ends up as
    // "A" when caseConvert is 1.
    text.handleKeypadKey("a");
    text.handleFauxTextChangeEvent();
    EXPECT_EQ(faux->getTextByIndex(0), "A");
    // Empties box 0 again; otherwise "12" would be typed behind the "A".
    text.handleKeypadKey("", platform::KeyCodes::DELETE);
    keys("12");
    EXPECT_EQ(faux->getActiveIndex(), 1);
    keys("7");
    // Restoring "1@" fills box 0 and leaves box 1 empty, so the cursor belongs in box 1. With
    // "1@2" no box is empty and it is expected at index 1 as well.
    t.setUserAnswer("1@", true);
    EXPECT_EQ(faux->getActiveIndex(), 1);
    t.setUserAnswer("1@2", true);
    EXPECT_EQ(faux->getActiveIndex(), 1);
}

// Frame 2 of the button means chosen and frame 1 not chosen. While chosen, its text counts as the
// answer of the box; typing "4" releases it and leaves just "4" in the box.
TEST_F(FauxTest, theAnswerButtonStandsForItsTextUntilAKeyIsTyped)
{
    IProblemSet& t = build("TXT_NINPUT_CUSTFB", "[\"No solution\"]", "ProblemPanelCustom",
        "{\"buttons\":[\"No solution\"],\"exchangeableGroups\":[\"1,2\"],\"fbFormat\":\"#Q[1]\"}");
    fauxInputs();
    t.init();
    auto toggle = panel->childAs<Clip>("inputGroup1b");
    input.tap(centreOf(*toggle));
    EXPECT_EQ(toggle->currentFrame(), 2);
    keys("4");
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_EQ(faux->getTextByIndex(0), "4");
    // With exchangeable groups a full box never moves on by itself.
    EXPECT_EQ(faux->getActiveIndex(), 0);
    tapGo();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "ERROR_ANSWER");

    // Choosing the button again after the wrong try must replace the typed "4", so the submitted
    // answer is the button's text.
    input.tap(centreOf(*toggle));
    tapGo();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].type, "SUBMIT_ANSWER");
    EXPECT_EQ(sent[1].score, 1);
    EXPECT_EQ(t.serializeUserAnswer(), "No solution");
}

// Inherits the faux input fixture, whose destructor copes with tests that never install the
// inputs.
struct CardPictureTest : FauxTest {
    // Renders the card alone, on white, and counts its dark pixels.
    int render(const std::shared_ptr<Clip>& card, const std::string& file)
    {
        auto pixels = platform::PixelBuffer::create(640, 130, false, 0xFFFFFFFF);
        platform::Matrix at;
        at.tx = 10;
        at.ty = 10;
        platform::Renderer::drawSnapshot(*card, *pixels, at, {});
        // An empty report means the layout check found nothing. EXPECT is needed here, as
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(qv::testing::LayoutCheck::report(qv::testing::LayoutCheck::checkItem(*card, at, 640, 130, 0xFFFFFF)),
                  "")
            << file;
        // Pictures are written just when this variable names a folder; an ordinary run leaves no
        // files behind.
        if (const char* out = std::getenv("QV_WRITE_DOC_SCREENSHOTS")) {
            std::string error;
            EXPECT_TRUE(pixels->writePng((std::filesystem::path(out) / "docs" / file).string(), &error)) << error;
        }
        int dark = 0;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 640; ++x)
                dark += (pixels->getPixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
        return dark;
    }
};

TEST_F(CardPictureTest, cardsOfFiveFamiliesDrawTheirAnswers)
{
    struct Shot {
        const char* type;
        const char* answer;
        const char* choices;
        const char* panel;
        const char* stored;
        bool correct;
        bool complete;
        const char* file;
    };
    const Shot shots[] = {
        {"TXT_1INPUT", "[\"15\"]", "", "ProblemPanel1", "15", true, true, "feedback-one-box.png"},
        {"TXT_NINPUT_MONEY", "[\"2.5\",\"3\"]", "", "ProblemPanel2", "2.50@3.50", false, true, "feedback-money.png"},
        {"TXT_2INPUT_COORDINATE", "[\"3\",\"0\"]", "", "ProblemPanel2", "0@3", false, false,
            "feedback-coordinate.png"},
        {"TXT_NINPUT_CUSTFB", "[\"4.5#0.25\",\"2\"]", "{\"fbFormat\":\"x = $#Q[1], y = #F[1/#Q[2]]\"}",
            "ProblemPanel2", "4.60@3", false, true, "feedback-custom.png"},
        // Both answers as fractions, over two lines and the score.
        {"TXT_2INPUT_FRACTION", "[\"3\",\"4\"]", "", "ProblemPanel2", "6@8", false, true, "feedback-fraction.png"},
    };
    for (const Shot& s : shots) {
        auto card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
        build(s.type, s.answer, s.panel, s.choices).setDisplay(card, s.stored, s.correct, s.complete);
        // The score is filled in by the test so that it appears in the picture, and left empty
        // while the student may try again.
        if (auto score = card->childAs<TextBox>("totalScore"))
            score->setText(s.complete ? "Total score: 9/10" : "");
        // A low bar that proves something dark was drawn; the exact words are checked by the tests
        // above.
        EXPECT_GT(render(card, s.file), 200) << s.file;
        type->dispose();
        type.reset();
    }

    // The repeating decimal: its bar stands over the repeating digits on the card.
    auto card = platform::ClassLibrary::instance().createAs<Clip>("FeedbackPanel");
    build("TXT_2INPUT_REPEATING", "[\"0.1666\",\"6\"]", "ProblemPanelFaux2").setDisplay(card, "0.1666@6", true, true);
    card->childAs<TextBox>("totalScore")->setText("Total score: 10/10");
    // On this card the sentence is split: content2 holds the words, and the number sits in its own
    // field inside the container, where the bar can be laid over it.
    EXPECT_EQ(text(card, "content2"), "Yep, the correct answer is");
    auto container = card->childAs<Container>("container");
    ASSERT_EQ(container->numChildren(), 3);
    // The cast gives null if the third child is something other than the bar, which the next check
    // reports.
    auto bar = std::dynamic_pointer_cast<TextFieldDecimalBar>(container->childAt(2));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->barSpan());
    EXPECT_EQ(container->childAs<TextBox>("u1")->text(), "0.1666 .");
    EXPECT_GT(render(card, "feedback-repeating.png"), 200);
}

} // namespace
} // namespace qv
