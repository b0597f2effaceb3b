/*
 * Checks how HtmlText::parse turns markup into characters and format runs. Tests that look at the
 * text alone go through plain, which encodes the parsed characters as UTF-8. Tests of formatting
 * use formatOf, which finds a piece of the parsed text and returns the format of the run that
 * holds its first character. The parses here share one base format, so a field that no tag changes
 * must come out as it is in BASE.
 */
#include <gtest/gtest.h>

#include "platform/text/HtmlText.h"
#include "platform/text/Utf8.h"

using namespace qv::platform;

namespace {

// Relative font sizes count from the 20 set here, so "+8" must give 28 below.
const TextFormat BASE = [] {
    TextFormat f;
    f.font = "Base";
    f.size = 20;
    return f.resolved();
}();

std::string plain(std::string_view html)
{
    return Utf8::encode(HtmlText::parse(html, BASE).text);
}

// The format of the first character of needle in the parsed text.
TextFormat formatOf(const HtmlText::Result& r, std::u32string_view needle)
{
    // This finds the first occurrence, so a needle that appears twice is judged by the earlier
    // one. A missing needle casts to -1, which lies in no run starting at zero or later, and ends
    // in the failure after the loop.
    size_t at = r.text.find(needle);
    EXPECT_NE(at, std::u32string::npos);
    // Runs are half-open: a character at run.end belongs to the next run.
    for (auto& run : r.runs)
        if (static_cast<int>(at) >= run.begin && static_cast<int>(at) < run.end)
            return run.format;
    ADD_FAILURE() << "no run covers the text";
    return {};
}

TEST(HtmlText, plainTextComesOutOfTagsAndEntities)
{
    // Character zero, a surrogate and a number above 0x10FFFF are well-formed entities without a
    // valid character, so they become U+FFFD, while unknown or malformed entities stay as typed. A
    // paragraph break stands between blocks and is not added after the last one.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"a &amp; b", "a & b"},
        {"&lt;b&gt;not bold&lt;/b&gt;", "<b>not bold</b>"},
        {"&quot;q&quot; &apos;s&apos;", "\"q\" 's'"},
        {"x&nbsp;y", "x\u00a0y"},
        {"&#65;&#x42;&#X43;&#233;", "ABC\u00e9"},
        {"&#0;&#xD800;&#x110000;", "\ufffd\ufffd\ufffd"},
        {"&AMP; &Lt;", "& <"},
        {"fish &chips; & &#; &#x; &#12a;", "fish &chips; & &#; &#x; &#12a;"},
        {"a<br>b<BR/>c<br />d", "a\nb\nc\nd"},
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"lead<p align=\"center\">para</p>tail", "lead\npara\ntail"},
        {"<unknown attr=\"1\">kept</unknown> <span class=x>too</span>", "kept too"},
        {"<!-- note -->after", "after"},
        {"r1\r\nr2\rr3", "r1\nr2\nr3"},
    };
    for (auto& c : cases)
        EXPECT_EQ(plain(c.html), c.text) << c.html;
}

TEST(HtmlText, strayMarkupStaysText)
{
    // Markup that never becomes a complete tag must keep its characters, the < included. In the
    // last row the bytes FF, FE and the lone lead byte C3 are each replaced by one U+FFFD.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<3 you", "<3 you"},
        {"open <b without end", "open <b without end"},
        {"<font face=\"unclosed>x", "<font face=\"unclosed>x"},
        {"a <", "a <"},
        {"</>", "</>"},
        {"&", "&"},
        {"\xff\xfe broken \xc3", "\ufffd\ufffd broken \ufffd"},
    };
    for (auto& c : cases)
        EXPECT_EQ(plain(c.html), c.text) << c.html;
}

TEST(HtmlText, tagsSetTheFormatOfTheirText)
{
    // The input mixes upper and lower case names with double, single and missing quotes, which
    // must all read alike.
    auto r = HtmlText::parse(
        "plain <font face=\"Comic Sans MS\" size=\"+8\" color=\"#FF0000\">big</font> "
        "<B>bold <I>both</I></B> <u>under</u> <FONT SIZE='14' COLOR=#00ff00>small</FONT>",
        BASE);
    TextFormat plainF = formatOf(r, U"plain");
    EXPECT_EQ(plainF, BASE);

    TextFormat big = formatOf(r, U"big");
    EXPECT_EQ(big.font, "Comic Sans MS");
    EXPECT_EQ(big.size, 28.0);
    EXPECT_EQ(big.color, 0xFF0000u);

    EXPECT_EQ(formatOf(r, U"bold").bold, true);
    EXPECT_EQ(formatOf(r, U"bold").italic, false);
    EXPECT_EQ(formatOf(r, U"both").bold, true);
    EXPECT_EQ(formatOf(r, U"both").italic, true);
    EXPECT_EQ(formatOf(r, U"under").underline, true);
    EXPECT_EQ(formatOf(r, U"under").bold, false);

    TextFormat small = formatOf(r, U"small");
    EXPECT_EQ(small.size, 14.0);
    EXPECT_EQ(small.color, 0x00FF00u);
    EXPECT_EQ(small.font, "Base");
}

