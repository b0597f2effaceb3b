/*
 * Compares typed or tapped answers with an expected JSON array and keeps no state between calls.
 * Entries become text through entryText() and may hold alternatives split at "|"; group members
 * are compared by JSON type instead. positionalOrPool(), letters(), roman() and pairs() walk the
 * typed texts rather than the answers, so an input is judged only if the caller puts it in the
 * list. The two cursor arrays walk the expected entries in order and give text lengths instead of
 * a verdict.
 */
#include "lectures/LectureAnswerCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/codec/Json.h"
#include "problemtypes/PSUtility.h"

namespace qv {

namespace {

bool matchesAlternative(std::string_view typed, const Json& entry)
{
    for (const auto& alt : LectureAnswerCheck::alternatives(LectureAnswerCheck::entryText(entry)))
        if (LectureAnswerCheck::equalsIgnoreCase(typed, alt))
            return true;
    return false;
}

// Drops one comma at most: "1,234,567" becomes "1234,567".
std::string withoutFirstComma(std::string text)
{
    if (auto at = text.find(','); at != std::string::npos)
        text.erase(at, 1);
    return text;
}

// A whole number, or none for anything else.
std::optional<long long> wholeNumber(std::string_view text)
{
    // Eighteen digits keep std::stoll in range, since the largest long long has at least nineteen;
    // longer text gives none instead of an exception.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return std::stoll(std::string(text));
}

// A typed member against an expected one: numbers by value, texts exactly.
bool memberEquals(const std::string& typed, const Json& member)
{
    if (member.is_number()) {
        char* end = nullptr;
        double v = std::strtod(typed.c_str(), &end);
        // The end check refuses "3a", where strtod stops early, and the empty check refuses "",
        // which would otherwise read as 0. By value, "3.0" and "03" both match an expected 3.
        return !typed.empty() && end && *end == '\0' && v == member.get<double>();
    }
    return member.is_string() && typed == member.get<std::string>();
}

// Whether the typed group holds every member of the expected array, each
// typed member covering one member at most.
bool holdsAll(const std::vector<std::string>& typed, const Json& group)
{
    // Marks typed members already spent: typed "2","3" fails against [2,2] because the second 2
    // finds the first one used. Typed members left over do not fail the group.
    std::vector<bool> used(typed.size(), false);
    for (const auto& member : group) {
        bool found = false;
        for (size_t i = 0; i < typed.size() && !found; ++i)
            if (!used[i] && memberEquals(typed[i], member))
                used[i] = found = true;
        if (!found)
            return false;
    }
    return true;
}

size_t groupSize(const Json& group)
{
    if (group.is_array())
        return group.size();
    return LectureAnswerCheck::entryText(group).size();
}

} // namespace

std::string LectureAnswerCheck::entryText(const Json& entry)
{
    if (entry.is_string())
        return entry.get<std::string>();
    // dump() would give the text "null" here, which a typed "null" would then match.
    if (entry.is_null())
        return {};
    return entry.dump();
}

std::vector<std::string> LectureAnswerCheck::alternatives(std::string_view text) { return PSUtility::split(text, "|"); }

bool LectureAnswerCheck::equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return PSUtility::lowerCase(a) == PSUtility::lowerCase(b);
}

// Expected answers beyond the typed texts are not missed, and an empty typed list passes against
// any array.
bool LectureAnswerCheck::positionalOrPool(const std::vector<std::string>& typed, const Json& expected,
                                          int commutative)
{
    if (!expected.is_array())
        return false;
    if (commutative == 0) {
        for (size_t n = 0; n < typed.size(); ++n)
            if (n >= expected.size() || !matchesAlternative(typed[n], expected[n]))
                return false;
        return true;
    }
    // A copy, so that used answers can be removed. Against ["2|two","3"], typed "3","TWO" empties
    // the pool and passes, while "3","3" fails because the first one took the only "3". Each text
    // takes the first entry it matches.
    std::vector<Json> pool(expected.begin(), expected.end());
    for (const auto& text : typed) {
        auto it = std::find_if(pool.begin(), pool.end(), [&](const Json& e) { return matchesAlternative(text, e); });
        if (it == pool.end())
            return false;
        pool.erase(it);
    }
    return true;
}

bool LectureAnswerCheck::letters(const std::vector<std::string>& typed, const Json& expected, int commutative)
{
    // The empty case must leave here, as expected[0] is read next.
    if (!expected.is_array() || expected.empty())
        return false;
    // The first entry alone decides on this branch. With the single entry "a|b" the pieces are "a"
    // and "b", so typed "B","a" passes whatever commutative says.
    if (entryText(expected[0]).find('|') != std::string::npos) {
        std::string joined;
        for (size_t i = 0; i < expected.size(); ++i)
            joined += (i ? "," : "") + entryText(expected[i]);
        auto pieces = alternatives(joined);
        for (const auto& text : typed)
            if (std::none_of(pieces.begin(), pieces.end(), [&](const auto& p) { return equalsIgnoreCase(text, p); }))
                return false;
        return true;
    }
    for (size_t n = 0; n < typed.size(); ++n) {
        // Here a nonzero commutative compares by position, and 0 accepts a match with any entry
        // without using it up. Against ["a","b"], typed "b","a" passes with 0 and fails with 1.
        bool right = false;
        if (commutative != 0)
            right = n < expected.size() && equalsIgnoreCase(typed[n], entryText(expected[n]));
        else
            for (const auto& e : expected)
                right = right || equalsIgnoreCase(typed[n], entryText(e));
        if (!right)
            return false;
    }
    return true;
}

