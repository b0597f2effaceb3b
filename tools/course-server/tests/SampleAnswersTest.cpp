// Every answer of the sample course worked out from its own question: the
// arithmetic of the prompt is parsed and evaluated, and the stored answer
// must agree. A question no rule below can read must be one of the few that
// hold no arithmetic (named in the table), except in the lesson of every
// problem type, whose wordings are many.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SampleCourse.h"
#include "SampleProblemTypes.h"

using namespace qv::courseserver;

namespace {

constexpr double PI = 3.14159265358979323846;

// The prompt in plain ASCII: superscripts as powers, the times and divide
// signs as * and /, degrees dropped.
std::string ascii(std::string text)
{
    // No replacement text contains one of the signs being replaced, which is what ends the search
    // loop below. It restarts from the front after each swap, so a replacement that held its own
    // sign would loop forever.
    const std::pair<const char*, const char*> swaps[] = {
        {"\u00B2", "^2"}, {"\u00B3", "^3"}, {"\u2074", "^4"}, {"\u2075", "^5"}, {"\u00B7", "*"},
        {"\u00D7", "*"},  {"\u00F7", "/"},  {"\u2212", "-"},  {"\u00B0", ""},   {"\u03C0", "pi"}};
    for (const auto& [from, to] : swaps)
        for (size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, std::string(from).size(), to);
    return text;
}

// An expression in x: + - * / ^, parentheses, implicit products (2x, x(x - 1),
// (x + 1)(x - 1)). nullopt when it does not parse.
class Expr {
public:
    // Parses and computes in a single pass, with no tree kept, so checking another x means parsing
    // again. Text left over after a complete sum is a failure: "2x )" gives nullopt, not the value
    // of 2x.
    static std::optional<double> eval(const std::string& text, double x)
    {
        Expr e(text, x);
        auto v = e.sum();
        e.skip();
        if (!v || e._at != e._s.size())
            return std::nullopt;
        return v;
    }

private:
    Expr(const std::string& s, double x) : _s(s), _x(x) {}
    void skip()
    {
        while (_at < _s.size() && _s[_at] == ' ')
            ++_at;
    }
    // Blanks are skipped even when the character does not match, so a failed try can move _at, but
    // only past spaces. That lets callers test one operator after another.
    bool eat(char c)
    {
        skip();
        if (_at < _s.size() && _s[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }
    // Lowest precedence, grouped from the left: 5 - 2 - 1 is (5 - 2) - 1 = 2. A missing or bad
    // operand empties v, which ends the loop and carries the failure up to eval().
    std::optional<double> sum()
    {
        auto v = product();
        while (v) {
            if (eat('+')) {
                auto r = product();
                v = r ? std::optional(*v + *r) : std::nullopt;
            } else if (eat('-')) {
                auto r = product();
                v = r ? std::optional(*v - *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    // Explicit and implicit products share one precedence and group from the left, so 1/2x at x =
    // 4 is (1/2) * 4 = 2, not 1/8.
    std::optional<double> product()
    {
        auto v = power();
        while (v) {
            skip();
            if (eat('*')) {
                auto r = power();
                v = r ? std::optional(*v * *r) : std::nullopt;
            } else if (eat('/')) {
                auto r = power();
                // A zero divisor makes the whole expression unreadable, so no infinity from a
                // division reaches a comparison.
                v = r && *r != 0 ? std::optional(*v / *r) : std::nullopt;
            } else if (_at < _s.size() && (_s[_at] == 'x' || _s[_at] == '(')) {
                // The x or parenthesis is still unread here and power() consumes it along with its
                // exponent: 2x^2 at x = 3 is 2 * 9 = 18. A digit does not start an implicit
                // product, so "x2" fails in eval() on the leftover 2.
                auto r = power(); // an implicit product
                v = r ? std::optional(*v * *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    // Takes at most one exponent. In 2^3^2 the second ^ stays unread and eval() returns nullopt.
    // The exponent may carry a sign, so 2^-1 is 0.5.
    std::optional<double> power()
    {
        auto v = unary();
        if (v && eat('^')) {
            auto r = unary();
            v = r ? std::optional(std::pow(*v, *r)) : std::nullopt;
        }
        return v;
    }
    std::optional<double> unary()
    {
        if (eat('-')) {
            auto v = unary();
            return v ? std::optional(-*v) : std::nullopt;
        }
        return atom();
    }
    std::optional<double> atom()
    {
        skip();
        if (eat('(')) {
            auto v = sum();
            // The closing parenthesis is consumed as part of the test, so an unclosed group is a
            // failure and not a value.
            return v && eat(')') ? v : std::nullopt;
        }
        if (_at < _s.size() && _s[_at] == 'x') {
            ++_at;
            return _x;
        }
        size_t used = 0;
        try {
            // At the end of the text the substring is empty and stod throws, so an expression such
            // as "2 +" ends in the catch below.
            const double v = std::stod(_s.substr(_at), &used);
            // stod also accepts signs, "inf" and "nan". Requiring a digit first keeps words from
            // being read as numbers and leaves signs to unary(). The cast is needed because
            // isdigit is undefined for negative char values.
            if (used == 0 || !std::isdigit(static_cast<unsigned char>(_s[_at])))
                return std::nullopt;
            _at += used;
            return v;
        } catch (...) {
            return std::nullopt;
        }
    }
    std::string _s;
    double _x;
    // Index of the next unread character. It moves forward only; the parser does not backtrack.
    size_t _at = 0;
};

// The text must be a number to its last character: "-4" and "0.5" are read, while "1/2" and "3 cm"
// give nullopt. Unlike Expr, it accepts a leading sign as part of the number.
std::optional<double> number(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    size_t used = 0;
    try {
        const double v = std::stod(text, &used);
        return used == text.size() ? std::optional(v) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// An empty side makes this false, even when both are empty. A rule that must tell "unreadable"
// from "wrong" therefore has to test its optionals before calling this. The tolerance is absolute
// and absorbs rounding, as in 0.1 + 0.2 against 0.3.
bool same(std::optional<double> a, std::optional<double> b) { return a && b && std::fabs(*a - *b) < 1e-9; }

// "2π" and "π" as multiples of pi.
std::optional<double> piMultiple(const std::string& text)
{
    // Answers are not converted when a Question is built, only prompts are, so the pi sign is
    // turned into "pi" here. "2pi" leaves "2" and gives 2, a bare "pi" leaves nothing and gives 1,
    // and "pi/2" lacks the ending and gives nullopt.
    const std::string t = ascii(text);
    if (t.size() < 2 || t.substr(t.size() - 2) != "pi")
        return std::nullopt;
    const std::string k = t.substr(0, t.size() - 2);
    return k.empty() ? std::optional(1.0) : number(k);
}

struct Question {
    std::string prompt; // in ASCII
    // One string per blank to fill in, in the order the prompt asks for them. The rules rely on
    // both the count and the order.
    std::vector<std::string> answer;
};

// A rule checks one wording: nullopt when it does not read the prompt, else
// "" for a right answer or what is wrong.
using Rule = std::function<std::optional<std::string>(const Question&)>;

// A wrong answer yields a non-empty text whatever expected holds, because of the fixed words in
// front. Callers depend on this, since "" means the answer is right.
std::optional<std::string> verdict(bool right, const std::string& expected)
{
    return right ? std::string() : "the question gives " + expected;
}

// For messages only. %g keeps six significant digits, so comparing these texts instead of the
// doubles would hide small differences.
std::string text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

const std::vector<Rule>& rules()
{
    // Built on the first call and shared afterwards. The order counts, because check() stops at
    // the first rule that returns a value; a new, broader pattern placed early could take prompts
    // from a later rule.
    static const std::vector<Rule> all = [] {
        std::vector<Rule> r;
        // The pattern must cover the whole prompt, so extra words leave a question unread. The
        // results in m point into s, which must outlive them: pass the prompt itself, not a
        // temporary. The lambda captures nothing, so the copies held by the rules stay valid after
        // the list is built.
        auto matches = [](const std::string& s, const char* pattern, std::smatch& m) {
            return std::regex_match(s, m, std::regex(pattern));
        };
        // f(x) = E. What is f(n)?
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(f\(x\) = (.+)\. What is f\((-?[\d.]+)\)\?)", m) || q.answer.size() != 1)
                return std::nullopt;
            // An expression that does not parse leaves the question unread, but an answer that is
            // not a number counts as wrong, since same() is false for an empty side. For x^2 - 1
            // at 4 the value is 15, so "16" is refused.
            auto v = Expr::eval(m[1], std::stod(m[2]));
            return v ? verdict(same(v, number(q.answer[0])), text(*v)) : std::nullopt;
        });
        // Solve L = R.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(Solve (.+) = ([^=]+)\.)", m) || q.answer.size() != 1 || !number(q.answer[0]))
                return std::nullopt;
            // The equation is not solved: the answer is put in for x and both sides are compared.
            // For 2x - 1 = 5 the answer 2 gives 3 against 5 and is refused, while 3 gives 5 on
            // both sides.
            const double x = *number(q.answer[0]);
            auto l = Expr::eval(m[1], x), rr = Expr::eval(m[2], x);
            return l && rr ? verdict(same(l, rr), m[1].str() + " = " + text(*l) + " at x = " + q.answer[0])
                           : std::nullopt;
        });
        // Both solutions of L = R; the roots of E; a root of E.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            // The wordings about roots name no right side, and a root of E solves E = 0, so "0"
            // stands in for it.
            std::string left, right = "0";
            if (matches(q.prompt, R"((?:Give both solutions of|Both solutions of) (.+) = ([^=]+?)[.:])", m))
                left = m[1], right = m[2];
            else if (matches(q.prompt, R"((?:The roots of|A root of) (.+) (?:are|is))", m))
                left = m[1];
            else
                return std::nullopt;
            // Catches one solution given twice. For x^2 = 9 the answers 3 and 3 both satisfy the
            // equation, but the set holds one value for two answers and the verdict is wrong.
            std::set<double> roots;
            for (const auto& a : q.answer) {
                auto x = number(a);
                auto l = x ? Expr::eval(left, *x) : std::nullopt;
                auto rr = x ? Expr::eval(right, *x) : std::nullopt;
                if (!l || !rr)
                    return std::nullopt;
                if (!same(l, rr))
                    return "x = " + a + " gives " + text(*l) + ", not " + text(*rr);
                roots.insert(*x);
            }
            return verdict(roots.size() == q.answer.size(), "distinct roots");
        });
        // The degree of E.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(The degree of (.+) is)", m) || q.answer.size() != 1)
                return std::nullopt;
            // Looks at the written powers of x and keeps the largest: x^5 - 2x gives 5 from the
            // first term and 1 from the bare x, so 5. A constant stays at 0. The expression should
            // be a plain sum of terms, with exponents of one digit.
            int degree = 0;
            const std::string e = m[1];
            for (size_t i = 0; i < e.size(); ++i)
                if (e[i] == 'x')
                    degree = std::max(degree, i + 2 < e.size() && e[i + 1] == '^' ? e[i + 2] - '0' : 1);
            return verdict(number(q.answer[0]) == degree, std::to_string(degree));
        });
        // A decimal or a fraction written as a fraction.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            std::optional<double> value;
            if (matches(q.prompt, R"(Write ([\d.]+) as a fraction(?: in lowest terms)?\.)", m))
                value = number(m[1]);
            else if (matches(q.prompt, R"(Simplify (\d+)/(\d+)\.)", m))
                value = std::stod(m[1]) / std::stod(m[2]);
            else
                return std::nullopt;
            auto n = q.answer.size() == 2 ? number(q.answer[0]) : std::nullopt;
            auto d = q.answer.size() == 2 ? number(q.answer[1]) : std::nullopt;
            // The two blanks are compared by their quotient: 3 and 5 make 0.6 against 0.75. A
            // denominator of 0 gives infinity or NaN, which same() refuses, so it needs no test of
            // its own.
            return n && d ? verdict(same(*n / *d, value), text(*value)) : std::nullopt;
        });
        // n/d as a mixed number.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(Write (\d+)/(\d+) as a mixed number(?:, or choose)?\.)", m) || q.answer.size() != 3)
                return std::nullopt;
            auto w = number(q.answer[0]), n = number(q.answer[1]), d = number(q.answer[2]);
            if (!w || !n || !d)
                return std::nullopt;
            // The value alone is not enough. 7/2 equals 2 + 3/2 as well as 3 + 1/2, and the test
            // that the numerator is below the denominator lets only the second through.
            return verdict(same(*w + *n / *d, std::stod(m[1]) / std::stod(m[2])) && *n < *d, m[1].str() + "/" + m[2].str());
        });
        // n in scientific notation.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(Write (\d+) in scientific notation\.)", m) || q.answer.size() != 3)
                return std::nullopt;
            auto a = number(q.answer[0]), b = number(q.answer[1]), e = number(q.answer[2]);
            if (!a || !b || !e)
                return std::nullopt;
            // The leading number has to lie from 1 up to, but not including, 10. For 45000, 45 *
            // 10^3 has the right value and still fails here; 4.5 * 10^4 passes.
            return verdict(*b == 10 && *a >= 1 && *a < 10 && same(*a * std::pow(10, *e), std::stod(m[1])), m[1]);
        });
        // b * b * ... as a power.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(Write ((?:\w+ \* )+\w+) as a power(?: of \w+)?\.)", m) || q.answer.size() != 2)
                return std::nullopt;
            const std::string body = m[1];
            const std::string base = body.substr(0, body.find(' '));
            // Starts at 1 because there is one factor more than there are stars: "5 * 5 * 5" has
            // two stars and gives 5^3. The base is compared as text, so a letter works as well as
            // a number.
            int count = 1;
            for (size_t at = body.find('*'); at != std::string::npos; at = body.find('*', at + 1))
                ++count;
            return verdict(q.answer[0] == base && number(q.answer[1]) == count, base + "^" + std::to_string(count));
        });
        // A start time and a length in minutes.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            // Searches inside the prompt, since the time and the length sit in the middle of a
            // sentence whose other words vary.
            if (!std::regex_search(q.prompt, m, std::regex(R"(at (\d+):(\d+) ([AP])\.M\. and (?:lasts|rides) (\d+) minutes)")) ||
                q.answer.size() != 3)
                return std::nullopt;
            // Hours go to a 24-hour count. The remainder by 12 turns 12 into 0 first, so 12 A.M.
            // becomes 0 and 12 P.M. becomes 12.
            int h = std::stoi(m[1]) % 12 + (m[3] == "P" ? 12 : 0);
            int minutes = h * 60 + std::stoi(m[2]) + std::stoi(m[4]);
            // Wraps past midnight: 11:50 P.M. plus 40 minutes is 1470, which becomes 30, or 12:30
            // A.M.
            minutes %= 24 * 60;
            const int hour = minutes / 60, minute = minutes % 60;
            // Hours 0 and 12 are both written as 12, and minutes get two digits. The comparison is
            // on text, so the stored minutes need their leading zero. 7:50 P.M. plus 40 minutes is
            // minute 1230 of the day, hence 8:30 P.M.
            const std::string expected = std::to_string(hour % 12 == 0 ? 12 : hour % 12) + ":" +
                                         (minute < 10 ? "0" : "") + std::to_string(minute) +
                                         (hour < 12 ? " A.M." : " P.M.");
            return verdict(q.answer[0] + ":" + q.answer[1] + " " + q.answer[2] == expected, expected);
        });
        // The slope of y = E.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(The slope of y = (.+) is)", m) || q.answer.size() != 1)
                return std::nullopt;
            // For a line, the rise from x = 0 to x = 1 is the slope: 3x + 2 gives 5 - 2 = 3. This
            // holds only while the expression is linear.
            auto a = Expr::eval(m[1], 0), b = Expr::eval(m[1], 1);
            return a && b ? verdict(same(*b - *a, number(q.answer[0])), text(*b - *a)) : std::nullopt;
        });
        // Where a line crosses the x-axis, or two lines meet.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            // The x-axis is the line y = 0, so the crossing question becomes a meeting of two
            // lines and shares the check below.
            std::string first, second = "0";
            if (matches(q.prompt, R"(Where does y = (.+) cross the x-axis\?)", m))
                first = m[1];
            else if (matches(q.prompt, R"(Where do(?:es)? y = (.+?) (?:and|meet) y = (.+?)(?: meet)?\?)", m))
                first = m[1], second = m[2];
            else
                return std::nullopt;
            auto x = q.answer.size() == 2 ? number(q.answer[0]) : std::nullopt;
            auto y = q.answer.size() == 2 ? number(q.answer[1]) : std::nullopt;
            // The point has to lie on both lines. For y = x and y = 2 - x, the answer (1, 2) gives
            // 1 on each line, not 2, and is refused.
            auto a = x ? Expr::eval(first, *x) : std::nullopt, b = x ? Expr::eval(second, *x) : std::nullopt;
            return a && b && y ? verdict(same(a, y) && same(b, y), "y = " + text(*a) + " and " + text(*b)) : std::nullopt;
        });
        // Parity of a number, and of a function.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (matches(q.prompt, R"(Which number is (even|odd)\?)", m)) {
                // The answer has to be the number itself. For lecture questions everyQuestion()
                // has already replaced the button name by the choice it stands for.
                auto n = q.answer.size() == 1 ? number(q.answer[0]) : std::nullopt;
                return n ? verdict(static_cast<long>(*n) % 2 == (m[1] == "odd" ? 1 : 0), m[1]) : std::nullopt;
            }
            if (matches(q.prompt, R"(Is f\(x\) = (.+) even or odd\?)", m)) {
                // The kind is told from the values at 2 and -2: x^2 gives 4 and 4, even; x^3 gives
                // 8 and -8, odd; x + 1 gives 3 and -1, neither.
                auto a = Expr::eval(m[1], 2), b = Expr::eval(m[1], -2);
                if (!a || !b || q.answer.size() != 1)
                    return std::nullopt;
                const std::string kind = same(a, b) ? "even" : same(a, -*b) ? "odd" : "neither";
                return verdict(q.answer[0] == kind, kind);
            }
            return std::nullopt;
        });
        // Angles: degrees in radians, sines and cosines, the unit circle.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            std::optional<double> degrees;
            if (matches(q.prompt, R"((\d+) degrees in radians is)", m))
                degrees = std::stod(m[1]);
            else if (q.prompt == "A full turn in radians is")
                degrees = 360;
            else
                return std::nullopt;
            // The multiple of pi is turned back into degrees, a half turn being 180. For 360
            // degrees the answer "2pi" gives 360, while "pi" gives 180 and is refused.
            auto k = q.answer.size() == 1 ? piMultiple(q.answer[0]) : std::nullopt;
            return k ? verdict(same(*k * 180, degrees), text(*degrees / 180) + "pi") : std::nullopt;
        });
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"((sin|cos|tan) (\d+) ?(?:is|= \?))", m) || q.answer.size() != 1)
                return std::nullopt;
            // The library functions take radians. Their results are inexact, so the comparison
            // below needs its tolerance: the computed sine of 30 degrees may differ from 0.5 in
            // the last digits.
            const double a = std::stod(m[2]) * PI / 180;
            const double v = m[1] == "sin" ? std::sin(a) : m[1] == "cos" ? std::cos(a) : std::tan(a);
            auto given = number(q.answer[0]);
            return given ? verdict(std::fabs(*given - v) < 1e-9, text(v)) : std::nullopt;
        });
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(The point of the unit circle at (\d+) degrees)", m) || q.answer.size() != 2)
                return std::nullopt;
            const double a = std::stod(m[1]) * PI / 180;
            auto x = number(q.answer[0]), y = number(q.answer[1]);
            // The first blank is the cosine and the second the sine. At 90 degrees the computed
            // cosine is a tiny non-zero number, which the tolerance accepts as 0.
            return x && y ? verdict(std::fabs(*x - std::cos(a)) < 1e-9 && std::fabs(*y - std::sin(a)) < 1e-9,
                                    "(" + text(std::cos(a)) + ", " + text(std::sin(a)) + ")")
                          : std::nullopt;
        });
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(Two angles from 0 to 360 degrees with sin = ([\d.]+))", m))
                return std::nullopt;
            // Both angles must differ: for sin = 0.5 the answers 30 and 150 pass, while 30 given
            // twice leaves one entry. Here an unreadable angle is reported as wrong instead of
            // leaving the question unread.
            std::set<double> angles;
            for (const auto& a : q.answer) {
                auto d = number(a);
                if (!d || *d < 0 || *d > 360 || std::fabs(std::sin(*d * PI / 180) - std::stod(m[1])) > 1e-9)
                    return "sin " + a + " is not " + m[1].str();
                angles.insert(*d);
            }
            return verdict(angles.size() == 2, "two angles");
        });
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            // Definitions with nothing to compute. The prompt has to equal the text exactly,
            // including the colon.
            const std::pair<const char*, double> facts[] = {{"Degrees in a right angle:", 90},
                                                            {"Degrees in half a turn:", 180}};
            for (const auto& [prompt, degrees] : facts)
                if (q.prompt == prompt)
                    return verdict(q.answer.size() == 1 && number(q.answer[0]) == degrees, text(degrees));
            return std::nullopt;
        });
        // A linear factor of E: its root is a root of E.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(Which is a factor of (.+)\?)", m) || q.answer.size() != 1)
                return std::nullopt;
            // Two values fix a linear factor ax + b: the value at 0 is b, and the step from 0 to 1
            // is a.
            auto f0 = Expr::eval(q.answer[0], 0), f1 = Expr::eval(q.answer[0], 1);
            // Equal values mean the answer does not change with x, as with a plain number. It has
            // no root, and the division below would be by zero.
            if (!f0 || !f1 || same(f0, f1))
                return std::nullopt;
            // For x - 9 the values are -9 and -8, so the root is 9. In x^2 - 9 that gives 72, not
            // 0, and the factor is refused; x - 3 has root 3 and gives 0.
            const double root = -*f0 / (*f1 - *f0);
            return verdict(same(Expr::eval(m[1], root), 0.0), "a factor whose root makes it 0");
        });
        // (A)(B) = C - ?
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"((\(.+\)\(.+\)) = (.+) - \?)", m) || q.answer.size() != 1 || !number(q.answer[0]))
                return std::nullopt;
            // The answer is written in place of the question mark and both sides are compared at
            // three points, without expanding the product. One point that differs is enough to
            // refuse it.
            for (double x : {-2.0, 0.5, 3.0}) {
                auto l = Expr::eval(m[1], x), rr = Expr::eval(m[2].str() + " - " + q.answer[0], x);
                if (!l || !rr)
                    return std::nullopt;
                if (!same(l, rr))
                    return verdict(false, "another number at x = " + text(x));
            }
            return std::string();
        });
        // Quotient and remainder.
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            if (!matches(q.prompt, R"(Divide (\d+) by (\d+)\.)", m) || q.answer.size() != 2)
                return std::nullopt;
            // Integer division and remainder match the question: 23 by 3 is 7 r 2. An answer of 7
            // and 3 has the right quotient but fails on the remainder.
            const int a = std::stoi(m[1]), b = std::stoi(m[2]);
            return verdict(number(q.answer[0]) == a / b && number(q.answer[1]) == a % b,
                           std::to_string(a / b) + " r " + std::to_string(a % b));
        });
        // The Bonus Round's "a op b", plain ("9 x 6") or in the stored form whose blanks are "+" ("9+++8").
        r.push_back([=](const Question& q) -> std::optional<std::string> {
            std::smatch m;
            std::string a, op, b;
            // In the stored form the outer two plus signs are blanks and the middle character is
            // the operator, so "15+-+6" is 15 - 6 and "9+++8" is 9 + 8. The times sign may arrive
            // as the letter x or as the * that ascii() puts in.
            if (matches(q.prompt, R"((-?\d+) ([-+x*/]) (-?\d+))", m) || matches(q.prompt, R"((\d+)\+([-+x*/])\+(\d+))", m))
                a = m[1], op = m[2], b = m[3];
            else
                return std::nullopt;
            const long x = std::stol(a), y = std::stol(b);
            // Stays empty when a division does not come out whole. The divisor is tested for zero
            // before the remainder is taken, because a remainder by zero is undefined.
            std::optional<long> v;
            if (op == "+")
                v = x + y;
            else if (op == "-")
                v = x - y;
            else if (op == "x" || op == "*")
                v = x * y;
            else if (y != 0 && x % y == 0)
                v = x / y;
            // Reported as wrong, not as unread, whatever the stored answer is: 17 / 5 cannot be
            // answered with a whole number.
            if (!v)
                return a + " / " + b + " has no whole answer to type";
            return verdict(q.answer.size() == 1 && number(q.answer[0]) == *v, std::to_string(*v));
        });
        return r;
    }();
    return all;
}

