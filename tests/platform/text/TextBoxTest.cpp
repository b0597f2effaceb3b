/*
 * Drives TextBox from both sides: as a program that sets text, formats and sizes, and as a user
 * who types, selects and moves the caret. The TextBoxes fixture loads the fonts, builds boxes with
 * a known default format and counts the change events that user edits send and program edits must
 * not. RenderedText adds a stage and a picture, and its tests judge the drawing by reading pixels
 * back. Layout checks compare the box's own measurements with one another, so few of them depend
 * on exact glyph sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PackageFonts.h"
#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextBox.h"

using namespace qv::platform;

namespace {

// GoogleTest builds a new fixture for each test, so changes starts at zero, and SetUp has the
// fonts loaded before a box measures its text.
struct TextBoxes : ::testing::Test {
    void SetUp() override { loadPackageFonts(); }

    // The default format is set while the box is still empty, because text set later takes its
    // format from there.
    std::shared_ptr<TextBox> box(double size = 20, const char* font = "_sans")
    {
        auto b = std::make_shared<TextBox>();
        TextFormat f;
        f.font = font;
        f.size = size;
        b->setDefaultTextFormat(f);
        return b;
    }

    // Boxes made here add to the same counter through the captured fixture, so a test reads
    // changes as the number of edits that sent an event.
    std::shared_ptr<TextBox> input()
    {
        auto b = box();
        b->setType(TextBoxType::Input);
        b->addEventListener(TextBoxEvents::CHANGE, [this](Event&) { ++changes; });
        return b;
    }

    int changes = 0;
};

TEST_F(TextBoxes, htmlFontTagsDrawInTheNamedFamily)
{
    // Registration must match the whole name: VantrelPi begins with the registered name and still
    // has to be unknown.
    FontRegistry::registerFamily("Vantrel");
    EXPECT_TRUE(FontRegistry::isRegistered("Vantrel"));
    EXPECT_FALSE(FontRegistry::isRegistered("VantrelPi"));

    auto b = box();
    b->setHtmlText("<p align=\"center\"><font face=\"Vantrel\" size=\"30\">Label</font> and "
                   "<FONT FACE=\"EBookComicSansBold\" COLOR=\"#336699\">comic</FONT></p>");
    EXPECT_EQ(b->text(), "Label and comic");
    // Indices count characters of the text without its tags: "Label" is 0 to 5, " and " is 5 to 10
    // and "comic" is 10 to 15.
    EXPECT_EQ(b->textFormat(0, 5).font, "Vantrel");
    EXPECT_EQ(b->textFormat(0, 5).size, 30.0);
    // The format keeps the name written in the markup, while the family used for drawing is looked
    // up from it, so the two differ here.
    EXPECT_EQ(b->renderedFontFamily(0), "Andika");
    EXPECT_EQ(b->textFormat(10, 15).font, "EBookComicSansBold");
    EXPECT_EQ(b->textFormat(10, 15).color, 0x336699u);
    EXPECT_EQ(b->renderedFontFamily(12), "Comic Neue");
    EXPECT_EQ(b->renderedFontFamily(6), "DejaVu Sans");
    EXPECT_EQ(b->textFormat().align, TextAlign::Center);
    // Over the whole text only the shared fields remain.
    EXPECT_FALSE(b->textFormat().font.has_value());
}

TEST_F(TextBoxes, hostileTextShowsLiterally)
{
    const std::string hostile = "<b>&amp;</b> <span foreground='red' size='99999'>x</span> & < \" '";
    auto b = box();
    b->setText(hostile);
    EXPECT_EQ(b->text(), hostile);
    EXPECT_EQ(b->displayedText(), hostile);
    EXPECT_EQ(b->numLines(), 1);
    EXPECT_EQ(b->lineLength(0), b->length());
    EXPECT_EQ(b->lineText(0), hostile);
    // The string is plain ASCII, so byte i of hostile is also character i of the box.
    for (int i = 0; i < b->length(); ++i) {
        if (hostile[i] == '<' || hostile[i] == '&') {
            EXPECT_TRUE(b->charBoundaries(i).has_value()) << i;
        }
    }
    EXPECT_EQ(b->textFormat().size, 20.0);

    // As HTML, the unknown tags go, their text stays, and escaped markup is text.
    b->setHtmlText("<span foreground='red'>x</span><img src='/etc/passwd'>&lt;i&gt;y &amp;&amp; <z");
    // The img tag yields no text, and the unfinished "<z" stays as typed. The <i> comes from
    // entities decoded after tags are recognised, so it must not turn on italics.
    EXPECT_EQ(b->text(), "x<i>y && <z");
    // With value_or(true) a missing italic field fails the check too, so the field has to be
    // present and false.
    EXPECT_FALSE(b->textFormat().italic.value_or(true));
    EXPECT_GT(b->textWidth(), 0);
}

TEST_F(TextBoxes, characterAtPointAndBoundsAgree)
{
    auto b = box(24);
    b->setWordWrap(true);
    b->setWidth(160);
    // The first two texts mix glyph widths and wrap at the narrow width; the third has single and
    // double breaks.
    for (const char* s : {"Mixed widths: iiiWWWmmm", "Wrapped text keeps every character findable", "a\nb c\n\nd"}) {
        b->setText(s);
        int found = 0;
        for (int i = 0; i < b->length(); ++i) {
            auto r = b->charBoundaries(i);
            if (!r)
                continue;
            ++found;
            if (r->width == 0) {
                // Only the blank that ends a wrapped line folds away.
                int line = b->lineIndexOfChar(i);
                EXPECT_EQ(s[i], ' ') << s << " @" << i;
                // lineLength counts the folded blank, so the blank sits at the line's offset plus
                // its length minus one.
                EXPECT_EQ(i, b->lineOffset(line) + b->lineLength(line) - 1) << s << " @" << i;
                continue;
            }
            // The middle of the rectangle is used because at its edges rounding could pick the
            // neighbouring character.
            EXPECT_EQ(b->charIndexAtPoint({r->x + r->width / 2, r->y + r->height / 2}), i) << s << " @" << i;
            LineMetrics line = b->lineMetrics(b->lineIndexOfChar(i));
            EXPECT_DOUBLE_EQ(r->y, line.y);
            EXPECT_GE(r->x, line.x - 0.01);
            EXPECT_LE(r->right(), line.x + line.width + 0.01);
        }
        // Up to three characters may have no rectangle, which is the number of breaks in the third
        // text. Without this check the loop would also pass if charBoundaries returned nothing at
        // all.
        EXPECT_GE(found, b->length() - 3) << s;
    }
}

TEST_F(TextBoxes, autoSizeFitsTheBoxToTheText)
{
    auto b = box();
    b->moveTo(50, 10);
    b->setAutoSize(AutoSize::Left);
    b->setText("Short");
    double shortWidth = b->boxWidth();
    // The 4 is the margin of two opposite sides together. The wrap test below relies on the same
    // figure: a box 180 wide leaves 176 for text, and its lines end by 178.
    EXPECT_NEAR(shortWidth, b->textWidth() + 4, 0.01);
    EXPECT_NEAR(b->boxHeight(), b->textHeight() + 4, 0.01);
    EXPECT_NEAR(b->width(), shortWidth, 0.01);
    b->setText("A much longer line");
    EXPECT_GT(b->boxWidth(), shortWidth * 2);
    EXPECT_EQ(b->x(), 50);
    b->setText("Two\nlines");
    EXPECT_NEAR(b->boxHeight(), 2 * b->lineMetrics(0).height + 4, 0.01);
    EXPECT_EQ(b->numLines(), 2);
}

TEST_F(TextBoxes, autoSizeKeepsItsAnchor)
{
    struct Case {
        AutoSize mode;
        double anchor; // 0 left edge, 0.5 centre, 1 right edge
    } cases[] = {{AutoSize::Left, 0}, {AutoSize::Center, 0.5}, {AutoSize::Right, 1}};
    for (auto [mode, anchor] : cases) {
        // Scale 2 shows whether the move that holds the anchor is worked out in the parent's
        // units; one that ignored the scale would pass at 1.
        for (double scale : {1.0, 2.0}) {
            auto b = box();
            b->setScale(scale);
            b->moveTo(300, 40);
            b->setSize(200, 30);
            // The anchor's place is recorded before auto-size begins. At scale 1 a centred box
            // gives 300 + 0.5 * 200 = 400, and the middle must stay there however the width
            // changes.
            double expected = 300 + anchor * b->width();
            b->setAutoSize(mode);
            EXPECT_NEAR(b->x() + anchor * b->width(), expected, 0.01) << int(mode) << " x" << scale;
            // The texts grow, shrink and then vanish, so the anchor is checked in both directions
            // and for a box with nothing but its margins.
            for (const char* s : {"grow to a rather long text", "tiny", ""}) {
                b->setText(s);
                EXPECT_NEAR(b->x() + anchor * b->width(), expected, 0.01) << int(mode) << " x" << scale << " " << s;
                // width() is in the parent's units, so the margin is scaled along with the text.
                EXPECT_NEAR(b->width(), (b->textWidth() + 4) * scale, 0.01);
            }
        }
    }
}

TEST_F(TextBoxes, wordWrapHoldsTheWidthAndGrowsDown)
{
    const char* s = "Now let's create a record for you so you can log in on this device.";
    auto b = box();
    b->setText(s);
    // Measured before wrapping is turned on, when the text has no break and fills a single line.
    double oneLine = b->textHeight();
    b->setSize(180, 40);
    b->setWordWrap(true);
    EXPECT_GE(b->numLines(), 3);
    EXPECT_LE(b->textWidth(), 180 - 4);
    // Three lines are about three times the height of one; 2.5 leaves room for small differences
    // in line metrics.
    EXPECT_GT(b->textHeight(), 2.5 * oneLine);
    for (int k = 0; k < b->numLines(); ++k)
        EXPECT_LE(b->lineMetrics(k).x + b->lineMetrics(k).width, 178.01);
    EXPECT_EQ(b->boxHeight(), 40); // a fixed box keeps its size and clips
    b->setAutoSize(AutoSize::Left);
    // With word wrap on, auto-size may change just the height, since the width decides where the
    // lines break.
    EXPECT_EQ(b->boxWidth(), 180);
    EXPECT_NEAR(b->boxHeight(), b->textHeight() + 4, 0.01);
    // Narrower means more lines.
    int lines = b->numLines();
    b->setWidth(100);
    EXPECT_GT(b->numLines(), lines);
}

TEST_F(TextBoxes, widthAndHeightSetTheBoxNotTheScale)
{
    auto b = box();
    b->setText("abc");
    b->setWidth(240);
    b->setHeight(60);
    EXPECT_EQ(b->scaleX(), 1);
    EXPECT_EQ(b->boxWidth(), 240);
    EXPECT_EQ(b->width(), 240);
    EXPECT_EQ(b->height(), 60);
    // The tween property must act like setWidth: it resizes the box and leaves the scale at 1.
    EXPECT_TRUE(b->setTweenProperty("width", 120));
    EXPECT_EQ(b->boxWidth(), 120);
    EXPECT_EQ(b->scaleX(), 1);
    b->setScaleX(2);
    // The width is given in the parent's units, so 100 at a scale of 2 makes a box 50 wide.
    b->setWidth(100);
    EXPECT_EQ(b->boxWidth(), 50);
    EXPECT_EQ(b->width(), 100);
}

TEST_F(TextBoxes, formatsOnRangesAndTheDefault)
{
    auto b = box();
    b->setText("red green");
    TextFormat red;
    red.color = 0xff0000;
    b->setTextFormat(red, 0, 3);
    EXPECT_EQ(b->textFormat(0, 3).color, 0xff0000u);
    EXPECT_EQ(b->textFormat(4, 9).color, 0u);
    // Red and black characters share no colour, so the field is left empty instead of taking the
    // first one's value.
    EXPECT_FALSE(b->textFormat().color.has_value());
    EXPECT_EQ(b->textFormat().size, 20.0);
    // New text takes the default format again.
    b->setText("plain");
    EXPECT_EQ(b->textFormat().color, 0u);
    TextFormat bigger;
    bigger.size = 40;
    // Taken at size 20. Going to 40 should about double it, and the factor 1.8 below allows for
    // rounding in the font's metrics.
    double height = b->textHeight();
    b->setTextFormat(bigger);
    EXPECT_GT(b->textHeight(), 1.8 * height);
    EXPECT_EQ(b->defaultTextFormat().size, 20.0);
    EXPECT_EQ(b->defaultTextFormat().font, "_sans"); // merging keeps the other fields
}

TEST_F(TextBoxes, passwordShowsMaskButGivesTheText)
{
    auto b = box();
    b->setDisplayAsPassword(true);
    b->setText("s3cr\u00e9t");
    EXPECT_EQ(b->text(), "s3cr\u00e9t");
    // Six stars for six characters: the accented letter takes two bytes in UTF-8, so a mask made
    // per byte would show seven.
    EXPECT_EQ(b->displayedText(), "******");
    EXPECT_EQ(b->lineText(0), "******");
    auto plain = box();
    plain->setText("******");
    // Equal widths show that the layout measures the mask and not the hidden letters; once the
    // mask is off, the widths must differ.
    EXPECT_DOUBLE_EQ(b->textWidth(), plain->textWidth());
    b->setDisplayAsPassword(false);
    EXPECT_EQ(b->displayedText(), "s3cr\u00e9t");
    EXPECT_NE(b->textWidth(), plain->textWidth());
}

TEST_F(TextBoxes, typingFollowsTheBoxRules)
{
    auto b = input();
    b->setMaxChars(5);
    b->setRestrict("0-9");
    EXPECT_TRUE(b->insertText("1a2"));
    EXPECT_EQ(b->text(), "12");
    EXPECT_TRUE(b->insertText("34567")); // only three fit
    EXPECT_EQ(b->text(), "12345");
    EXPECT_FALSE(b->insertText("9"));
    EXPECT_FALSE(b->insertText("x"));
    // Two insertions changed the text. The two refused ones, one for length and one for its
    // character, must not send an event.
    EXPECT_EQ(changes, 2);
    // A selection makes room for what replaces it.
    b->setSelection(1, 3);
    EXPECT_TRUE(b->insertText("00"));
    EXPECT_EQ(b->text(), "10045");
    EXPECT_EQ(b->caretIndex(), 3);
    // Refused input keeps the selection.
    b->setSelection(0, 2);
    EXPECT_FALSE(b->insertText("zz"));
    EXPECT_EQ(b->selectedText(), "10");
    EXPECT_EQ(changes, 3);

    b->setRestrict("^0-9");
    // Zero lifts the limit, as the text then grows past five characters.
    b->setMaxChars(0);
    // Characters 0 to 2 are still selected from the refused input, so without this line the next
    // insertion would replace them.
    b->setSelection(5, 5);
    EXPECT_TRUE(b->insertText("a1b2"));
    EXPECT_EQ(b->text(), "10045ab");
    // Clearing the restriction lets digits in again, together with the accented letter and the
    // space.
    b->setRestrict(std::nullopt);
    EXPECT_TRUE(b->insertText("\u00e9 9"));
    EXPECT_EQ(b->text(), "10045ab\u00e9 9");
}

TEST_F(TextBoxes, lineBreaksNeedAMultilineBox)
{
    auto b = input();
    EXPECT_TRUE(b->insertText("a\nb\r\nc"));
    EXPECT_EQ(b->text(), "abc");
    b->setMultiline(true);
    EXPECT_TRUE(b->insertText("\n"));
    EXPECT_EQ(b->text(), "abc\n");
    // A break at the end of the text opens a second, empty line, which gives the caret a place to
    // stand.
    EXPECT_EQ(b->numLines(), 2);
}

TEST_F(TextBoxes, readOnlyBoxRefusesEditing)
{
    auto b = input();
    b->setText("fixed");
    b->setType(TextBoxType::Dynamic);
    // At the end of the text backspace has a character to take, so its refusal below must come
    // from the box's type.
    b->setSelection(5, 5);
    EXPECT_FALSE(b->insertText("x"));
    EXPECT_FALSE(b->backspace());
    EXPECT_FALSE(b->deleteForward());
    EXPECT_EQ(b->text(), "fixed");
    EXPECT_EQ(changes, 0);
    // Code still changes it.
    b->replaceSelectedText("!");
    EXPECT_EQ(b->text(), "fixed!");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextBoxes, editingMovesTheCaretAndSendsChange)
{
    auto parent = std::make_shared<Container>();
    auto b = input();
    parent->addChild(b);
    int bubbled = 0;
    // Counting on the parent shows that the event bubbles, while its target must remain the box
    // that was edited.
    parent->addEventListener(TextBoxEvents::CHANGE, [&](Event& e) {
        ++bubbled;
        EXPECT_EQ(e.target(), b.get());
    });

    b->insertText("hello");
    EXPECT_EQ(b->caretIndex(), 5);
    // Two moves take the caret from 5 to 3, between the two l's, so backspace and then
    // deleteForward take one l each.
    b->moveCaret(CaretMove::Left);
    b->moveCaret(CaretMove::Left);
    EXPECT_TRUE(b->backspace()); // "helo", caret 2
    EXPECT_EQ(b->text(), "helo");
    EXPECT_TRUE(b->deleteForward()); // "heo"
    EXPECT_EQ(b->text(), "heo");
    EXPECT_EQ(b->caretIndex(), 2);
    // At either end there is nothing to remove in that direction, so the call returns false and
    // must not add to the event count.
    b->moveCaret(CaretMove::TextStart);
    EXPECT_FALSE(b->backspace());
    b->moveCaret(CaretMove::TextEnd);
    EXPECT_FALSE(b->deleteForward());
    // Extending keeps the anchor at 3 while the caret goes to 1, which selects the last two
    // characters.
    b->moveCaret(CaretMove::Left, true);
    b->moveCaret(CaretMove::Left, true);
    EXPECT_EQ(b->selectedText(), "eo");
    EXPECT_EQ(b->selectionBeginIndex(), 1);
    EXPECT_EQ(b->selectionEndIndex(), 3);
    // A plain move from the caret would go from 1 to 2, so reaching 3 proves that the selection is
    // collapsed first.
    b->moveCaret(CaretMove::Right); // collapses to the selection's end
    EXPECT_EQ(b->caretIndex(), 3);
    EXPECT_EQ(b->selectionBeginIndex(), 3);
    b->selectAll();
    EXPECT_TRUE(b->backspace());
    EXPECT_EQ(b->text(), "");
    // The four are the insertion, the backspace, the forward delete and the removal of the whole
    // selection.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(bubbled, 4);

    // Programmatic changes are silent.
    b->setText("set by code");
    b->replaceText(0, 3, "put");
    b->setSelection(0, 3);
    b->replaceSelectedText("got");
    EXPECT_EQ(b->text(), "got by code");
    EXPECT_EQ(b->caretIndex(), 3);
    EXPECT_EQ(changes, 4);
}

TEST_F(TextBoxes, caretMovesBetweenLines)
{
    auto b = input();
    b->setMultiline(true);
    // "first line" fills 0 to 10 with its break at 10, "second" runs from 11 to 17 with its break
    // at 17, and "third line" starts at 18.
    b->setText("first line\nsecond\nthird line");
    b->setSelection(3, 3);
    b->moveCaret(CaretMove::Down);
    EXPECT_EQ(b->lineIndexOfChar(b->caretIndex()), 1);
    // Letters differ in width, so the caret can land just near the old x position; 8 points allow
    // for about one letter.
    EXPECT_NEAR(b->charBoundaries(b->caretIndex())->x, b->charBoundaries(3)->x, 8);
    b->moveCaret(CaretMove::LineEnd);
    EXPECT_EQ(b->caretIndex(), 17); // before the break after "second"
    b->moveCaret(CaretMove::Down);
    EXPECT_EQ(b->lineIndexOfChar(b->caretIndex()), 2);
    // There is no line below the last, so this move goes to the end of the text.
    b->moveCaret(CaretMove::Down);
    EXPECT_EQ(b->caretIndex(), b->length());
    b->moveCaret(CaretMove::LineStart);
    EXPECT_EQ(b->caretIndex(), 18);
    // The anchor stays at 18 while the caret climbs. The third move has no line above it and must
    // end at the start of the text.
    b->moveCaret(CaretMove::Up, true);
    b->moveCaret(CaretMove::Up, true);
    b->moveCaret(CaretMove::Up, true);
    EXPECT_EQ(b->caretIndex(), 0);
    EXPECT_EQ(b->selectionEndIndex(), 18);
    b->setSelectable(false); // no selection by the user then
    b->moveCaret(CaretMove::Right, true);
    EXPECT_EQ(b->selectionBeginIndex(), b->selectionEndIndex());
}

TEST_F(TextBoxes, editsKeepTheSelectionInsideTheText)
{
    auto b = input();
    b->setText("abcdef");
    b->setSelection(4, 6);
    // Both ends of the old selection, 4 and 6, lie past the new length, so they must be clamped to
    // 2.
    b->setText("ab");
    EXPECT_EQ(b->selectionBeginIndex(), 2);
    EXPECT_EQ(b->selectionEndIndex(), 2);
    b->setSelection(-5, 99);
    EXPECT_EQ(b->selectedText(), "ab");
    // One character becomes three, so the text after it shifts by two and the selection's end goes
    // from 2 to 4.
    b->replaceText(0, 1, "XYZ"); // the selection follows the text it held
    EXPECT_EQ(b->selectionEndIndex(), 4);
}

// Counts the pixels darker than mid-grey inside and outside a rectangle.
struct DarkCount {
    int inside = 0;
    int outside = 0;
};

// When sample is given, it receives the first dark pixel inside r, scanning row by row, and keeps
// its old value if there is none.
DarkCount countDark(const PixelBuffer& buf, Rect r, uint32_t* sample = nullptr)
{
    DarkCount c;
    for (int y = 0; y < buf.height(); ++y) {
        for (int x = 0; x < buf.width(); ++x) {
            uint32_t p = buf.getPixel(x, y);
            // This is a plain sum of the three channels, not a weighted brightness, hence the
            // limit of 3 * 128 = 384. Pure blue sums to 255 and so counts as dark.
            int luma = ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
            if (luma >= 3 * 128)
                continue;
            // The pixel's centre decides, so pixels beside the rectangle's edge are counted on one
            // side without rounding.
            if (r.contains({x + 0.5, y + 0.5})) {
                ++c.inside;
                if (sample && c.inside == 1)
                    *sample = p;
            } else {
                ++c.outside;
            }
        }
    }
    return c;
}

// Stage and picture have the same size, and the picture starts out white, so pixels without text
// are not counted as dark. Tests render into the same picture repeatedly and rely on nothing being
// left from the previous drawing.
struct RenderedText : TextBoxes {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 120);
    std::shared_ptr<PixelBuffer> pixels = PixelBuffer::create(320, 120, false, 0xFFFFFFFF);
    Renderer renderer;

    // The identity matrix makes stage and picture coordinates equal, so a box's position and size
    // can serve directly as a pixel rectangle.
    void render() { renderer.render(*stage, *pixels, Matrix{}); }
};

TEST_F(RenderedText, textDrawsDarkPixelsInsideItsBoxOnly)
{
    auto b = box(28);
    b->moveTo(40, 30);
    b->setSize(200, 50);
    b->setText("Hello, World");
    stage->addChild(b);
    render();
    DarkCount c = countDark(*pixels, {40, 30, 200, 50});
    EXPECT_GT(c.inside, 100);
    EXPECT_EQ(c.outside, 0);

    // A long text is cut at the box's edge.
    b->setText("This line is far too long for a box of two hundred points");
    render();
    c = countDark(*pixels, {40, 30, 200, 50});
    EXPECT_GT(c.inside, 100);
    EXPECT_EQ(c.outside, 0);
}

// A picture one pixel high leaves out the lines far from it; what
// the strip shows of the lines that reach it (accents above, tails below, in
// a size that scales) comes out as in the whole picture.
TEST_F(RenderedText, aStripRedrawnAloneMatchesTheWholeText)
{
    auto b = box(17);
    // The fractional position and the uneven scales put lines and glyphs between pixels, where
    // rounding that depended on the picture's size would show.
    b->moveTo(20.5, 3.25);
    b->setSize(260, 110);
    b->setMultiline(true);
    b->setWordWrap(true);
    b->setText("Ångström jig, quay\nÉgypte — gjpqy ÇÉÂ\nsmall print\nÑÕ jump");
    b->setScaleX(1.1), b->setScaleY(1.05);
    stage->addChild(b);
    render();
    // The magenta fill makes pixels that the renderer fails to paint stand out as differences from
    // the whole picture.
    auto row = PixelBuffer::create(pixels->width(), 1, false, 0xFFFF00FF);
    for (int y = 0; y < pixels->height(); ++y) {
        // Moving the stage up by y brings its row y onto the single row of this picture. A new
        // Renderer for each strip keeps state from the previous one out of the comparison.
        Renderer{}.render(*stage, *row, Matrix{1, 0, 0, 1, 0, -double(y)});
        int differing = 0;
        for (int x = 0; x < pixels->width(); ++x)
            differing += row->getPixel32(x, 0) != pixels->getPixel32(x, y);
        EXPECT_EQ(differing, 0) << "row " << y;
    }
}

// Across too: a picture one pixel wide leaves out the lines that end short
// of it; what it shows of the lines that reach it (right-aligned and centred
// ones, an underline past the last glyph, an italic overhang, at a scale
// below one) comes out as in the whole picture.
TEST_F(RenderedText, aColumnRedrawnAloneMatchesTheWholeText)
{
    auto b = box(17);
    b->moveTo(20.5, 3.25);
    b->setSize(260, 110);
    b->setMultiline(true);
    b->setWordWrap(true);
    b->setHtmlText("<p>short</p><p align=\"right\">to the right edge f</p><p align=\"center\">centred "
                   "line</p><p><u>underlined trail   </u></p><p><i>italic overhang fff</i></p>");
    b->setScaleX(0.7), b->setScaleY(0.9);
    stage->addChild(b);
    render();
    auto column = PixelBuffer::create(1, pixels->height(), false, 0xFFFF00FF);
    for (int x = 0; x < pixels->width(); ++x) {
        // The same shift as for rows, sideways: stage column x lands on the picture's one column.
        Renderer{}.render(*stage, *column, Matrix{1, 0, 0, 1, -double(x), 0});
        int differing = 0;
        for (int y = 0; y < pixels->height(); ++y)
            differing += column->getPixel32(0, y) != pixels->getPixel32(x, y);
        EXPECT_EQ(differing, 0) << "column " << x;
    }
}

TEST_F(RenderedText, coloursComeFromTheFormatAndTheColourTransform)
{
    auto b = box(40);
    b->moveTo(10, 10);
    b->setAutoSize(AutoSize::Left);
    b->setHtmlText("<font color=\"#0000FF\">IIII</font>");
    stage->addChild(b);
    render();
    uint32_t sample = 0;
    ASSERT_GT(countDark(*pixels, {10, 10, b->boxWidth(), b->boxHeight()}, &sample).inside, 50);
    // The most covered pixel of the run is pure blue.
    uint32_t strongest = 0xFFFFFF;
    // Blue text over white lowers red and green and leaves blue at 255, so the most covered pixel
    // is the one with the least red and green. Partly covered edge pixels keep some of both.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if ((pixels->getPixel(x, y) & 0xFFFF00) < (strongest & 0xFFFF00))
                strongest = pixels->getPixel(x, y);
    EXPECT_EQ(strongest, 0x0000FFu);

    // A solid transform must replace the format's blue with red. Red text lowers green and blue
    // instead, so the search below uses the other mask.
    b->setColorTransform(ColorTransform::solid(0xFF0000));
    render();
    strongest = 0xFFFFFF;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if ((pixels->getPixel(x, y) & 0x00FFFF) < (strongest & 0x00FFFF))
                strongest = pixels->getPixel(x, y);
    EXPECT_EQ(strongest, 0xFF0000u);

    // Half alpha over white: the fullest pixel is half way to white.
    b->setColorTransform({});
    // The text still carries blue from its markup, and blue text over white has 255 in the blue
    // channel that the search below reads. Black text makes that channel show the coverage.
    b->setTextFormat([] {
        TextFormat black;
        black.color = 0;
        return black;
    }());
    b->setAlpha(0.5);
    render();
    int darkest = 255;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            darkest = std::min(darkest, int(pixels->getPixel(x, y) & 0xff));
    // Black at half alpha over white gives 0.5 * 0 + 0.5 * 255 = 127.5, so 128 with a little room
    // for rounding.
    EXPECT_NEAR(darkest, 128, 2);
}

TEST_F(RenderedText, caretShowsOnlyInTheFocusedInputBox)
{
    // The box is left without text, so dark pixels can come from nothing but the caret.
    auto b = box(30);
    b->moveTo(20, 20);
    b->setSize(100, 40);
    stage->addChild(b);
    render();
    EXPECT_EQ(countDark(*pixels, {0, 0, 320, 120}).inside, 0);
    stage->setFocus(b.get());
    render();
    EXPECT_EQ(countDark(*pixels, {0, 0, 320, 120}).inside, 0) << "a dynamic box has no caret";
    b->setType(TextBoxType::Input);
    render();
    // With no text the caret stands at the left margin of the box at 20, 20. This narrow strip
    // lies just inside the box's edge, and nothing dark may appear beyond it.
    DarkCount c = countDark(*pixels, {21, 21, 3, 38});
    EXPECT_GT(c.inside, 20);
    EXPECT_EQ(c.outside, 0);
    stage->setFocus(nullptr);
    render();
    EXPECT_EQ(countDark(*pixels, {0, 0, 320, 120}).inside, 0);
}

} // namespace