bool LectureAnswerCheck::roman(const std::vector<std::string>& typed, const Json& expected, int commutative)
{
    if (!expected.is_array())
        return false;
    // Both sides are normalized the same way, so typed "xiv" or "xiv," equals an expected "XIV".
    // commutative is read as in letters().
    auto norm = [](const std::string& s) { return PSUtility::upperCase(withoutFirstComma(s)); };
    for (size_t n = 0; n < typed.size(); ++n) {
        std::string t = norm(typed[n]);
        bool right = false;
        if (commutative != 0)
            right = n < expected.size() && t == norm(entryText(expected[n]));
        else
            for (const auto& e : expected)
                right = right || t == norm(entryText(e));
        if (!right)
            return false;
    }
    return true;
}

// Crosses off one typed text per expected entry and passes when none is left. Typed "a","a"
// against ["a","b"] leaves an "a" and fails; expected entries without a typed partner do not
// matter.
bool LectureAnswerCheck::anyOrder(const std::vector<std::string>& typed, const Json& expected)
{
    std::vector<std::string> left;
    for (const auto& t : typed)
        left.push_back(PSUtility::lowerCase(t));
    if (expected.is_array())
        for (const auto& e : expected) {
            auto it = std::find(left.begin(), left.end(), PSUtility::lowerCase(entryText(e)));
            if (it != left.end())
                left.erase(it);
        }
    return left.empty();
}

bool LectureAnswerCheck::pairs(const std::vector<std::string>& typed, const Json& expected)
{
    if (!expected.is_array())
        return false;
    // The bound needs both inputs of a pair, so a single last input is not compared.
    for (size_t k = 0; 2 * k + 1 < typed.size(); ++k) {
        if (k >= expected.size())
            return false;
        const Json& entry = expected[k];
        // The pair is compared as one text, so entries must be written without spaces: typed
        // "3","4" gives "3,4" and "4,3", and an entry "4,3" matches the second.
        std::string ab = typed[2 * k] + "," + typed[2 * k + 1];
        std::string ba = typed[2 * k + 1] + "," + typed[2 * k];
        bool right = false;
        auto check = [&](const Json& accepted) {
            std::string text = entryText(accepted);
            right = right || equalsIgnoreCase(ab, text) || equalsIgnoreCase(ba, text);
        };
        if (entry.is_array())
            for (const auto& accepted : entry)
                check(accepted);
        else
            check(entry);
        if (!right)
            return false;
    }
    return true;
}

std::vector<int> LectureAnswerCheck::pairCursorArray(const Json& expected)
{
    std::vector<int> out;
    if (!expected.is_array())
        return out;
    for (const auto& entry : expected) {
        // The maxima may come from different texts: the entry ["12,5","3,100"] gives 2 from "12"
        // and 3 from "100". A text without a comma leaves the second at 0.
        int first = 0, second = 0;
        auto measure = [&](const Json& accepted) {
            auto parts = PSUtility::split(entryText(accepted), ",");
            first = std::max(first, int(parts[0].size()));
            if (parts.size() > 1)
                second = std::max(second, int(parts[1].size()));
        };
        if (entry.is_array())
            for (const auto& accepted : entry)
                measure(accepted);
        else
            measure(entry);
        out.push_back(first);
        out.push_back(second);
    }
    return out;
}

bool LectureAnswerCheck::groups(const std::vector<std::string>& typed, const Json& expected, int mode)
{
    if (!expected.is_array())
        return false;
    // Typed groups, cut by the expected sizes in order.
    std::vector<std::vector<std::string>> cut;
    // One running index cuts the flat list: for [[1,2],[3]] the first two texts form one group and
    // the third the next. When the texts run out, groups stay short or empty, but cut always has
    // one group per expected entry, which mode 2 relies on for cut[k].
    size_t at = 0;
    for (const auto& group : expected) {
        std::vector<std::string> g;
        for (size_t i = 0; i < groupSize(group) && at < typed.size(); ++i)
            g.push_back(typed[at++]);
        cut.push_back(std::move(g));
    }
    if (mode == 1) {
        std::vector<bool> open(expected.size(), true);
        for (const auto& g : cut)
            for (size_t c = 0; c < expected.size(); ++c)
                if (open[c] && expected[c].is_array() && holdsAll(g, expected[c])) {
                    // Closing the group and stopping lets a typed group answer one expected group
                    // only. For [[1,2],[1,2]], typed 1,2,2,1 closes both, while 1,2,3,4 leaves the
                    // second open and fails.
                    open[c] = false;
                    break;
                }
        return std::none_of(open.begin(), open.end(), [](bool o) { return o; });
    }
    if (mode == 2) {
        for (size_t k = 0; k < expected.size(); ++k) {
            const Json& group = expected[k];
            if (group.is_array()) {
                if (!holdsAll(cut[k], group))
                    return false;
            } else {
                std::string joined;
                for (size_t i = 0; i < cut[k].size(); ++i)
                    joined += (i ? "," : "") + cut[k][i];
                if (joined != entryText(group))
                    return false;
            }
        }
        return true;
    }
    // Each expected group looks for a typed group that starts with its members in order; here a
    // group that is no array fails the check.
    for (const auto& group : expected) {
        if (!group.is_array())
            return false;
        bool found = std::any_of(cut.begin(), cut.end(), [&](const std::vector<std::string>& g) {
            // A cut group can be shorter than this one, so its size is checked before g[i] is
            // read.
            if (g.size() < group.size())
                return false;
            for (size_t i = 0; i < group.size(); ++i)
                if (!memberEquals(g[i], group[i]))
                    return false;
            return true;
        });
        if (!found)
            return false;
    }
    return true;
}

