/*
 * Exercises StyledText, which keeps characters together with runs of formats, through edits, range
 * formatting and queries. colourRuns reduces the runs to pairs of length and colour, so one
 * comparison shows where they split, merge or disappear. Formats with a single field set are laid
 * over a resolved base and must leave its other fields alone.
 */
#include <gtest/gtest.h>

#include "platform/text/StyledText.h"

using namespace qv::platform;

namespace {

TextFormat base()
{
    return TextFormat{}.resolved();
}

TextFormat colour(uint32_t c)
{
    TextFormat f;
    f.color = c;
    return f;
}

std::vector<std::pair<int, uint32_t>> colourRuns(const StyledText& t)
{
    std::vector<std::pair<int, uint32_t>> out;
    // Dereferencing color needs a value in each run; the resolved base supplies it.
    for (auto& r : t.runs())
        out.emplace_back(r.end - r.begin, *r.format.color);
    return out;
}

using Runs = std::vector<std::pair<int, uint32_t>>;

TEST(StyledText, formatOnARangeSplitsAndMergesRuns)
{
    StyledText t;
    t.assign(U"abcdefgh", base());
    t.applyFormat(colour(0xff0000), 2, 5);
    EXPECT_EQ(colourRuns(t), (Runs{{2, 0}, {3, 0xff0000}, {3, 0}}));
    // The new range takes the same red as the run on its left, so the two must join: 3 + 3 = 6.
    t.applyFormat(colour(0xff0000), 5, 8);
    EXPECT_EQ(colourRuns(t), (Runs{{2, 0}, {6, 0xff0000}}));
    t.applyFormat(colour(0), 0, 8);
    EXPECT_EQ(colourRuns(t), (Runs{{8, 0}}));
    // Out-of-range indices are clamped, an empty range changes nothing.
    t.applyFormat(colour(0x0000ff), 6, 100);
    t.applyFormat(colour(0x00ff00), 3, 3);
    EXPECT_EQ(colourRuns(t), (Runs{{6, 0}, {2, 0x0000ff}}));
}

TEST(StyledText, replaceKeepsTheFormatsAroundTheEdit)
{
    StyledText t;
    t.assign(U"abcdef", base());
    t.applyFormat(colour(0xff), 0, 3); // "abc" blue
    t.replace(2, 4, U"XYZ", base());   // "ab" + "XYZ" + "ef"
    EXPECT_EQ(t.chars(), U"abXYZef");
    EXPECT_EQ(colourRuns(t), (Runs{{2, 0xff}, {5, 0}}));
    t.replace(0, 7, U"", base());
    EXPECT_EQ(t.length(), 0);
    EXPECT_TRUE(t.runs().empty());
    EXPECT_EQ(t.formatAt(0), nullptr);
}

TEST(StyledText, paragraphFieldsReachTheWholeParagraph)
{
    StyledText t;
    t.assign(U"one\ntwo\nthree", base());
    TextFormat centre;
    centre.align = TextAlign::Center;
    centre.color = 0x123456;
    // The range holds just the "w", yet alignment belongs to the paragraph and must spread over 4
    // to 7, while the colour stays at 5.
    t.applyFormat(centre, 5, 6); // inside "two"
    EXPECT_EQ(t.formatAt(0)->align, TextAlign::Left);
    for (int i = 4; i <= 7; ++i) // "two" and its break
        EXPECT_EQ(t.formatAt(i)->align, TextAlign::Center) << i;
    EXPECT_EQ(t.formatAt(8)->align, TextAlign::Left);
    // The character field stays on the range.
    EXPECT_EQ(t.formatAt(4)->color, 0u);
    EXPECT_EQ(t.formatAt(5)->color, 0x123456u);
    EXPECT_EQ(t.formatAt(6)->color, 0u);

    // Text typed into the paragraph takes its alignment, not the default's.
    t.replace(6, 6, U"o", base());
    EXPECT_EQ(t.formatAt(6)->align, TextAlign::Center);
}

TEST(StyledText, commonFormatKeepsOnlyWhatTheRangeShares)
{
    StyledText t;
    t.assign(U"abcd", base());
    TextFormat bold;
    bold.bold = true;
    t.applyFormat(bold, 0, 2);
    t.applyFormat(colour(0xff), 1, 4);
    // Bold covers 0 to 2 and blue covers 1 to 4, so neither is shared by the four characters;
    // index 1 alone has both.
    TextFormat all = t.commonFormat(0, 4);
    EXPECT_FALSE(all.bold.has_value());
    EXPECT_FALSE(all.color.has_value());
    EXPECT_EQ(all.size, 12.0);
    TextFormat mid = t.commonFormat(1, 2);
    EXPECT_EQ(mid.bold, true);
    EXPECT_EQ(mid.color, 0xffu);
}

TEST(StyledText, paragraphsSplitAtBreaks)
{
    StyledText t;
    t.assign(U"a\n\nbc\n", base());
    // Each pair leaves out the break itself. The second break directly follows the first, giving
    // the empty paragraph at 2, and the final break opens another empty one at 6, the text's
    // length.
    EXPECT_EQ(t.paragraphs(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 2}, {3, 5}, {6, 6}}));
    StyledText empty;
    EXPECT_EQ(empty.paragraphs(), (std::vector<std::pair<int, int>>{{0, 0}}));
}

} // namespace
