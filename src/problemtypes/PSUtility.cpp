/*
 * Turns typed or ticked answers into text that can be compared, and finds the input boxes on a
 * problem's panel. The text and number helpers work purely on their arguments, while the panel
 * half keeps the current problem and the boxes it found in one shared State. Panel text flows from
 * numbered children through trimming into lists of parts, which the checks and conversions then
 * take one part at a time. Scan a panel with getTextCount before asking for its boxes or resetting
 * them, because that scan is what fills the lists. Comma checks belong before comma removal, which
 * erases what they look for.
 */
#include "problemtypes/PSUtility.h"

#include <algorithm>
#include <cmath>

#include "components/FauxTextInputs.h"
#include "constants/Config.h"
#include "model/data/PSProbConfig.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/Problem.h"
#include "testing/Debug.h"

#include "utils/SessionBound.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

namespace {

// Compares byte ranges rather than calling std::isdigit, which is undefined for negative char
// values such as the bytes of "π" where char is signed.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Splits UTF-8 text into its characters.
std::vector<std::string> characters(std::string_view text)
{
    // The lead byte gives the length of a character: "π" starts with 0xCF and so takes two bytes.
    // A stray continuation byte counts as one character, so the loop still advances.
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        // A character cut off at the end of the text yields the bytes that remain instead of
        // counting past the end.
        n = std::min(n, text.size() - i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// A letter of numConvertEvalCheck: "A" to "z" in code order, or "π".
bool isLetter(const std::string& ch)
{
    return (ch.size() == 1 && ch[0] >= 'A' && ch[0] <= 'z') || ch == PS::PI;
}

} // namespace

// ---- Text helpers.

std::string PSUtility::trim(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b]))
        ++b;
    while (e > b && isSpace(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

// Keeps empty pieces, so n separators give n + 1 parts and the result is never empty: "a//b" split
// at "/" gives "a", "" and "b".
PSUtility::Parts PSUtility::split(std::string_view text, std::string_view separator)
{
    Parts out;
    // An empty separator would match at every start without moving it on, and the loop below would
    // never end.
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string PSUtility::join(const Parts& parts, std::string_view separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

// Changes ASCII letters only. The bytes of multi-byte characters lie outside the tested range and
// pass through, so UTF-8 text stays intact.
std::string PSUtility::lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string PSUtility::upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// ---- Numbers.

std::optional<std::string> PSUtility::numberText(std::string_view raw)
{
    // Works on the digits as text and never goes through a double, so long answers lose no
    // precision. Spellings of one value end in one form: "+012.50" and "12.5" both give "12.5".
    // Text that is not wholly a number gives nullopt.
    std::string text = trim(raw);
    if (text.empty())
        return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    std::string intDigits, fracDigits;
    while (i < text.size() && isDigit(text[i]))
        intDigits += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            fracDigits += text[i++];
    }
    // Either side of the point may be missing, so "5." and ".5" pass, but a lone sign or point
    // does not.
    if (intDigits.empty() && fracDigits.empty())
        return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        std::string expDigits;
        while (i < text.size() && isDigit(text[i]))
            expDigits += text[i++];
        if (expDigits.empty())
            return std::nullopt;
        // An exponent of zeros only makes the search return npos; the min turns that into erasing
        // the whole string, which then reads as 0.
        expDigits.erase(0, std::min(expDigits.find_first_not_of('0'), expDigits.size()));
        // The cap keeps std::stoll in range, as it would throw on an exponent too long for its
        // type.
        if (expDigits.size() > 6)
            expDigits = "999999";
        exponent = expDigits.empty() ? 0 : std::stoll(expDigits);
        if (expNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;

    // digits * 10^(point) with point counted from the digits' start.
    std::string digits = intDigits + fracDigits;
    // For "0.05" the digits are "005" and point is 1. Dropping two leading zeros leaves "5" with
    // point -1, which prints as "0.", one zero and "5".
    long long point = static_cast<long long>(intDigits.size()) + exponent;
    size_t lead = digits.find_first_not_of('0');
    // Returns before the sign is written, so "-0.0" and "0" compare equal.
    if (lead == std::string::npos)
        return std::string("0");
    digits.erase(0, lead);
    point -= static_cast<long long>(lead);
    digits.erase(digits.find_last_not_of('0') + 1);
    long long n = static_cast<long long>(digits.size());
    std::string out = negative ? "-" : "";
    // Plain notation within the range a reader would write; scientific beyond.
    if (point > 21 || point < -6) {
        out += digits.substr(0, 1);
        if (n > 1)
            out += "." + digits.substr(1);
        // One digit now stands before the point, so the exponent is one less than point: "1e21"
        // has point 22 and prints as "1e+21". Negative exponents bring their own minus sign from
        // to_string.
        long long e = point - 1;
        out += e >= 0 ? "e+" + std::to_string(e) : "e" + std::to_string(e);
    } else if (point <= 0) {
        out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= n) {
        out += digits + std::string(static_cast<size_t>(point - n), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    return out;
}

bool PSUtility::readsAsNumber(std::string_view text)
{
    return numberText(text).has_value();
}

// Compares the normalised texts, so "0.1" equals "1e-1". If either side is not a number the result
// is false, even when both texts are identical.
bool PSUtility::equalAsNumbers(std::string_view a, std::string_view b)
{
    std::optional<std::string> x = numberText(a), y = numberText(b);
    return x && y && *x == *y;
}

// Looks for a point and nothing else; whether the text is a number at all is for readsAsNumber to
// tell.
bool PSUtility::isInteger(std::string_view text)
{
    return text.find('.') == std::string_view::npos;
}

int PSUtility::decimalPlaces(std::string_view text)
{
    size_t point = text.find('.');
    if (point == std::string_view::npos)
        return 0;
    // A second point ends the count, so "1.23.4" has two places. Characters are counted rather
    // than bytes, so "1.5π" has two as well.
    size_t next = text.find('.', point + 1);
    size_t end = next == std::string_view::npos ? text.size() : next;
    return static_cast<int>(characters(text.substr(point + 1, end - point - 1)).size());
}

// ---- Validity checks.

bool PSUtility::correctSymbolPlacement(std::string_view part)
{
    // A sign is accepted at the very start and nowhere else: "-3" passes, while "3-2" and "1e-5"
    // fail. Empty text passes.
    int signs = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '+' || part[i] == '-') {
            if (i != 0)
                return false;
            ++signs;
        }
    }
    return signs <= 1;
}

bool PSUtility::hasSymbolMisuse(const Parts& parts)
{
    return std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return !correctSymbolPlacement(p); });
}

// Text without a comma passes whatever it holds. Otherwise the first group needs one to three
// digits without a leading zero, and each later group exactly three: "1,234.5" passes, while
// "1234,567" and "1,23" fail.
bool PSUtility::isCommaUsageCorrect(std::string_view part)
{
    if (part.find(',') == std::string_view::npos)
        return true;
    // These sign pairs have a comma but no digits, so the grouping test below would reject them.
    if (part == "(+,+)" || part == "(+,-)" || part == "(-,+)" || part == "(-,-)")
        return true;
    size_t i = 0;
    if (i < part.size() && (part[i] == '+' || part[i] == '-'))
        ++i;
    size_t first = i;
    while (i < part.size() && isDigit(part[i]))
        ++i;
    size_t groupLength = i - first;
    // The length test comes first so that part[first] is read only when a digit is there.
    if (groupLength < 1 || groupLength > 3 || part[first] == '0')
        return false;
    while (i < part.size() && part[i] == ',') {
        ++i;
        size_t start = i;
        while (i < part.size() && isDigit(part[i]))
            ++i;
        if (i - start != 3)
            return false;
    }
    if (i < part.size() && part[i] == '.') {
        ++i;
        while (i < part.size() && isDigit(part[i]))
            ++i;
    }
    return i == part.size();
}

bool PSUtility::hasCommaMisuse(const Parts& parts)
{
    return std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return !isCommaUsageCorrect(p); });
}