// "" when a rule agrees, what is wrong when one disagrees, nullopt when none reads it.
std::optional<std::string> check(const Question& q)
{
    // The test is whether the rule returned anything, not whether the text is empty, so a "" for a
    // right answer also stops the search.
    for (const auto& rule : rules())
        if (auto v = rule(q))
            return v;
    return std::nullopt;
}

// The questions without arithmetic to work out.
const std::set<std::string> NO_ARITHMETIC = {
    "Which one is a function of x?",
    "Which is a polynomial?",
    "Prove that the base angles of an isosceles triangle are equal.",
};

// A question together with a label for failure messages. With mustRead set, a prompt that no rule
// reads has to be listed in NO_ARITHMETIC.
struct Asked {
    std::string where;
    Question question;
    bool mustRead = true;
};

std::vector<Asked> everyQuestion()
{
    const auto& d = SampleCourse::description();
    std::vector<Asked> all;
    for (const auto& u : d.lessons) {
        // A quiz carrying the same number is not taken for the lesson of problem types, so its
        // questions still have to be readable.
        const bool typesLesson = !u.isQuiz && u.number == SampleProblemTypes::LESSON_NUMBER;
        for (const auto& p : u.practice)
            all.push_back({u.problemLti(p, true), {ascii(p.prompt), p.answer}, !typesLesson});
        for (const auto& p : u.problems)
            all.push_back({u.problemLti(p, false), {ascii(p.prompt), p.answer}, !typesLesson});
        // A lecture question's choice is named by its button.
        for (const auto& q : u.questions) {
            // A copy, because the button names are replaced in it while the course description
            // stays as it is.
            auto answer = q.answer;
            for (auto& a : answer)
                if (a.rfind("button", 0) == 0 && !q.choices.empty()) {
                    // Buttons count from 1, so "button2" picks choices[1]. A number outside the
                    // choices leaves the name unchanged. With no digits after the word, stoul
                    // throws and the test fails.
                    const size_t n = std::stoul(a.substr(6));
                    if (n >= 1 && n <= q.choices.size())
                        a = q.choices[n - 1];
                }
            all.push_back({u.questionLti(q), {ascii(q.prompt), answer}, !typesLesson});
        }
    }
    for (const auto& u : d.quizzes)
        for (const auto& p : u.problems)
            all.push_back({u.problemLti(p, false), {ascii(p.prompt), p.answer}});
    // A bonus problem has a single answer, wrapped here as a list of one so that the same rules
    // can check it.
    for (const auto& b : d.bonus)
        all.push_back({"Bonus Round " + std::to_string(b.round) + " #" + std::to_string(b.pnum),
                       {ascii(b.problem), {b.answer}}});
    return all;
}

} // namespace

