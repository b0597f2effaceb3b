/*
 * Exercises text layout from font lookup to line geometry, hit testing and caret placement. Most
 * tests go through one fixture, which loads the package fonts, puts styled characters into a text
 * object, runs the layout on it and then queries the result by character or line index. Expected
 * values are mostly relations between two measurements, such as a width before and after a change,
 * so few exact glyph sizes are written down. Positions are in pixels from the corner of the box,
 * and an unwrapped, left-aligned line without margins starts one gutter in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "PackageFonts.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/HtmlText.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextLayout.h"

using namespace qv::platform;

namespace {

// The fonts are loaded before every test body, so family names resolve the same way whichever test
// runs first. The text and the layout are members, so a test can call lay() repeatedly and query
// the latest result.
struct Layout : ::testing::Test {
    void SetUp() override { loadPackageFonts(); }

    // Returns a resolved format, which lay() accepts as it is. Tests that vary one attribute start
    // from here and change the field afterwards.
    TextFormat format(double size = 20, const char* font = "_sans") const
    {
        TextFormat f;
        f.font = font;
        f.size = size;
        return f.resolved();
    }

    // Replaces the text and lays it out in one step. The same format goes to the characters and to
    // update() as the format for empty text, so an empty string still gets a line height.
    void lay(std::u32string s, TextLayout::Settings settings = {}, TextFormat f = {})
    {
        // An incomplete format is replaced whole, not filled in, so setting a single field on a
        // bare TextFormat would lose that field here.
        if (!f.isComplete())
            f = format();
        text.assign(std::move(s), f);
        layout.update(text, nullptr, f, settings);
    }

    StyledText text;
    TextLayout layout;
};

TEST_F(Layout, familiesResolveThroughThePackageConfiguration)
{
    struct Case {
        const char* asked;
        const char* drawn;
    } cases[] = {
        {"Vantrel", "Andika"},
        {"VantrelPi", "Andika"},
        {"Comic Sans MS", "Comic Neue"},
        {"EBookComicSans", "Comic Neue"},
        {"QVComicSansBold", "Comic Neue"},
        {"_typewriter", "DejaVu Sans Mono"},
        {"_sans", "DejaVu Sans"},
        {"Copperplate Gothic Bold", "DejaVu Sans"},
        {"No Such Family Anywhere", "DejaVu Sans"},
    };
    for (auto& c : cases)
        EXPECT_EQ(FontRegistry::resolveFamily(c.asked), c.drawn) << c.asked;
}

// Covers a path that does not exist and a file that is cut off inside a closing tag. Both loads
// must report failure and leave the earlier configuration working.
TEST_F(Layout, aMissingOrBrokenConfigurationIsRefused)
{
    EXPECT_FALSE(FontRegistry::loadConfig("/nonexistent/fonts.conf"));
    std::string folder = (std::filesystem::temp_directory_path() / "qv-fonts-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs the string's own
    // writable buffer. The assertion stops the test if no folder was made.
    ASSERT_TRUE(mkdtemp(folder.data()));
    auto path = std::filesystem::path(folder) / "broken-fonts.conf";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadConfig() opens the file.
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<fontconfig><alias><family>Vantrel</fam";
    EXPECT_FALSE(FontRegistry::loadConfig(path.string()));
    std::filesystem::remove_all(folder);
    // The alias loaded in SetUp must survive both refused loads; a loader that cleared its state
    // before parsing would fail here.
    EXPECT_EQ(FontRegistry::resolveFamily("Vantrel"), "Andika");
}

// In a fresh process that never loaded the package configuration.
TEST(LayoutWithoutConfig, textStillDrawsInADefaultFont)
{
    // The threadsafe style runs the test binary again for the child instead of only forking, so
    // the child does not inherit fonts loaded by earlier tests. A plain TEST also keeps the
    // fixture's SetUp out of it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The checks run in the child process, where a failed expectation would not reach the parent,
    // so the result travels back as the exit code: 0 when the text has width and a font family, 1
    // otherwise.
    EXPECT_EXIT(
        {
            StyledText text;
            TextFormat f;
            f.font = "Vantrel";
            text.assign(U"still here", f.resolved());
            TextLayout layout;
            layout.update(text, nullptr, f.resolved(), {});
            bool ok = layout.textWidth() > 20 && !layout.fontFamilyAt(0).empty();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Follows font faces from HTML markup through the parsed runs to the family drawn at a character.
// Text outside a font tag takes the default format's family.
TEST_F(Layout, eachRunIsDrawnInTheFontOfItsFamily)
{
    auto html = HtmlText::parse("plain <font face=\"Vantrel\">label</font> <font face=\"Comic Sans MS\">comic</font> "
                                "<font face=\"_typewriter\">mono</font>",
                                format());
    text.assign(html.text, html.runs);
    layout.update(text, nullptr, format(), {});
    // Indices are looked up in the parsed text, because the tags in the source would shift them.
    auto at = [&](std::u32string_view word) { return static_cast<int>(html.text.find(word)); };
    EXPECT_EQ(layout.fontFamilyAt(at(U"plain")), "DejaVu Sans");
    EXPECT_EQ(layout.fontFamilyAt(at(U"label")), "Andika");
    // Looks two characters into the word, so the run's font must hold past its first character.
    EXPECT_EQ(layout.fontFamilyAt(at(U"comic") + 2), "Comic Neue");
    EXPECT_EQ(layout.fontFamilyAt(at(U"mono")), "DejaVu Sans Mono");
}

// Checks that charBounds() and charAtPoint() are inverses: the centre of each character's box must
// lead back to the same index.
TEST_F(Layout, charAtTheCentreOfItsBoundsIsThatChar)
{
    const std::u32string samples[] = {U"Hello, world", U"iiiWWW  mm.", U"two\nlines here", U"\u00e9t\u00e9 caf\u00e9"};
    for (const auto& s : samples) {
        lay(s);
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            auto box = layout.charBounds(i);
            if (s[i] == U'\n') {
                // A line break keeps its index in the text but has no box, so callers of
                // charBounds() must handle an empty result even for a valid index.
                EXPECT_FALSE(box.has_value());
                continue;
            }
            ASSERT_TRUE(box.has_value()) << i;
            EXPECT_GT(box->width, 0) << i;
            Point centre{box->x + box->width / 2, box->y + box->height / 2};
            EXPECT_EQ(layout.charAtPoint(centre), i) << "char " << i;
            // Neighbours are compared only within a line; the character before a break has no box
            // to its right.
            if (i + 1 < static_cast<int>(s.size()) && s[i + 1] != U'\n') {
                auto next = layout.charBounds(i + 1);
                EXPECT_NEAR(next->x, box->right(), 0.01) << "characters of a line touch";
            }
        }
    }
}

TEST_F(Layout, pointsOffTheTextHitNothing)
{
    // The break is index 5 and the x is index 6, so the text has 7 characters and index 7 is the
    // first one out of range.
    lay(U"short\nx");
    auto first = *layout.charBounds(0);
    EXPECT_EQ(layout.charAtPoint({first.x - 1, first.y + 1}), -1); // in the gutter
    EXPECT_EQ(layout.charAtPoint({first.x + 1, first.y - 1}), -1); // above
    auto x = *layout.charBounds(6);
    EXPECT_EQ(layout.charAtPoint({x.right() + 5, x.y + 1}), -1); // right of a short line
    EXPECT_EQ(layout.charAtPoint({x.x + 1, x.bottom() + 1}), -1); // below the text
    EXPECT_EQ(layout.charBounds(-1), std::nullopt);
    EXPECT_EQ(layout.charBounds(7), std::nullopt);
}

TEST_F(Layout, textStartsInsideTheGutter)
{
    lay(U"Ag");
    auto box = *layout.charBounds(0);
    EXPECT_DOUBLE_EQ(box.x, TextLayout::GUTTER);
    EXPECT_DOUBLE_EQ(box.y, TextLayout::GUTTER);
    EXPECT_DOUBLE_EQ(layout.lineMetrics(0).height, box.height);
    // The text width runs from the left edge of the first character to the right edge of the last,
    // with no gutter included.
    EXPECT_NEAR(layout.textWidth(), layout.charBounds(1)->right() - box.x, 0.01);
    EXPECT_DOUBLE_EQ(layout.textHeight(), box.height);
}

TEST_F(Layout, longerTextIsWiderAndBiggerTextIsTaller)
{
    lay(U"word");
    double w1 = layout.textWidth(), h1 = layout.textHeight();
    lay(U"word word");
    EXPECT_GT(layout.textWidth(), w1 * 1.5);
    EXPECT_DOUBLE_EQ(layout.textHeight(), h1);
    // Doubling the size from 20 to 40 should double both measures, with half a pixel allowed for
    // metrics that do not scale exactly.
    lay(U"word", {}, format(40));
    EXPECT_NEAR(layout.textWidth(), 2 * w1, 0.5);
    EXPECT_NEAR(layout.textHeight(), 2 * h1, 0.5);
}

TEST_F(Layout, wrappingAtAWidthAddsLinesAndKeepsThemInside)
{
    std::u32string s = U"The quick brown fox jumps over the lazy dog again and again";
    lay(s);
    ASSERT_EQ(layout.numLines(), 1);
    double oneLineHeight = layout.textHeight();
    double fullWidth = layout.textWidth();

    TextLayout::Settings wrap;
    wrap.wordWrap = true;
    // A gutter on each side leaves 150 - 2 * GUTTER for the words, which is the limit checked
    // below.
    wrap.boxWidth = 150;
    lay(s, wrap);
    EXPECT_GE(layout.numLines(), 3);
    // Half a line of slack is allowed: with 3 lines the height must exceed 2.5 single lines.
    EXPECT_GT(layout.textHeight(), oneLineHeight * (layout.numLines() - 0.5));
    EXPECT_LE(layout.textWidth(), 150 - 2 * TextLayout::GUTTER);
    EXPECT_LT(layout.textWidth(), fullWidth);
    int chars = 0;
    for (int k = 0; k < layout.numLines(); ++k) {
        // Each line must start where the previous one ended. The lengths then add up to the whole
        // string, so the spaces at the wrap points still belong to a line.
        EXPECT_EQ(layout.lineOffset(k), chars);
        chars += layout.lineLength(k);
        LineMetrics m = layout.lineMetrics(k);
        EXPECT_GE(m.x, TextLayout::GUTTER);
        EXPECT_LE(m.x + m.width, 150 - TextLayout::GUTTER + 0.01);
        if (k > 0) {
            EXPECT_DOUBLE_EQ(m.y, layout.lineMetrics(k - 1).y + layout.lineMetrics(k - 1).height);
        }
    }
    EXPECT_EQ(chars, static_cast<int>(s.size()));
}

TEST_F(Layout, leadingSpacesLinesAndMayBeNegative)
{
    TextFormat f = format();
    lay(U"a\nb\nc", {}, f);
    double plainHeight = layout.textHeight();
    double line = layout.lineMetrics(0).height;
    for (double leading : {6.0, -5.0}) {
        f.leading = leading;
        lay(U"a\nb\nc", {}, f);
        EXPECT_NEAR(layout.lineMetrics(1).y - layout.lineMetrics(0).y, line + leading, 0.01);
        // Three lines have two gaps, so a leading of 6 adds 12 to the height and -5 takes 10 away.
        EXPECT_NEAR(layout.textHeight(), plainHeight + 2 * leading, 0.01) << "leading between lines only";
    }
}

TEST_F(Layout, alignmentPlacesLinesInTheBox)
{
    TextLayout::Settings fixed;
    fixed.boxWidth = 300;
    TextFormat f = format();
    struct Case {
        TextAlign align;
        double expectedLeft; // with text width w
    };
    // The first pass is there to measure the line, whose width the expected positions need.
    lay(U"centre me", fixed, f);
    double w = layout.lineMetrics(0).width;
    // With a width of 100 the line would start at 2, 100 or 198. The equal gutters cancel out when
    // centring, and right alignment ends at 298, one gutter short of the box.
    for (auto [align, left] : {Case{TextAlign::Left, 2}, Case{TextAlign::Center, (300 - w) / 2},
                               Case{TextAlign::Right, 298 - w}}) {
        f.align = align;
        lay(U"centre me", fixed, f);
        EXPECT_NEAR(layout.lineMetrics(0).x, left, 0.01);
        EXPECT_NEAR(layout.charBounds(0)->x, left, 0.01);
        fixed.wordWrap = true; // the same through pango's own alignment
        lay(U"centre me", fixed, f);
        EXPECT_NEAR(layout.lineMetrics(0).x, left, 0.01);
        // Settings are shared between the cases, so wrapping is switched off again for the next
        // alignment's first pass.
        fixed.wordWrap = false;
    }
}

TEST_F(Layout, marginsAndIndentMoveTheText)
{
    TextFormat f = format();
    f.leftMargin = 10;
    f.indent = 5;
    f.rightMargin = 7;
    lay(U"x", {}, f);
    EXPECT_NEAR(layout.charBounds(0)->x, 2 + 10 + 5, 0.01);
    // The content width counts margins and indent but no gutters: here 22 more than the text
    // itself.
    EXPECT_NEAR(layout.contentWidth(), 10 + 5 + layout.textWidth() + 7, 0.01);
}

TEST_F(Layout, letterSpacingWidensAndNarrowsText)
{
    TextFormat f = format();
    lay(U"spacing", {}, f);
    double normal = layout.textWidth();
    f.letterSpacing = 3;
    lay(U"spacing", {}, f);
    // Spacing falls between characters and not after the last, so 7 characters give 6 gaps: 18
    // wider at 3, and 9 narrower at -1.5.
    EXPECT_NEAR(layout.textWidth(), normal + 6 * 3, 0.5); // between the 7 characters
    f.letterSpacing = -1.5;
    lay(U"spacing", {}, f);
    EXPECT_NEAR(layout.textWidth(), normal - 6 * 1.5, 0.5);
}

// A caret index names a gap between characters, so five characters have carets 0 to 5. Index 2
// sits before the break at the end of the first line, and 3 opens the second.
TEST_F(Layout, caretPositionsFollowTheText)
{
    lay(U"ab\ncd");
    EXPECT_NEAR(layout.caretRect(0).x, layout.charBounds(0)->x, 0.01);
    EXPECT_NEAR(layout.caretRect(2).x, layout.charBounds(1)->right(), 0.01); // end of the first line
    EXPECT_DOUBLE_EQ(layout.caretRect(3).y, layout.lineMetrics(1).y);
    EXPECT_NEAR(layout.caretRect(5).x, layout.charBounds(4)->right(), 0.01);
    auto b = *layout.charBounds(1);
    // The nearer edge of the letter wins: a point just inside its left side gives the caret before
    // it, one just inside its right side the caret after it.
    EXPECT_EQ(layout.caretAtPoint({b.x + 1, b.y + 1}), 1);
    EXPECT_EQ(layout.caretAtPoint({b.right() - 1, b.y + 1}), 2);
    // Unlike charAtPoint(), which returns -1 off the text, a caret lookup settles on the closest
    // end: of the line here, of the whole text below.
    EXPECT_EQ(layout.caretAtPoint({500, b.y + 1}), 2);
    EXPECT_EQ(layout.caretAtPoint({-5, -5}), 0);
    EXPECT_EQ(layout.caretAtPoint({500, 500}), 5);
}

TEST_F(Layout, emptyTextHasOneLineOfTheFormatsHeight)
{
    lay(U"", {}, format(30));
    EXPECT_EQ(layout.numLines(), 1);
    EXPECT_EQ(layout.textWidth(), 0);
    EXPECT_GT(layout.textHeight(), 30);
    // The point lies within the empty line, yet there is no character to hit.
    EXPECT_EQ(layout.charAtPoint({3, 3}), -1);
    EXPECT_EQ(layout.caretRect(0).x, 2);
}

TEST_F(Layout, absurdSizesAreBounded)
{
    TextFormat f = format();
    f.size = 1e12;
    f.letterSpacing = -1e9;
    f.leading = std::numeric_limits<double>::quiet_NaN();
    lay(U"big", {}, f);
    // A comparison with NaN is false, so this also fails if the NaN leading reaches the height.
    EXPECT_LT(layout.textHeight(), 2000);
    f.size = 0;
    lay(U"tiny", {}, f);
    EXPECT_GT(layout.textHeight(), 0);
}

} // namespace

// A layout updated again keeps its lines only while nothing it was laid out
// from changed: after each kind of change it matches a layout made afresh.
TEST_F(Layout, layingOutAgainFollowsEveryChange)
{
    // Holds what a layout is computed from. The defaults wrap the sentence at a width of 120, so a
    // change of width or wrapping moves the line breaks.
    struct Input {
        std::u32string chars = U"Pages turn by dragging the strip up and down";
        double size = 20;
        bool bold = false;
        std::optional<std::u32string> shown;
        double emptySize = 20;
        TextLayout::Settings settings{120, true, false};
    };
    struct Case {
        const char* change;
        void (*apply)(Input&);
    } cases[] = {
        {"nothing", [](Input&) {}},
        {"a character", [](Input& in) { in.chars[0] = U'W'; }},
        {"the size", [](Input& in) { in.size = 26; }},
        {"the weight", [](Input& in) { in.bold = true; }},
        {"a mask shown", [](Input& in) { in.shown = std::u32string(in.chars.size(), U'\u25CF'); }},
        {"the box width", [](Input& in) { in.settings.boxWidth = 300; }},
        {"no wrap", [](Input& in) { in.settings.wordWrap = false; }},
        {"fit to text", [](Input& in) { in.settings = {300, false, true}; }},
    };
    auto layOut = [&](TextLayout& into, StyledText& styled, const Input& in) {
        TextFormat f = format(in.size);
        f.bold = in.bold;
        styled.assign(in.chars, f);
        into.update(styled, in.shown ? &*in.shown : nullptr, format(in.emptySize), in.settings);
    };
    auto lines = [](const TextLayout& l) {
        std::vector<std::tuple<int, int, double, double>> out;
        for (int i = 0; i < l.numLines(); ++i)
            out.emplace_back(l.lineOffset(i), l.lineLength(i), l.lineMetrics(i).width, l.lineMetrics(i).height);
        return out;
    };
    for (const auto& c : cases) {
        // Every case starts from the defaults again, so changes do not pile up.
        Input in;
        StyledText kept, fresh;
        TextLayout again, afresh;
        layOut(again, kept, in);
        c.apply(in);
        // The same layout object sees the input before and after the change, while the fresh one
        // sees only the final state. Lines kept by mistake would make the two differ.
        layOut(again, kept, in);
        layOut(afresh, fresh, in);
        EXPECT_EQ(lines(again), lines(afresh)) << c.change;
        EXPECT_EQ(again.contentWidth(), afresh.contentWidth()) << c.change;
        EXPECT_EQ(again.charBounds(3), afresh.charBounds(3)) << c.change;
    }
}

// The design's boxes hold lines of DejaVu's pitch. Andika keeps room for
// stacked accents (its natural lines are 1.65 em): its lines come to the
// ordinary pitch, and faces of ordinary pitch keep theirs.
TEST_F(Layout, linesOfEveryPackageFaceKeepTheOrdinaryPitch)
{
    struct Case {
        const char* font;
        // At 20 pixels a natural line of 1.65 em would be 33 high, well outside these bounds.
        double least, most; // pitch of 20-pixel lines
    } cases[] = {{"Vantrel", 22.5, 23.5}, {"Comic Sans MS", 22, 23.5}, {"_sans", 22.5, 24}};
    TextLayout::Settings wrap;
    wrap.wordWrap = true;
    wrap.boxWidth = 400;
    for (auto& c : cases) {
        SCOPED_TRACE(c.font);
        lay(U"Gradebook \u00c9g\nSecond line", wrap, format(20, c.font));
        ASSERT_EQ(layout.numLines(), 2);
        const LineMetrics first = layout.lineMetrics(0), second = layout.lineMetrics(1);
        EXPECT_GE(second.y - first.y, c.least);
        EXPECT_LE(second.y - first.y, c.most);
        // Both lines must have the same pitch, the last one included, so two lines are twice the
        // distance between their tops.
        EXPECT_NEAR(layout.textHeight(), 2 * (second.y - first.y), 0.5);
        // The baseline stays where the letters stand in their line.
        EXPECT_GT(first.ascent, 20 * 0.75);
        EXPECT_GT(first.descent, 20 * 0.15);
    }
}