// Drops commas wherever they stand, so "1,23" becomes "123" and would then pass
// isCommaUsageCorrect. Run that check first.
PSUtility::Parts PSUtility::removeComma(const Parts& parts)
{
    Parts out;
    for (const std::string& p : parts) {
        std::string s;
        for (char c : p) {
            if (c != ',')
                s += c;
        }
        out.push_back(std::move(s));
    }
    return out;
}

PSUtility::Parts PSUtility::convertLowerCase(const Parts& parts)
{
    Parts out;
    for (const std::string& p : parts)
        out.push_back(lowerCase(p));
    return out;
}

// ---- Normalisations.

std::string PSUtility::normaliseBoxText(std::string_view text)
{
    std::string t = trim(text);
    // ".5" becomes "0.5", while a lone "." stays as typed.
    if (t.size() > 1 && t[0] == '.')
        t = "0" + t;
    return t;
}

// The expected parts decide how many boxes go into each answer part. Expected "1/2" and "5" with
// boxes "3", "4" and "05.0" give "3/4" and "5". The result has as many parts as expected.
PSUtility::Parts PSUtility::getRawUserAnswerFlexi(const Parts& boxTexts, const Parts& expected)
{
    Parts out;
    size_t box = 0;
    // Boxes are used up in order, and one that is missing reads as empty text, so too few boxes
    // give incomplete parts rather than a read past the end.
    auto next = [&]() -> std::string { return box < boxTexts.size() ? boxTexts[box++] : (box++, std::string()); };
    for (const std::string& part : expected) {
        if (part.find('/') != std::string::npos) {
            size_t pieces = split(part, "/").size();
            // Two separate declarations fix the order of the calls; inside one expression the
            // compiler could take the boxes in either order.
            std::string a = next(), b = next();
            if (pieces == 2)
                out.push_back(a + "/" + b);
            else
                out.push_back(a + "/" + b + "/" + next());
        } else if (!part.empty() && part[0] == '!') {
            // A leading "!" takes one box, whereas a "!" further in, handled next, has a box on
            // both sides.
            out.push_back("!" + next());
        } else if (part.find('!') != std::string::npos) {
            std::string a = next(), b = next();
            out.push_back(a + "!" + b);
        } else {
            std::string t = next();
            // Only plain parts are normalised as numbers; text that is not a number is kept as
            // typed.
            out.push_back(numberText(t).value_or(t));
        }
    }
    return out;
}