TEST(SampleAnswers, everyAnswerAgreesWithItsOwnQuestion)
{
    int checked = 0;
    for (const auto& asked : everyQuestion()) {
        SCOPED_TRACE(asked.where + ": " + asked.question.prompt);
        const auto v = check(asked.question);
        if (!v) {
            // In the lesson of problem types an unread question is passed over, but one that a
            // rule does read is checked like the rest.
            if (asked.mustRead) {
                EXPECT_TRUE(NO_ARITHMETIC.count(asked.question.prompt)) << "no rule reads the question";
            }
            continue;
        }
        ++checked;
        // An expectation, not an assertion, so one run reports all the disagreeing answers.
        EXPECT_EQ(*v, "") << "the answer given is " << ::testing::PrintToString(asked.question.answer);
    }
    // Without this, an empty course or rules that read nothing would let the test pass.
    EXPECT_GT(checked, 0);
}

// The rules catch what they are for: a wrong answer of each kind is refused.
TEST(SampleAnswers, theRulesRefuseWrongAnswers)
{
    // Several entries are near misses aimed at one condition of a rule: 45 * 10^3 has the right
    // value in the wrong form, and 3 given twice solves the equation without being two solutions.
    // A new rule should get an entry here.
    const std::vector<Question> wrong = {
        {"17 / 5", {"3"}},
        {"9 x 6", {"56"}},
        {"15+-+6", {"8"}},
        {"f(x) = x^2 - 1. What is f(4)?", {"16"}},
        {"Solve 2x - 1 = 5.", {"2"}},
        {"Give both solutions of x^2 = 9.", {"3", "3"}},
        {"Write 0.75 as a fraction.", {"3", "5"}},
        {"Write 7/2 as a mixed number.", {"3", "2", "2"}},
        {"Write 45000 in scientific notation.", {"45", "10", "3"}},
        {"A film starts at 7:50 P.M. and lasts 40 minutes. It ends at", {"8", "30", "A.M."}},
        {"Where do y = x and y = 2 - x meet?", {"1", "2"}},
        {"Is f(x) = x^2 even or odd?", {"odd"}},
        {"tan 45 = ?", {"0"}},
        {"360 degrees in radians is", {"\u03C0"}},
        {"Which is a factor of x^2 - 9?", {"x - 9"}},
        {"Divide 23 by 3.", {"7", "3"}},
    };
    for (const auto& q : wrong) {
        SCOPED_TRACE(q.prompt);
        // The prompt goes through ascii() as in everyQuestion(), because the patterns are written
        // for converted text.
        const auto v = check(Question{ascii(q.prompt), q.answer});
        // Has to stop the test here, since the next line dereferences v. An unread prompt would
        // also mean that the wrong answer was not examined at all.
        ASSERT_TRUE(v.has_value()) << "a rule reads it";
        EXPECT_NE(*v, "");
    }
}
