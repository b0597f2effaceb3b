/*
 * Holds text as code points beside a list of format runs, half-open ranges in ascending order.
 * Edits first split runs at the borders of the range, then change whole runs, and normalise at the
 * end joins equal neighbours again. Character fields apply to exactly the range given, while
 * paragraph fields are widened to whole paragraphs. Positions are clamped to the text, and a
 * reversed range becomes an empty one at its beginning.
 */
#include "platform/text/StyledText.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace qv::platform {

std::string StyledText::utf8() const
{
    return Utf8::encode(_chars);
}

std::string StyledText::utf8(int begin, int end) const
{
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    return Utf8::encode(std::u32string_view(_chars).substr(begin, end - begin));
}

void StyledText::assign(std::u32string text, const TextFormat& format)
{
    _chars = std::move(text);
    _runs.clear();
    if (!_chars.empty())
        _runs.push_back({0, length(), format});
}

void StyledText::assign(std::u32string text, std::vector<FormatRun> runs)
{
    _chars = std::move(text);
    _runs = std::move(runs);
    normalise();
}

void StyledText::replace(int begin, int end, std::u32string_view text, const TextFormat& format)
{
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    // The paragraph the new text lands in keeps its paragraph fields.
    TextFormat paragraph;
    // Copied out before the splits below, which can move the runs the pointer refers to. In an
    // empty text there is no such format, and the new text keeps the paragraph fields it came
    // with.
    if (const TextFormat* p = paragraphFormat(paragraphStart(begin)))
        paragraph = p->paragraphPart();

    splitAt(begin);
    splitAt(end);
    int removed = end - begin;
    int added = static_cast<int>(text.size());
    std::vector<FormatRun> runs;
    runs.reserve(_runs.size() + 1);
    bool inserted = false;
    for (auto& r : _runs) {
        if (r.end <= begin) {
            runs.push_back(r);
        } else if (r.begin >= end) {
            if (!inserted && added > 0)
                runs.push_back({begin, begin + added, format});
            inserted = true;
            // Runs behind the edit shift by the difference in length. Replacing [2, 4) of a
            // six-character run by three characters leaves [0, 2), adds [2, 5) and moves [4, 6) to
            // [5, 7).
            runs.push_back({r.begin - removed + added, r.end - removed + added, r.format});
        }
    }
    if (!inserted && added > 0)
        runs.push_back({begin, begin + added, format});
    _chars.replace(begin, removed, text);
    _runs = std::move(runs);
    normalise();
    // Done last, since it needs the new characters and runs in place; if the text brought line
    // breaks, all paragraphs it touches get these fields.
    if (added > 0)
        applyFormat(paragraph, begin, begin + added);
}

void StyledText::applyFormat(const TextFormat& format, int begin, int end)
{
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    if (_chars.empty())
        return;
    TextFormat chars = format.characterPart();
    if (begin < end && chars != TextFormat{})
        applyToRange(chars, begin, end);
    TextFormat para = format.paragraphPart();
    if (para != TextFormat{}) {
        int pb = paragraphStart(begin);
        // end - 1 keeps a range that ends just after a "\n" out of the next paragraph: in
        // "ab\ncd", [0, 3) changes only the first. An empty range still formats the paragraph it
        // stands in.
        int pe = paragraphEndWithBreak(std::max(begin, end - 1));
        applyToRange(para, pb, pe);
    }
}

const TextFormat* StyledText::formatAt(int i) const
{
    if (_runs.empty())
        return nullptr;
    i = std::clamp(i, 0, length() - 1);
    // Finds the first run that ends after i, so on a border the run that starts there wins: with
    // [0, 3) and [3, 5), position 3 gives the second.
    auto it = std::upper_bound(_runs.begin(), _runs.end(), i,
                               [](int v, const FormatRun& r) { return v < r.end; });
    return it == _runs.end() ? &_runs.back().format : &it->format;
}

TextFormat StyledText::commonFormat(int begin, int end) const
{
    begin = std::clamp(begin, 0, length());
    end = std::clamp(end, begin, length());
    // With nothing selected, the character after the position decides, or the last one at the end
    // of the text.
    if (begin == end) {
        const TextFormat* f = formatAt(begin);
        return f ? *f : TextFormat{};
    }
    std::optional<TextFormat> common;
    for (auto& r : _runs) {
        if (r.end <= begin || r.begin >= end)
            continue;
        if (!common)
            common = r.format;
        else
            common->intersect(r.format);
    }
    return common.value_or(TextFormat{});
}

// The ranges leave out the "\n", and there is always at least one: "a\n" gives (0, 1) and (2, 2),
// an empty text (0, 0).
std::vector<std::pair<int, int>> StyledText::paragraphs() const
{
    std::vector<std::pair<int, int>> out;
    int start = 0;
    for (int i = 0; i < length(); ++i) {
        if (_chars[i] == U'\n') {
            out.emplace_back(start, i);
            start = i + 1;
        }
    }
    out.emplace_back(start, length());
    return out;
}

const TextFormat* StyledText::paragraphFormat(int paragraphBegin) const
{
    if (_runs.empty())
        return nullptr;
    // An empty last paragraph has no character of its own: the "\n" before it decides.
    return formatAt(paragraphBegin < length() ? paragraphBegin : paragraphBegin - 1);
}

void StyledText::splitAt(int pos)
{
    for (size_t k = 0; k < _runs.size(); ++k) {
        FormatRun& r = _runs[k];
        if (r.begin < pos && pos < r.end) {
            FormatRun tail{pos, r.end, r.format};
            r.end = pos;
            _runs.insert(_runs.begin() + static_cast<long>(k) + 1, std::move(tail));
            // The insertion may have moved the runs, so r must not be used after it; no other run
            // can hold pos anyway.
            return;
        }
    }
}

void StyledText::applyToRange(const TextFormat& format, int begin, int end)
{
    if (begin >= end)
        return;
    splitAt(begin);
    splitAt(end);
    for (auto& r : _runs)
        if (r.begin >= begin && r.end <= end)
            r.format.merge(format);
    normalise();
}

// Restores the run list in one pass: clips to the text, drops empty runs, closes gaps and joins
// equal neighbours. It relies on ascending order. Where runs overlap the earlier one wins: [0, 5)
// and [3, 8) over six characters become [0, 5) and [5, 6).
void StyledText::normalise()
{
    int len = length();
    std::vector<FormatRun> out;
    out.reserve(_runs.size());
    int covered = 0;
    for (auto& r : _runs) {
        int b = std::max(r.begin, covered);
        int e = std::min(r.end, len);
        if (e <= b)
            continue;
        if (b > covered && !out.empty())
            out.back().end = b; // close a gap with the run before
        else if (b > covered)
            b = covered;
        if (!out.empty() && out.back().format == r.format && out.back().end == b)
            out.back().end = e;
        else
            out.push_back({b, e, r.format});
        covered = e;
    }
    if (!out.empty() && covered < len)
        out.back().end = len;
    _runs = std::move(out);
}

// A position on a "\n" belongs to the paragraph which that break ends; the one after it starts the
// next.
int StyledText::paragraphStart(int i) const
{
    i = std::clamp(i, 0, length());
    while (i > 0 && _chars[i - 1] != U'\n')
        --i;
    return i;
}

int StyledText::paragraphEndWithBreak(int i) const
{
    i = std::clamp(i, 0, length());
    while (i < length() && _chars[i] != U'\n')
        ++i;
    return std::min(i + 1, length());
}

} // namespace qv::platform