// Flags and options are paired by position, and whichever list is longer has its surplus ignored.
PSUtility::Parts PSUtility::getRawUserAnswerMulti(const std::vector<bool>& flags, const Parts& options)
{
    Parts out;
    for (size_t i = 0; i < options.size() && i < flags.size(); ++i) {
        if (flags[i])
            out.push_back(options[i]);
    }
    return out;
}

PSUtility::Parts PSUtility::genReverseStringArray(const Parts& parts)
{
    Parts out;
    for (const std::string& p : parts) {
        // Reversing whole characters instead of bytes keeps "π" readable: "2π" gives "2π|π2".
        std::vector<std::string> chars = characters(p);
        std::string reversed;
        for (auto it = chars.rbegin(); it != chars.rend(); ++it)
            reversed += *it;
        out.push_back(p + "|" + reversed);
    }
    return out;
}

PSUtility::Parts PSUtility::numConvertEvalCheck(const Parts& parts)
{
    Parts out;
    for (const std::string& original : parts) {
        std::string part = original;
        if (Config::COURSE_NUMBER >= 0 && Config::COURSE_NUMBER < 6) {
            if (part.rfind("-0", 0) == 0)
                part.erase(0, 1);
            if (part.size() > 1 && part[0] == '0' && part[1] != '.') {
                // Exactly one entry goes out for every part that comes in, even for a rejected
                // one, so positions still line up with the input.
                out.push_back("wrong");
                continue;
            }
        }
        std::vector<std::string> chars = characters(part);
        size_t letter = 0;
        while (letter < chars.size() && !isLetter(chars[letter]))
            ++letter;
        // Only "whole number, one letter" is rewritten; anything else (a
        // fraction before the letter, text after it) is compared as typed,
        // so "3x+1" never becomes "3x".
        if (letter == 0 || letter == chars.size() || letter + 1 != chars.size()) {
            out.push_back(part);
            continue;
        }
        std::string before;
        for (size_t i = 0; i < letter; ++i)
            before += chars[i];
        // One leading sign is skipped before the digit test, so "-3x" counts as whole while "-x"
        // and "3.5x" are left as typed.
        size_t digitsFrom = (before[0] == '+' || before[0] == '-') ? 1 : 0;
        bool whole = before.size() > digitsFrom
            && std::all_of(before.begin() + static_cast<long>(digitsFrom), before.end(), isDigit);
        if (!whole) {
            out.push_back(part);
            continue;
        }
        std::string number = numberText(before).value_or(before);
        // A coefficient of 1 is dropped, so "1x" and "+1x" both become "x", and "+3x" becomes
        // "3x".
        out.push_back(number == "1" ? chars[letter] : number + chars[letter]);
    }
    return out;
}

