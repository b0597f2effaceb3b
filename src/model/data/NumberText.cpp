/*
 * Turns doubles into text and text into doubles by fixed rules of its own, independent of the
 * locale. Formatting takes the shortest digits from to_chars and places the decimal point itself.
 * Reading goes through parse, which judges a whole text; parseLeading first cuts out the numeric
 * start and hands that over.
 */
#include "model/data/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qv {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string NumberText::format(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0 and so loses its sign here.
    if (value == 0)
        return "0";

    // Shortest round-trip digits and their decimal exponent, then laid out
    // the way the runtime lays them out.
    char buf[64];
    // 1500 comes out as "1.5e+03", which leaves the digits "15" and the exponent 3.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    int k = static_cast<int>(digits.size());
    int n = exponent + 1; // position of the decimal point after the first n digits
    std::string out = value < 0 ? "-" : "";
    // Whole number: 1500 has k = 2 and n = 4, so two zeros are added.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12.5 has "125" and n = 2.
        out += digits.substr(0, static_cast<size_t>(n));
        out += '.';
        out += digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.00015 has "15" and n = -3, so three zeros follow the point.
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        // Exponent form: 1e21 has n = 22 and gives "1e+21"; 1.5e-7 has n = -6 and gives "1.5e-7".
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? "+" : "-";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

double NumberText::parse(std::string_view text)
{
    text = trim(text);
    if (text.empty())
        return 0;
    // Tested before the sign is removed, so "-0x10" is not read as hexadecimal and gives NaN, as
    // does a bare "0x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double v = 0;
        for (char c : text.substr(2)) {
            int d = isDigit(c)           ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
            if (d < 0)
                return std::numeric_limits<double>::quiet_NaN();
            // "0x1F" runs 1, then 1 * 16 + 15 = 31.
            v = v * 16 + d;
        }
        return v;
    }
    bool negative = false;
    std::string_view body = text;
    // The sign is taken off by hand because from_chars refuses a plus. A second sign, as in "+-5",
    // then fails the digit test below.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // from_chars would also take "inf" and "nan", which are not numbers here.
    if (body.empty() || !(isDigit(body.front()) || body.front() == '.'))
        return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    // from_chars leaves v unchanged when out of range, so the text decides: "1e999" gives
    // infinity, "1e-999" gives 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small 0, as the runtime reads them.
        bool tiny = body.find_first_of("123456789") == std::string_view::npos
            || body.find("e-") != std::string_view::npos || body.find("E-") != std::string_view::npos;
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return negative ? -v : v;
}

// Only finds where the number ends: "3.5kg" gives 3.5 with a fraction and 3 without. "0x1F" stops
// at the x and gives 0.
double NumberText::parseLeading(std::string_view text, bool withFraction)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digitsFrom = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    bool any = i > digitsFrom;
    if (withFraction) {
        if (i < text.size() && text[i] == '.') {
            size_t f = ++i;
            while (i < text.size() && isDigit(text[i]))
                ++i;
            // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
            any = any || i > f;
            if (!any)
                return std::numeric_limits<double>::quiet_NaN();
        }
        if (any && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-'))
                ++j;
            size_t expDigits = j;
            while (j < text.size() && isDigit(text[j]))
                ++j;
            // The exponent counts only when a digit follows; "2e+" is cut back to "2", which parse
            // can read.
            if (j > expDigits)
                i = j;
        }
    }
    if (!any)
        return std::numeric_limits<double>::quiet_NaN();
    return parse(text.substr(start, i - start));
}

int NumberText::toInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    double t = std::trunc(value);
    // Brings the value into one 32-bit span: 4294967297 becomes 1, and -1 becomes 4294967295 after
    // the addition below.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0)
        m += 4294967296.0;
    // m is now at least 0 and below 2^32, so this cast is defined; casting a large double straight
    // to int would not be.
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<int>(u);
}

} // namespace qv