TEST(HtmlText, badAttributesLeaveTheFormatAlone)
{
    // None of these values can be used: an empty face, words for size and colour, a size that
    // would make 20 - 30 = -10, and a colour with five digits.
    auto r = HtmlText::parse("<font face=\"\" size=\"huge\" color=\"red\">a</font>"
                             "<font size=\"-30\" color=\"#12345\">b</font>",
                             BASE);
    EXPECT_EQ(formatOf(r, U"a"), BASE);
    EXPECT_EQ(formatOf(r, U"b"), BASE);
}

TEST(HtmlText, closingTagEndsOnlyItsOwnElement)
{
    // A stray close does nothing; closing an outer element closes what it holds.
    auto r = HtmlText::parse("<b>x</i>y<i>z</b>w", BASE);
    // The </i> before "y" has no open <i> to match, so the bold element must still be open here.
    EXPECT_EQ(formatOf(r, U"y").bold, true);
    EXPECT_EQ(formatOf(r, U"z").italic, true);
    EXPECT_EQ(formatOf(r, U"w").bold, false);
    EXPECT_EQ(formatOf(r, U"w").italic, false);
}

std::string repeated(std::string_view piece, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Each of these took time growing with the square of its length: a long
// enough text would stall a frame for seconds (or minutes here).
TEST(HtmlText, hostileMarkupIsReadInOnePass)
{
    // Work growing with the square of 40000 means about 1.6 billion steps. The test sets no time
    // limit, so such a slowdown shows as a very long run.
    constexpr size_t n = 40000;
    const std::string markupAsText[] = {
        repeated("<!--", n),          // comments that never end
        repeated("<!", n),            // declarations that never end
        repeated("<a x=\"", n),       // quoted values that never end
        repeated("<a x='", n),
        repeated("<a x=", n) + " $",  // a bare value running to the end
        repeated("&", n * 4),         // entities without ";"
        repeated("&#1234567890", n),
    };
    for (const auto& html : markupAsText) {
        auto text = plain(html);
        // Comparing sizes first and then using EXPECT_TRUE keeps a failure readable; EXPECT_EQ on
        // the strings would print hundreds of thousands of characters.
        EXPECT_EQ(text.size(), html.size()) << html.substr(0, 12);
        EXPECT_TRUE(text == html) << html.substr(0, 12);
    }

    // Closing tags with no match, over a deep stack of open ones.
    auto r = HtmlText::parse(repeated("<b>", n) + repeated("</i>", n) + "x" + repeated("</p>", n) + "y", BASE);
    // A </p> with no open paragraph still makes a break, so n of them stand between x and y, while
    // the unmatched </i> tags leave no trace.
    EXPECT_EQ(Utf8::encode(r.text), "x" + std::string(n, '\n') + "y");
    EXPECT_EQ(formatOf(r, U"x").bold, true);
    EXPECT_EQ(formatOf(r, U"y").bold, true);
}

TEST(HtmlText, paragraphAlignReachesItsTextAndBreak)
{
    auto r = HtmlText::parse("<p align=\"right\">first</p><p align=\"CENTER\">second</p>after", BASE);
    EXPECT_EQ(Utf8::encode(r.text), "first\nsecond\nafter");
    EXPECT_EQ(formatOf(r, U"first").align, TextAlign::Right);
    EXPECT_EQ(formatOf(r, U"\n").align, TextAlign::Right); // the break ends the right paragraph
    EXPECT_EQ(formatOf(r, U"second").align, TextAlign::Center);
    EXPECT_EQ(formatOf(r, U"after").align, TextAlign::Left);
}

TEST(HtmlText, runsCoverTheTextWithoutGaps)
{
    // The empty <i></i> must not leave a run of no length: b covers 1 to 2 and c starts at 2.
    auto r = HtmlText::parse("a<b>b</b><i></i>c<font color=\"#010203\">d</font>", BASE);
    ASSERT_FALSE(r.runs.empty());
    EXPECT_EQ(r.runs.front().begin, 0);
    EXPECT_EQ(r.runs.back().end, static_cast<int>(r.text.size()));
    // Neighbours must meet exactly and differ in format, so equal formats side by side have to be
    // merged into one run.
    for (size_t k = 1; k < r.runs.size(); ++k) {
        EXPECT_EQ(r.runs[k].begin, r.runs[k - 1].end);
        EXPECT_NE(r.runs[k].format, r.runs[k - 1].format);
    }
}

} // namespace
