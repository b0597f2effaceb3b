#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/TextFormat.h"

namespace qv::platform {

// A run of characters [begin, end) that share one complete format.
struct FormatRun {
    int begin = 0;
    int end = 0;
    TextFormat format;
    bool operator==(const FormatRun&) const = default;
};

// Text as code points with a complete format per character, kept as runs.
// "\n" separates paragraphs; a paragraph's fields live on all of its
// characters including the "\n" that ends it, so they move with the text.
class StyledText {
public:
    const std::u32string& chars() const { return _chars; }
    int length() const { return static_cast<int>(_chars.size()); }
    std::string utf8() const;
    std::string utf8(int begin, int end) const;
    const std::vector<FormatRun>& runs() const { return _runs; }

    // format must be complete.
    void assign(std::u32string text, const TextFormat& format);
    // Runs must cover the text; they are normalised (merged, clamped).
    void assign(std::u32string text, std::vector<FormatRun> runs);
    // The new characters take format (complete); paragraph fields of the
    // paragraph the insertion lands in stay as they were.
    void replace(int begin, int end, std::u32string_view text, const TextFormat& format);
    // Merges the set fields of format into [begin, end); paragraph fields reach
    // the whole paragraphs the range touches.
    void applyFormat(const TextFormat& format, int begin, int end);

    // Complete format of character i; nullptr when the text is empty.
    const TextFormat* formatAt(int i) const;
    // The fields that hold the same value over [begin, end).
    TextFormat commonFormat(int begin, int end) const;

    // Paragraphs as [begin, end) without their "\n"; always at least one.
    std::vector<std::pair<int, int>> paragraphs() const;
    // The format that decides a paragraph's paragraph fields (nullptr: none).
    const TextFormat* paragraphFormat(int paragraphBegin) const;

private:
    void splitAt(int pos);
    void applyToRange(const TextFormat& format, int begin, int end);
    void normalise();
    int paragraphStart(int i) const;
    int paragraphEndWithBreak(int i) const;

    std::u32string _chars;
    std::vector<FormatRun> _runs;
};

} // namespace qv::platform
