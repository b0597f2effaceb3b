/*
 * Builds and repairs dotted identifiers made of "QV", a course, a set and a problem. valid returns
 * text that already fits the pattern and otherwise splits it and passes the parts to generate.
 * generate reads each part loosely through the helpers above it, joins what it could read and
 * tests the result against the pattern. The helpers compare with capitals only, so their input
 * goes through trimUpper first.
 */
#include "utils/QVLTI.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "constants/CourseName.h"
#include "utils/QVString.h"

namespace qv {

namespace {

std::string trimUpper(std::string_view value)
{
    size_t a = 0, b = value.size();
    while (a < b && std::isspace(static_cast<unsigned char>(value[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(value[b - 1])))
        --b;
    std::string out(value.substr(a, b - a));
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The whole number at the start as an unsigned 32-bit integer: no digits give
// 0, and a negative number wraps to a very large one.
uint32_t leadingNumber(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Reading stops at the first character that is no digit: "12A" gives 12. "-1" gives
    // 4294967295, which fails limits such as the course ordinal's.
    uint32_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10u + static_cast<uint32_t>(text[i] - '0');
    return negative ? 0u - n : n;
}

// The kind letter a word names ('\0' for none).
char kindOf(std::string_view word)
{
    if (word.empty())
        return 0;
    // A C anywhere in the word changes the kind for P and L: "PC" gives 'X' and "LC" gives 'N'.
    bool hasC = word.find('C') != std::string_view::npos;
    switch (word[0]) {
    case 'B':
    case 'N':
    case 'Q':
    case 'X':
        return word[0];
    case 'T':
        return 'Q';
    case 'P':
        return hasC ? 'X' : 'P';
    case 'L':
        return hasC ? 'N' : 'L';
    default:
        return word.substr(0, 2) == "CH" ? 'C' : 0;
    }
}

// The course code a value names: a code, a name, an ordinal or a loose spelling.
std::optional<std::string> courseOf(const std::string& v)
{
    // Exact codes and display names are tried before the looser readings, which could turn the
    // same text into another course.
    for (auto code : QVLTI::COURSES) {
        if (v == code)
            return std::string(code);
    }
    // A course's display name names it too, so the product name of this build gives its code.
    for (size_t i = 0; i < CourseName::BY_NUMBER.size(); ++i) {
        if (v == trimUpper(CourseName::BY_NUMBER[i]))
            return std::string(QVLTI::COURSES[i]);
    }
    if (v.empty())
        return std::nullopt;
    uint32_t n = leadingNumber(v);
    // The leading '0' tells a real zero from text without digits, which also reads as 0 and goes
    // on to the letters below.
    if (n != 0 || v[0] == '0') {
        if (n <= 9)
            return std::string(QVLTI::COURSES[n]);
        return std::nullopt;
    }
    // Only the first and last characters count for A and M: "A-2" gives "A2", and "M-8" gives
    // nothing.
    char first = v[0], last = v.back();
    switch (first) {
    case 'A':
        if (last == '1' || last == '2')
            return std::string("A") + last;
        return std::nullopt;
    case 'G':
        return std::string("GE");
    case 'M':
        if (last >= '3' && last <= '7')
            return std::string("M") + last;
        return std::nullopt;
    case 'P':
        return std::string(v.find('C') != std::string::npos ? "PC" : "PA");
    default:
        return std::nullopt;
    }
}

// Leading letters give the kind and the trimmed rest the number.
void splitLetters(const std::string& v, char& kind, uint32_t& number)
{
    size_t i = 0;
    while (i < v.size() && isLetter(v[i]))
        ++i;
    // Both results are overwritten, so letters in the value replace the kind the caller passed in.
    // "LESSON 12" gives 'L' and 12; letters that name no kind give 0, which the callers refuse.
    kind = kindOf(std::string_view(v).substr(0, i));
    number = i < v.size() ? leadingNumber(trimUpper(std::string_view(v).substr(i))) : 0;
}

// The set part: kind letter and zero-padded number.
std::optional<std::string> setPartOf(const std::string& v, char kind)
{
    if (v.empty())
        return std::nullopt;
    uint32_t number = 0;
    if (isLetter(v[0]))
        splitLetters(v, kind, number);
    else
        number = leadingNumber(v);
    if (number == 0 || kind == 0)
        return std::nullopt;
    // These kinds are filed under a lesson: "N4" becomes "L004", while "Q3" becomes "Q03".
    if (kind == 'N' || kind == 'P' || kind == 'X')
        kind = 'L';
    return std::string(1, kind) + QVString::zeroPad(number, kind == 'L' ? 3 : 2);
}

// The problem part under a set.
std::optional<std::string> problemPartOf(const std::string& v, char kind)
{
    if (v.empty())
        return std::nullopt;
    if (kind == 0)
        kind = 'P';
    char last = v.back();
    if (last >= 'A' && last <= 'I')
        return std::string("X").append(std::to_string(last - 'A' + 1));
    uint32_t number = 0;
    if (isLetter(v[0]))
        splitLetters(v, kind, number);
    else
        number = leadingNumber(v);
    if (number == 0 || kind == 0)
        return std::nullopt;
    // A kind that describes a set means a plain problem here: type "Q" with problem "5" gives
    // "P05".
    if (kind == 'B' || kind == 'L' || kind == 'Q')
        kind = 'P';
    if (kind != 'N' && kind != 'P' && kind != 'X')
        return std::nullopt;
    // X numbers are not padded: "X3" beside "P03".
    return std::string(1, kind) + (kind == 'X' ? std::to_string(number) : QVString::zeroPad(number, 2));
}

} // namespace

QVLTI& QVLTI::getInstance()
{
    // Built at the first call, so the pattern is compiled once for the shared instance.
    static QVLTI instance;
    return instance;
}

QVLTI::QVLTI() : _validLTIpattern(std::string(PATTERN), std::regex::ECMAScript | std::regex::optimize) {}

bool QVLTI::isValid(std::string_view text) const
{
    // This searches and does not demand a full match, so whether text around an identifier passes
    // rests on the anchors in PATTERN.
    return std::regex_search(text.begin(), text.end(), _validLTIpattern);
}

std::string QVLTI::zeroPad(long long number, int width) const { return QVString::zeroPad(number, width); }

std::optional<std::string> QVLTI::generate(std::string_view type, std::string_view course, std::string_view set,
                                           std::string_view problem) const
{
    char kind = kindOf(trimUpper(type));
    auto code = courseOf(trimUpper(course));
    // Only the course is required. A set that cannot be read is left out, and the problem with it,
    // which leaves a shorter identifier.
    if (!code)
        return std::nullopt;
    auto setPart = setPartOf(trimUpper(set), kind);
    // kind still comes from the type alone, since setPartOf changes its own copy: with no type,
    // set "Q3" and problem "5" give "Q03" and "P05".
    auto problemPart = problemPartOf(trimUpper(problem), kind);
    std::string id = std::string("QV.").append(*code);
    if (setPart) {
        id.append(".").append(*setPart);
        if (problemPart)
            id.append(".").append(*problemPart);
    }
    if (!isValid(id))
        return std::nullopt;
    return id;
}

std::optional<std::string> QVLTI::valid(std::string_view text) const
{
    std::string v = trimUpper(text);
    if (v.empty())
        return std::nullopt;
    if (v.rfind("QV.", 0) != 0)
        v = "QV." + v;
    // Text that fits is returned as it stands, trimmed and in capitals, without being rebuilt.
    if (isValid(v))
        return v;
    std::vector<std::string> parts;
    size_t start = 0;
    // At most four parts are kept; whatever follows a fourth dot is dropped.
    while (parts.size() < 4) {
        size_t dot = v.find('.', start);
        parts.push_back(v.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    auto part = [&](size_t i) { return i < parts.size() ? std::string_view(parts[i]) : std::string_view(); };
    // Part 0 is the "QV" ensured above. The type is empty, so the kinds come from the letters in
    // the parts: "a1.l5", if the pattern refuses it, is rebuilt as "QV.A1.L005".
    return generate("", part(1), part(2), part(3));
}

} // namespace qv
