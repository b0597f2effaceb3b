/*
 * Splits a question text into two operands and a sign, computes the result and compares the typed
 * answer with it. setQuestion stores both texts and parses at once; expectedAnswer takes the same
 * path through a temporary record. Typed answers and operands share one number reader. Sums are
 * done in 64 bits, and operands and result are checked against the range of int before they are
 * stored.
 */
#include "views/screens/components/bonusRound/BonusQuestion.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/display/Container.h"
#include "platform/text/TextBox.h"

namespace qv {

namespace {

constexpr std::string_view DIVIDE = "\u00F7";

// The cast matters: isspace is undefined for negative char values, which the bytes of a non-ASCII
// sign can be.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The views point into the given text, so they are valid only while it lives.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Digits only, with an optional leading minus when signed.
std::optional<int64_t> wholeNumber(std::string_view text, bool allowSign)
{
    bool negative = false;
    if (allowSign && !text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Twelve digits at most keep the sum below far from overflowing 64 bits. The minus is already
    // removed, so a lone "-" counts as empty.
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects operands that fit an int: even the largest product, 2^62, then fits 64 bits. An unknown
// sign gives no result. 7 ÷ 2 gives 3 and -7 ÷ 2 gives -3.
std::optional<int64_t> apply(int64_t a, const std::string& sign, int64_t b)
{
    if (sign == "+")
        return a + b;
    if (sign == "-")
        return a - b;
    if (sign == "x")
        return a * b;
    if (sign == DIVIDE)
        return b == 0 ? 0 : a / b; // C++ division cuts toward zero
    return std::nullopt;
}

struct Parsed {
    int64_t a, b;
    std::string sign;
};

// "a op b", and the form without blanks ("6x7") that the stored texts take
// once their "+x+" forms are tidied.
std::optional<Parsed> parseText(std::string_view text)
{
    auto parts = words(text);
    // Words after the third are ignored, so "6 x 7 = ?" reads as 6, x, 7. The sign is not checked
    // here; apply refuses an unknown one.
    if (parts.size() >= 3) {
        auto a = wholeNumber(parts[0], true);
        auto b = wholeNumber(parts[2], true);
        if (a && b)
            return Parsed{*a, *b, lower(parts[1])};
        return std::nullopt;
    }
    if (parts.empty())
        return std::nullopt;
    std::string_view compact = parts[0];
    size_t i = 0;
    while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9')
        ++i;
    // No leading digit, or nothing but digits, is not a question; "-6x7" fails here because the
    // compact form takes no signed operands.
    if (i == 0 || i == compact.size())
        return std::nullopt;
    std::string_view rest = compact.substr(i);
    std::string sign;
    for (std::string_view s : {std::string_view("+"), std::string_view("-"), std::string_view("x"),
                               std::string_view("X"), DIVIDE})
        if (rest.substr(0, s.size()) == s) {
            sign = lower(s);
            // Removed by the sign's own length, since ÷ takes more than one byte in UTF-8.
            rest.remove_prefix(s.size());
            break;
        }
    auto a = wholeNumber(compact.substr(0, i), false);
    auto b = wholeNumber(rest, false);
    if (sign.empty() || !a || !b)
        return std::nullopt;
    return Parsed{*a, *b, sign};
}

bool fitsInt(int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

} // namespace

void BonusQuestion::initQuestion(const platform::Container* area)
{
    if (!area)
        return;
    auto q = area->childAs<platform::TextBox>("qText");
    auto input = area->childAs<platform::TextBox>("input1");
    if (!q || !input)
        return;
    setQuestion(q->text(), input->text());
}

void BonusQuestion::setQuestion(std::string shown, std::string typed)
{
    question = std::move(shown);
    userAnswer = std::move(typed);
    parse();
}

void BonusQuestion::parse()
{
    // Everything derived is reset first, so a text that fails leaves nothing from the question
    // before.
    correctAnswer.reset();
    digitOne = digitTwo = -1;
    operation.clear();
    auto parsed = parseText(question);
    // Checked before apply, whose 64-bit product relies on it.
    if (!parsed || !fitsInt(parsed->a) || !fitsInt(parsed->b))
        return;
    digitOne = static_cast<int>(parsed->a);
    digitTwo = static_cast<int>(parsed->b);
    operation = parsed->sign;
    auto result = apply(parsed->a, parsed->sign, parsed->b);
    // A result beyond int, such as 100000 x 100000, leaves the operands and sign set but no
    // expected answer.
    if (result && fitsInt(*result))
        correctAnswer = static_cast<int>(*result);
}

std::optional<int> BonusQuestion::expectedAnswer(std::string_view text)
{
    BonusQuestion q;
    q.setQuestion(std::string(text), "");
    return q.correctAnswer;
}

std::optional<int> BonusQuestion::readAnswer(std::string_view text)
{
    auto value = wholeNumber(text, true);
    if (!value || !fitsInt(*value))
        return std::nullopt;
    return static_cast<int>(*value);
}

bool BonusQuestion::isCorrect() const
{
    auto typed = readAnswer(userAnswer);
    // Numbers are compared, not texts, so "042" matches 42.
    return correctAnswer && typed && *typed == *correctAnswer;
}

} // namespace qv