PSUtility::Parts PSUtility::prepareAnsDispFB(const Parts& parts)
{
    Parts cut;
    // Without a "#" the search gives npos, and substr then keeps the whole part.
    for (const std::string& p : parts)
        cut.push_back(p.substr(0, p.find('#')));
    // Joining and splitting on "@" flattens the pieces into one list: "1/2" and "3#a" become "1",
    // "2" and "3". A "!" is split only when no part has a "/".
    std::string joined = join(cut, "@");
    if (joined.find('/') != std::string::npos)
        std::replace(joined.begin(), joined.end(), '/', '@');
    else if (joined.find('!') != std::string::npos)
        std::replace(joined.begin(), joined.end(), '!', '@');
    return split(joined, "@");
}

std::string PSUtility::brackets(std::string_view text, std::string_view pair)
{
    // Taking characters rather than bytes lets the pair hold multi-byte brackets. A pair with one
    // character gives no closing bracket.
    std::vector<std::string> chars = characters(pair);
    std::string open = chars.size() > 0 ? chars[0] : "";
    std::string close = chars.size() > 1 ? chars[1] : "";
    return open + std::string(text) + close;
}

bool PSUtility::isProblemCustomContent(std::string_view typeName)
{
    return typeName == PS::MIX_PROOF;
}

// ---- The current problem.

namespace {
using Bound = SessionBound<PSUtility::State>;
} // namespace

// The problem and the box lists used below are reached through this call, so they belong to
// whichever State is current at that moment.
PSUtility::State& PSUtility::state() { return Bound::current(); }

bool PSUtility::exists() { return Bound::exists(); }

void PSUtility::destroyInstance() { Bound::destroyNoSession(); }

void PSUtility::bind(State* s) { Bound::bind(s); }

void PSUtility::unbind(const State* s) { Bound::unbind(s); }

void PSUtility::extractProblemDataForLabel(const PSProbConfig* record)
{
    if (!record) {
        Debug::msg("ERROR - data for problem came up null");
        // Puts in a default Problem so that getProblemData does not go on returning the previous
        // one, or null.
        state().problem = std::make_shared<Problem>();
        return;
    }
    state().problem = std::make_shared<Problem>(*record);
}

std::shared_ptr<Problem> PSUtility::getProblemData()
{
    return state().problem;
}

void PSUtility::setProblemData(std::shared_ptr<Problem> problem)
{
    state().problem = std::move(problem);
}

void PSUtility::populateCursorArray(const std::shared_ptr<Clip>&, int boxCount, bool trickInputs, bool)
{
    if (state().problem)
        state().problem->populateCursorArray(boxCount, trickInputs);
}

// ---- Panels.

int PSUtility::getTextCount(const std::shared_ptr<Clip>& panel)
{
    // Starts afresh on each scan, so boxes of an earlier panel are not returned for this one.
    state().nativeBoxes.clear();
    state().fauxBoxes.clear();
    if (!panel)
        return 0;
    int count = 0;
    for (int n = 1; n <= 29; ++n) {
        auto child = panel->childByName("textBox" + std::to_string(n));
        // Gaps in the numbering are skipped, so the count can be lower than the highest box
        // number, and a position in the lists need not be that number less one.
        if (!child)
            continue;
        ++count;
        if (auto clip = std::dynamic_pointer_cast<Clip>(child)) {
            state().fauxBoxes.push_back(clip);
            // The last box found decides this flag, and a panel without boxes leaves it as it was.
            state().usingFauxInput = true;
        } else if (auto field = std::dynamic_pointer_cast<TextBox>(child)) {
            state().nativeBoxes.push_back(field);
            state().usingFauxInput = false;
            field->setRestrict(std::string(Config::QUESTION_CHARACTER_RESTRICTION));
        }
    }
    return count;
}

bool PSUtility::isUsingFauxInput()
{
    return state().usingFauxInput;
}

std::vector<std::shared_ptr<TextBox>> PSUtility::getTextCountFields()
{
    return state().nativeBoxes;
}

