/*
 * Decides whether a student's parts match the expected parts, with one rule per public method.
 * Several rules follow the same path: check the raw text for misused symbols or commas, copy both
 * lists, normalise the copies, then compare part by part as text or as numbers. Rules that leave
 * the order free pair the two sides up instead, through perfectAssignment or by striking matched
 * entries off a list. Tolerances written as value#tolerance are worked out in decimal integers, so
 * no binary rounding reaches the bounds.
 */
#include "problemtypes/PSAnswerCheck.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "problemtypes/PSUtility.h"

namespace qv {

namespace {

using Parts = PSAnswerCheck::Parts;

// A box missing from the list reads as empty text. The reference may point into parts, so parts
// must outlive its use.
const std::string& at(const Parts& parts, size_t index)
{
    static const std::string none;
    return index < parts.size() ? parts[index] : none;
}

// A number held exactly: value = mantissa / 10^scale. Too many digits for
// the mantissa gives none, so such a text never lies within a range.
struct Decimal {
    __int128 mantissa = 0;
    int scale = 0;
};

// A signed __int128 reaches about 1.7 x 10^38, so a number of 36 digits fits. toDecimal applies
// this limit to the digit count and to the scale alike.
constexpr int MAX_DIGITS = 36;

// Avoids double altogether. The text -1.25e1 gives digits 125 and two places less an exponent of
// 1, hence mantissa -125 at scale 1, which is -12.5.
std::optional<Decimal> toDecimal(std::string_view text)
{
    std::optional<std::string> canonical = PSUtility::numberText(text);
    if (!canonical)
        return std::nullopt;
    // s and body are views into canonical, which has to stay alive and unchanged while they are
    // read.
    std::string_view s = *canonical;
    bool negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    std::string digits;
    int exponent = 0;
    size_t e = s.find('e');
    std::string_view body = s.substr(0, e);
    if (e != std::string_view::npos)
        exponent = std::stoi(std::string(s.substr(e + 1)));
    size_t point = body.find('.');
    int scale = 0;
    if (point == std::string_view::npos) {
        digits = body;
    } else {
        digits = std::string(body.substr(0, point)) + std::string(body.substr(point + 1));
        scale = static_cast<int>(body.size() - point - 1);
    }
    scale -= exponent;
    // A negative scale stands for trailing zeros: 3e2 has digits 3 and scale -2, so two zeros are
    // appended, giving 300 at scale 0.
    if (scale < 0) {
        digits.append(static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    if (digits.size() > MAX_DIGITS || scale > MAX_DIGITS)
        return std::nullopt;
    Decimal d;
    for (char c : digits)
        d.mantissa = d.mantissa * 10 + (c - '0');
    if (negative)
        d.mantissa = -d.mantissa;
    d.scale = scale;
    return d;
}

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Rewrites d with more places so that numbers can be compared as integers: 31 at scale 1 becomes
// 310 at scale 2. A lower scale is refused because it would drop digits.
std::optional<__int128> atScale(const Decimal& d, int scale)
{
    if (scale < d.scale || scale > MAX_DIGITS)
        return std::nullopt;
    return d.mantissa * pow10(scale - d.scale);
}

// value at scale s rounded to d places (s >= d), half away from zero, kept at scale s.
__int128 roundTo(__int128 value, int s, int d)
{
    if (s <= d)
        return value;
    // Division truncates toward zero and the remainder takes the sign of value. For 1235 with s =
    // 3 and d = 2, unit is 10, q is 123 and r is 5, so q becomes 124 and the result 1240; -1235
    // gives -1240.
    __int128 unit = pow10(s - d);
    __int128 q = value / unit;
    __int128 r = value % unit;
    if (r < 0)
        r = -r;
    if (r * 2 >= unit)
        q += value < 0 ? -1 : 1;
    return q * unit;
}

// Needs the text as typed: normalise may drop the commas that the comma test looks at, so callers
// check first.
bool misuse(const Parts& student)
{
    return PSUtility::hasSymbolMisuse(student) || PSUtility::hasCommaMisuse(student);
}

// Both sides in the form a rule compares them in: commas dropped, case folded.
void normalise(Parts& student, Parts& expected, bool removeCommas, bool foldCase = false)
{
    if (removeCommas) {
        student = PSUtility::removeComma(student);
        expected = PSUtility::removeComma(expected);
    }
    if (foldCase) {
        student = PSUtility::convertLowerCase(student);
        expected = PSUtility::convertLowerCase(expected);
    }
}

// The expected part "value#tolerance" accepts the student's number when its
// form is allowed and it lies within the rounded bounds.
bool inRange(const std::string& student, const std::string& expected, bool money)
{
    if (!PSUtility::readsAsNumber(student))
        return false;
    size_t hash = expected.find('#');
    if (hash == std::string::npos)
        return false;
    std::string valueText = expected.substr(0, hash);
    std::string toleranceText = expected.substr(hash + 1);
    bool valueHasPoint = valueText.find('.') != std::string::npos;
    bool studentInteger = PSUtility::isInteger(student);
    int places = PSUtility::decimalPlaces(student);
    int d = 0;
    // d is the number of places the bounds are rounded to. Money with a point in the expected
    // value takes whole numbers or exactly two places; other values with a point take whole
    // numbers or one to d places; a value without a point takes whole numbers alone. For
    // 3.14#0.05, 3.1 passes this step and 3.141 does not.
    if (money && valueHasPoint) {
        d = 2;
        if (!studentInteger && places != 2)
            return false;
    } else if (valueHasPoint) {
        d = PSUtility::decimalPlaces(valueText);
        if (!studentInteger && (places < 1 || places > d))
            return false;
    } else if (!studentInteger) {
        return false;
    }
    std::optional<Decimal> value = toDecimal(valueText);
    std::optional<Decimal> tolerance = toDecimal(toleranceText);
    std::optional<Decimal> number = toDecimal(student);
    if (!value || !tolerance || !number)
        return false;
    // d takes part in the maximum so that roundTo gets s >= d.
    int s = std::max({value->scale, tolerance->scale, number->scale, d});
    auto v = atScale(*value, s), t = atScale(*tolerance, s), n = atScale(*number, s);
    if (!v || !t || !n)
        return false;
    // For 2.5#0.25, d is 1 and s is 2: the bounds 225 and 275 round to 230 and 280. So 2.8 is
    // accepted and 2.2 is not; both ends count as inside.
    __int128 low = roundTo(*v - *t, s, d);
    __int128 high = roundTo(*v + *t, s, d);
    return *n >= low && *n <= high;
}

// Whether every expected part can be given its own student part that rule
// accepts, with no student part left over (an assignment by augmenting paths).
bool perfectAssignment(const Parts& student, const Parts& expected,
    const std::function<bool(const std::string&, const std::string&)>& accepts)
{
    if (student.size() != expected.size())
        return false;
    size_t n = expected.size();
    std::vector<std::vector<bool>> edge(n, std::vector<bool>(n));
    for (size_t e = 0; e < n; ++e)
        for (size_t s = 0; s < n; ++s)
            edge[e][s] = accepts(student[s], expected[e]);
    std::vector<int> owner(n, -1); // student part -> expected part
    // Finds a student part for expected part e, asking the present owner of a taken part to move.
    // If expected 0 accepts parts 0 and 1 and holds 0, and expected 1 accepts part 0 alone,
    // expected 0 moves to 1 and both are served. Setting seen before the recursive call stops the
    // search from circling.
    std::function<bool(size_t, std::vector<bool>&)> augment = [&](size_t e, std::vector<bool>& seen) {
        for (size_t s = 0; s < n; ++s) {
            if (!edge[e][s] || seen[s])
                continue;
            seen[s] = true;
            if (owner[s] < 0 || augment(static_cast<size_t>(owner[s]), seen)) {
                owner[s] = static_cast<int>(e);
                return true;
            }
        }
        return false;
    };
    for (size_t e = 0; e < n; ++e) {
        std::vector<bool> seen(n);
        if (!augment(e, seen))
            return false;
    }
    return true;
}

// The box numbers a group names: its whole numbers between "," and "&".
std::set<int> boxesOf(const std::string& group)
{
    std::set<int> boxes;
    std::string number;
    auto flush = [&] {
        std::string t = PSUtility::trim(number);
        // Fewer than nine digits fit in an int, so std::stoi cannot overflow. Other pieces are
        // dropped without notice: "1, 3&x" yields 1 and 3.
        if (!t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })
            && t.size() < 9)
            boxes.insert(std::stoi(t));
        number.clear();
    };
    for (char c : group) {
        if (c == ',' || c == '&')
            flush();
        else
            number += c;
    }
    // The last number has no separator after it and would be lost without this call.
    flush();
    return boxes;
}

} // namespace

// When both sides read as numbers, their values decide and the result is final. Otherwise one "|"
// alternative is enough: dog matches cat|dog. On that path 2.0 does not match the alternative 2,
// because texts are compared.
bool PSAnswerCheck::compareString(const std::string& student, const std::string& expected, bool ignoreCase)
{
    if (PSUtility::readsAsNumber(student) && PSUtility::readsAsNumber(expected))
        return PSUtility::equalAsNumbers(student, expected);
    std::string lowered = PSUtility::lowerCase(student);
    for (const std::string& alternative : PSUtility::split(expected, "|")) {
        if (alternative == student)
            return true;
        if (ignoreCase && PSUtility::lowerCase(alternative) == lowered)
            return true;
    }
    return false;
}

// Goes by position over the expected list: too few student parts fail, and extra ones are not
// looked at. skipSymbolCheck turns off the symbol test alone; the comma test stays.
bool PSAnswerCheck::matchExact(const Parts& student, const Parts& expected, bool removeCommas, bool numeric,
    bool ignoreCase, bool skipSymbolCheck)
{
    if (!skipSymbolCheck && PSUtility::hasSymbolMisuse(student))
        return false;
    if (PSUtility::hasCommaMisuse(student))
        return false;
    Parts s = student, e = expected;
    normalise(s, e, removeCommas, ignoreCase);
    for (size_t i = 0; i < e.size(); ++i) {
        if (i >= s.size())
            return false;
        bool anyNumber = PSUtility::readsAsNumber(s[i]) || PSUtility::readsAsNumber(e[i]);
        if (numeric && anyNumber) {
            if (!PSUtility::equalAsNumbers(s[i], e[i]))
                return false;
        } else if (s[i] != e[i]) {
            return false;
        }
    }
    return true;
}

// Makes no misuse check, unlike matchExact. With numeric set, a part passes as an equal number or
// as one of the "|" alternatives; without it, the normalised texts must be equal as a whole.
bool PSAnswerCheck::matchPipes(const Parts& student, const Parts& expected, bool removeCommas, bool numeric,
    bool ignoreCase)
{
    Parts s = student, e = expected;
    normalise(s, e, removeCommas, ignoreCase);
    for (size_t i = 0; i < e.size(); ++i) {
        if (i >= s.size())
            return false;
        bool anyNumber = PSUtility::readsAsNumber(s[i]) || PSUtility::readsAsNumber(e[i]);
        bool same = anyNumber ? PSUtility::equalAsNumbers(s[i], e[i]) : s[i] == e[i];
        if (numeric)
            same = same || compareString(s[i], e[i], true);
        else
            same = s[i] == e[i];
        if (!same)
            return false;
    }
    return true;
}

bool PSAnswerCheck::matchMoney(const Parts& student, const Parts& expected, bool removeCommas)
{
    if (misuse(student))
        return false;
    Parts s = student, e = expected;
    normalise(s, e, removeCommas);
    for (size_t i = 0; i < e.size(); ++i) {
        const std::string& part = at(s, i);
        // 5 and 5.00 can both match 5, but 5.0 is turned down here although its value is equal.
        if (!PSUtility::isInteger(part) && PSUtility::decimalPlaces(part) != 2)
            return false;
        if (!PSUtility::readsAsNumber(part) || !PSUtility::equalAsNumbers(part, e[i]))
            return false;
    }
    return true;
}

// Consecutive parts form pairs that may come in another order, while the order within a pair is
// fixed: 1,2,3,4 matches 3,4,1,2. Texts must be identical, so 2,4 does not match 1,2.
bool PSAnswerCheck::matchAnyFractionSet(const Parts& student, const Parts& expected)
{
    if (student.size() % 2 != 0 || expected.size() % 2 != 0 || student.size() != expected.size())
        return false;
    // Marks used student pairs, so two equal expected pairs need two equal student pairs.
    std::vector<bool> taken(student.size() / 2);
    for (size_t e = 0; e + 1 < expected.size(); e += 2) {
        bool found = false;
        for (size_t k = 0; k < taken.size() && !found; ++k) {
            if (!taken[k] && student[2 * k] == expected[e] && student[2 * k + 1] == expected[e + 1]) {
                taken[k] = true;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// The members of a pair may be swapped, but pairs keep their places: 3,5 matches 5,3, while
// 1,2,3,4 does not match 3,4,1,2.
bool PSAnswerCheck::matchPair(const Parts& student, const Parts& expected, bool removeCommas, bool numeric)
{
    Parts s = student, e = expected;
    normalise(s, e, removeCommas);
    auto form = [numeric](const std::string& text) {
        if (!numeric)
            return text;
        return PSUtility::numberText(text).value_or(text);
    };
    for (size_t k = 0; k < e.size() / 2; ++k) {
        std::string s1 = form(at(s, 2 * k)), s2 = form(at(s, 2 * k + 1));
        std::string e1 = form(e[2 * k]), e2 = form(e[2 * k + 1]);
        if (!((s1 == e1 && s2 == e2) || (s1 == e2 && s2 == e1)))
            return false;
    }
    return true;
}

bool PSAnswerCheck::matchAnyPair(const Parts& student, const Parts& expected)
{
    if (PSUtility::hasSymbolMisuse(student))
        return false;
    // The list gets at least one entry per student pair, and each student pair strikes off at most
    // one. An empty list at the end therefore means that all pairs on both sides were matched. If
    // the student has surplus pairs, their entries are a bare "," and need blank pairs.
    size_t pairs = student.size() / 2;
    std::vector<std::string> remaining;
    for (size_t k = 0; k < pairs; ++k)
        remaining.push_back(PSUtility::lowerCase(at(expected, 2 * k) + "," + at(expected, 2 * k + 1)));
    // Expected pairs beyond the student's must still be found.
    for (size_t k = pairs; 2 * k < expected.size(); ++k)
        remaining.push_back(PSUtility::lowerCase(at(expected, 2 * k) + "," + at(expected, 2 * k + 1)));
    for (size_t k = 0; k < pairs; ++k) {
        std::string pair = PSUtility::lowerCase(student[2 * k] + "," + student[2 * k + 1]);
        auto found = std::find(remaining.begin(), remaining.end(), pair);
        if (found != remaining.end())
            remaining.erase(found);
    }
    return remaining.empty();
}

bool PSAnswerCheck::matchGroup(const Parts& student, const Parts& expected, const Parts& groupTexts)
{
    // Tuple groups ("1&2,3&4") become one group per run; the caller's list is left as it is.
    Parts groups;
    Parts tupleRuns;
    for (const std::string& group : groupTexts) {
        if (group.find('&') == std::string::npos) {
            groups.push_back(group);
        } else {
            for (const std::string& run : PSUtility::split(group, ","))
                tupleRuns.push_back(run);
        }
    }
    // Set groups go before the tuple runs. A box counts for the first group that names it, so a
    // set wins over a run.
    groups.insert(groups.end(), tupleRuns.begin(), tupleRuns.end());
    std::vector<std::set<int>> named;
    std::set<int> anyGroup;
    for (const std::string& group : groups) {
        named.push_back(boxesOf(group));
        anyGroup.insert(named.back().begin(), named.back().end());
    }

    size_t boxes = std::max(student.size(), expected.size());
    // Groups number boxes from 1, hence i + 1. Boxes outside the groups must match by exact text.
    for (size_t i = 0; i < boxes; ++i) {
        if (!anyGroup.count(static_cast<int>(i + 1)) && at(student, i) != at(expected, i))
            return false;
    }

    struct Entry {
        std::string student;
        std::string expected;
        // Tells an entry whose first box is empty from one with no box yet, so that the joiner is
        // not left out.
        bool started = false;
        // For tuples this means that the expected side has been claimed, possibly by another
        // entry's student text.
        bool settled = false;
    };
    std::vector<Entry> entries(groups.size());
    for (size_t i = 0; i < boxes; ++i) {
        for (size_t g = 0; g < groups.size(); ++g) {
            if (!named[g].count(static_cast<int>(i + 1)))
                continue;
            Entry& entry = entries[g];
            std::string joiner = groups[g].find('&') != std::string::npos ? "&" : "|";
            if (entry.started) {
                entry.student += joiner;
                entry.expected += joiner;
            }
            entry.student += at(student, i);
            entry.expected += at(expected, i);
            entry.started = true;
            break;
        }
    }

    for (Entry& entry : entries) {
        if (entry.student == entry.expected) {
            entry.settled = true;
        } else if (entry.student.find('|') != std::string::npos) {
            Parts remaining = PSUtility::split(entry.expected, "|");
            // Each student member strikes off the first expected member it satisfies. For group
            // 1,3 with student 5,x,2 and expected 2,x,5, the entry holds 5|2 against 2|5; both are
            // struck off and it settles.
            for (const std::string& member : PSUtility::split(entry.student, "|")) {
                for (auto it = remaining.begin(); it != remaining.end(); ++it) {
                    bool accepted = it->find('#') != std::string::npos
                        ? matchRange({member}, {*it}, false, true)
                        : (member == *it || PSUtility::equalAsNumbers(member, *it));
                    if (accepted) {
                        remaining.erase(it);
                        break;
                    }
                }
            }
            if (remaining.empty())
                entry.settled = true;
        } else if (entry.student.find('&') != std::string::npos) {
            Parts tuple = PSUtility::split(entry.student, "&");
            // A student tuple may answer for another entry of the same length. With runs 1&2 and
            // 3&4, student 3,4,1,2 and expected 1,2,3,4, the first entry settles the second and
            // the second settles the first.
            for (Entry& other : entries) {
                if (other.settled)
                    continue;
                Parts otherExpected = PSUtility::split(other.expected, "&");
                if (otherExpected.size() != tuple.size())
                    continue;
                bool accepted = other.expected.find('#') != std::string::npos
                    ? matchRange(tuple, otherExpected, false, true)
                    : matchExact(tuple, otherExpected, true, true, true);
                if (accepted) {
                    other.settled = true;
                    break;
                }
            }
        } else {
            // A differing single box has no partner to trade with, so its entry stays unsettled
            // and the result is already false.
            break;
        }
    }
    return std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.settled; });
}

bool PSAnswerCheck::matchEither(const Parts& student, const Parts& expected, bool removeCommas, bool keepCase)
{
    if (misuse(student))
        return false;
    Parts s = student, e = expected;
    normalise(s, e, removeCommas, !keepCase);
    for (size_t i = 0; i < e.size(); ++i) {
        if (i >= s.size() || !compareString(s[i], e[i], true))
            return false;
    }
    return true;
}

// The order is free, but the counts must agree. With expected a|b and a, and student a and b, the
// first expected part takes a and has to give it back for the second, which perfectAssignment
// handles.
bool PSAnswerCheck::matchAny(const Parts& student, const Parts& expected, bool removeCommas)
{
    if (misuse(student))
        return false;
    Parts s = student, e = expected;
    normalise(s, e, removeCommas);
    return perfectAssignment(s, e, [](const std::string& part, const std::string& wanted) {
        return compareString(part, wanted, true);
    });
}

bool PSAnswerCheck::matchRange(const Parts& student, const Parts& expected, bool money, bool removeCommas)
{
    if (misuse(student))
        return false;
    Parts s = student, e = expected;
    normalise(s, e, removeCommas);
    for (size_t i = 0; i < e.size(); ++i) {
        if (!inRange(at(s, i), e[i], money))
            return false;
    }
    return true;
}

// The text must consist of the expected pieces in any order: 2x+3y with pieces 3y, 2x and +
// shrinks to 2x+, then to +, then to nothing.
bool PSAnswerCheck::matchRandom(const std::string& student, const Parts& expected, bool removeCommas)
{
    if (misuse({student}))
        return false;
    std::string text = student;
    Parts e = expected;
    if (removeCommas) {
        text = PSUtility::removeComma({text}).front();
        e = PSUtility::removeComma(e);
    }
    for (const std::string& piece : e) {
        if (piece.empty())
            return false;
        // The piece must occur exactly once in what is left. Pieces are removed in list order: for
        // x+xy, piece xy has to come before x, because x occurs twice at the start.
        size_t first = text.find(piece);
        if (first == std::string::npos || text.find(piece, first + 1) != std::string::npos)
            return false;
        text = text.substr(0, first) + text.substr(first + piece.size());
    }
    return text.empty();
}

} // namespace qv