// For [[12,3],"abc"] the result is 2, 1, 3.
std::vector<int> LectureAnswerCheck::groupCursorArray(const Json& expected)
{
    std::vector<int> out;
    if (!expected.is_array())
        return out;
    for (const auto& group : expected) {
        if (group.is_array())
            for (const auto& member : group)
                out.push_back(int(entryText(member).size()));
        else
            out.push_back(int(entryText(group).size()));
    }
    return out;
}

// Pick k must name entry k exactly: picks 1 and 3 need "button1" and then "button3". Expected
// entries beyond the picks are not compared, so an empty list passes.
bool LectureAnswerCheck::pickedPlain(const std::vector<int>& picked, const Json& expected)
{
    size_t k = 0;
    for (int option : picked) {
        if (!expected.is_array() || k >= expected.size() || entryText(expected[k]) != "button" + std::to_string(option))
            return false;
        ++k;
    }
    return true;
}

// k counts the entries met so far, and all must be met. Against ["button1|button2","button4"],
// picks 1,4 pass; picks 1,2,4 fail, because 2 is then compared with "button4".
bool LectureAnswerCheck::pickedMultiAnswer(const std::vector<int>& picked, const Json& expected)
{
    if (!expected.is_array())
        return false;
    size_t k = 0;
    for (int option : picked) {
        if (k >= expected.size())
            break;
        std::string name = "button" + std::to_string(option);
        std::string entry = entryText(expected[k]);
        if (entry.find('|') != std::string::npos) {
            auto alts = alternatives(entry);
            // A pick outside the alternatives is passed over, and the same entry waits for the
            // next pick.
            if (std::find(alts.begin(), alts.end(), name) != alts.end())
                ++k;
        } else if (entry == name) {
            ++k;
        } else {
            return false;
        }
    }
    return k == expected.size();
}

bool LectureAnswerCheck::factorPair(int first, int second, const Json& topList, const Json& bottomList)
{
    // Numbers are matched whole (not as text inside text), so "1" never
    // matches "12" and ten or more pairs are told apart.
    auto locate = [](int option, const Json& list) -> std::optional<size_t> {
        if (!list.is_array())
            return std::nullopt;
        for (size_t i = 0; i < list.size(); ++i) {
            // Every run of digits in the entry is one option number.
            std::string text = entryText(list[i]), digits;
            // The loop tests a number when a non-digit follows it, so the added space makes sure a
            // number at the end of the text is tested too.
            text += ' ';
            for (char c : text) {
                if (std::isdigit(static_cast<unsigned char>(c))) {
                    digits += c;
                    continue;
                }
                if (auto n = wholeNumber(digits); n && *n == option)
                    return i;
                digits.clear();
            }
        }
        return std::nullopt;
    };
    auto t1 = locate(first, topList), b1 = locate(first, bottomList);
    auto t2 = locate(second, topList), b2 = locate(second, bottomList);
    // The options pair up when one is in the top list and the other in the bottom list at the same
    // index, in either tapping order. With top ["1","2"] and bottom ["12","6"], options 6 and 2
    // meet at index 1, while 1 and 6 do not. Only the first entry holding an option counts.
    return (t1 && b2 && *t1 == *b2) || (b1 && t2 && *b1 == *t2);
}

bool LectureAnswerCheck::isProperComma(std::string_view text)
{
    if (text.find(',') == std::string_view::npos)
        return true;
    // Only the part before the point is grouped: "1,234.5" is cut to "1,234" and passes, while
    // "12,34" fails on its last group. Without a point, find gives npos and substr keeps the whole
    // text.
    std::string_view whole = text.substr(0, text.find('.'));
    auto groups = PSUtility::split(whole, ",");
    // Lengths are checked, not digits, so a minus sign counts as a character of the first group.
    if (groups[0].empty() || groups[0].size() > 3)
        return false;
    for (size_t i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return true;
}

} // namespace qv