std::vector<std::shared_ptr<Clip>> PSUtility::getFauxInputAssets()
{
    return state().fauxBoxes;
}

void PSUtility::resetFauxInputAssets()
{
    if (!state().usingFauxInput || state().fauxBoxes.empty())
        return;
    // Assumes the boxes share a parent, since only the first one's parent is sent back to frame 1.
    if (auto parent = dynamic_cast<Clip*>(state().fauxBoxes.front()->parent()))
        parent->gotoAndStop(1);
    for (auto& box : state().fauxBoxes)
        box->gotoAndStop(1);
}

// Returns the field itself for a native box, or the field named "textBox" inside a faux one.
// Callers must expect null when neither is found.
std::shared_ptr<TextBox> PSUtility::boxTextField(const std::shared_ptr<Clip>& panel, int number)
{
    if (!panel)
        return nullptr;
    auto child = panel->childByName("textBox" + std::to_string(number));
    if (auto field = std::dynamic_pointer_cast<TextBox>(child))
        return field;
    if (auto clip = std::dynamic_pointer_cast<Clip>(child))
        return clip->childAs<TextBox>("textBox");
    return nullptr;
}

std::string PSUtility::boxText(const std::shared_ptr<Clip>& panel, int number)
{
    if (!panel)
        return {};
    auto child = panel->childByName("textBox" + std::to_string(number));
    if (auto field = std::dynamic_pointer_cast<TextBox>(child))
        return field->text();
    if (std::dynamic_pointer_cast<Clip>(child)) {
        // Faux boxes are read through the faux input set, which owns their text.
        return fauxTextInputs() ? fauxTextInputs()->getTextByIndex(number - 1) : std::string();
    }
    return {};
}

// A box that does not exist also reads as empty, so its number can be returned. Spaces count as
// content because the text is not trimmed here; -1 means every box is filled.
int PSUtility::nextEmptyTextID(const std::shared_ptr<Clip>& panel, int boxCount)
{
    for (int n = 1; n <= boxCount; ++n) {
        if (boxText(panel, n).empty())
            return n;
    }
    return -1;
}

// The order is fixed by the loops, not by the panel: input groups 1a to 4d, then options by
// number, then the tab buttons, which are looked up inside "tabGroup".
PSUtility::Parts PSUtility::getOptionNameArray(const std::shared_ptr<Clip>& panel)
{
    Parts names;
    if (!panel)
        return names;
    for (int digit = 1; digit <= 4; ++digit) {
        for (char letter = 'a'; letter <= 'd'; ++letter) {
            std::string name = "inputGroup" + std::to_string(digit) + letter;
            if (panel->childByName(name))
                names.push_back(name);
        }
    }
    for (int n = 1; n <= 29; ++n) {
        std::string name = "option" + std::to_string(n);
        if (panel->childByName(name))
            names.push_back(name);
    }
    if (auto tabs = panel->childAs<platform::Container>("tabGroup")) {
        for (char letter = 'A'; letter <= 'E'; ++letter) {
            std::string name = std::string("button") + letter;
            if (tabs->childByName(name))
                names.push_back(name);
        }
    }
    return names;
}

PSUtility::Parts PSUtility::getRawUserAnswer(const std::shared_ptr<Clip>& panel, int boxCount)
{
    Parts parts;
    for (int n = 1; n <= boxCount; ++n)
        parts.push_back(normaliseBoxText(boxText(panel, n)));
    return parts;
}

void PSUtility::autosizeFeedback(const std::shared_ptr<TextBox>& field)
{
    if (!field || field->textWidth() <= field->boxWidth() || field->textWidth() <= 0)
        return;
    platform::TextFormat format = field->textFormat();
    double size = format.size.value_or(12);
    // Scales the font by how far the text overflows, then takes off one more as a margin: size 24
    // with text 150 wide in a box of 100 gives 16 - 1 = 15. Text that already fits has returned
    // above, so this never enlarges it.
    format.size = std::floor(size * field->boxWidth() / field->textWidth()) - 1;
    field->setTextFormat(format);
}

void PSUtility::dispose()
{
    // Call exit while the set still exists; after the reset there is nothing left to call it on,
    // and boxText reads faux boxes as empty.
    if (fauxTextInputs())
        fauxTextInputs()->exit();
    fauxTextInputs().reset();
}

} // namespace qv
