#include "utils/QVString.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "utils/TimeStamp.h"

namespace qv {

namespace {

// UTF-8 to 16-bit units; a broken sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view s)
{
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 || (c >> 4) == 0xE || (c >> 3) == 0x1E) {
            len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            char32_t v = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
            bool ok = i + len <= s.size();
            for (size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc >> 6) != 0x2)
                    ok = false;
                else
                    v = (v << 6) | (cc & 0x3F);
            }
            static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= minimum[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
                cp = v;
            else
                len = 1;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// 16-bit units to UTF-8; a lone surrogate becomes U+FFFD.
std::string fromUtf16(std::u16string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool keptByEscape(char16_t u)
{
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '@' || u == '*' ||
           u == '_' || u == '+' || u == '-' || u == '.' || u == '/';
}

std::tm localParts(std::chrono::system_clock::time_point t, int& millis)
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    millis = static_cast<int>(((ms % 1000) + 1000) % 1000);
    std::time_t secs = static_cast<std::time_t>((ms - millis) / 1000);
    std::tm parts{};
    localtime_r(&secs, &parts);
    return parts;
}

// Leading digits of a piece as a number; 0 when there are none.
long long leadingNumber(std::string_view piece)
{
    long long n = 0;
    for (char c : piece) {
        if (c < '0' || c > '9')
            break;
        if (n > (std::numeric_limits<long long>::max() - 9) / 10)
            return std::numeric_limits<long long>::max();
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

bool QVString::isEscapedJson(std::string_view text)
{
    return text.size() >= 3 && text[0] == '%' && text[1] == '7' && (text[2] == 'B' || text[2] == 'b');
}

std::string QVString::conditionalEncode(std::string_view text)
{
    return isEscapedJson(text) ? std::string(text) : escape(text);
}

std::string QVString::conditionalDecode(std::string_view text)
{
    return isEscapedJson(text) ? unescape(text) : std::string(text);
}

std::string QVString::cleanDecode(std::string_view text)
{
    std::string out = unescape(text);
    for (char& c : out) {
        if (c == '+')
            c = ' ';
    }
    return out;
}

std::string QVString::escape(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char16_t u : toUtf16(text)) {
        if (keptByEscape(u)) {
            out += static_cast<char>(u);
        } else if (u < 256) {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 0xF];
        } else {
            out += "%u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += digits[(u >> shift) & 0xF];
        }
    }
    return out;
}

std::string QVString::unescape(std::string_view text)
{
    std::u16string in = toUtf16(text);
    std::u16string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%') {
            if (i + 5 < in.size() && in[i + 1] == 'u') {
                int a = hexValue(in[i + 2]), b = hexValue(in[i + 3]), c = hexValue(in[i + 4]), d = hexValue(in[i + 5]);
                if (a >= 0 && b >= 0 && c >= 0 && d >= 0) {
                    out.push_back(static_cast<char16_t>((a << 12) | (b << 8) | (c << 4) | d));
                    i += 5;
                    continue;
                }
            }
            if (i + 2 < in.size()) {
                int a = hexValue(in[i + 1]), b = hexValue(in[i + 2]);
                if (a >= 0 && b >= 0) {
                    out.push_back(static_cast<char16_t>((a << 4) | b));
                    i += 2;
                    continue;
                }
            }
        }
        // Anything that is not a whole escape stays as it is.
        out.push_back(in[i]);
    }
    return fromUtf16(out);
}

std::string QVString::zeroPad(long long number, int width)
{
    std::string text = std::to_string(number);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

std::string QVString::unPad(const std::optional<std::string>& text)
{
    if (!text)
        return "";
    size_t first = text->find_first_not_of('0');
    return first == std::string::npos ? "" : text->substr(first);
}

std::string QVString::timeStampString()
{
    int millis = 0;
    std::tm t = localParts(std::chrono::system_clock::now(), millis);
    return zeroPad(t.tm_hour) + ":" + zeroPad(t.tm_min) + ":" + zeroPad(t.tm_sec) + "." + zeroPad(millis, 3);
}

std::string QVString::dateAndTimeStampString()
{
    int millis = 0;
    std::tm t = localParts(std::chrono::system_clock::now(), millis);
    return zeroPad(t.tm_year + 1900, 4) + "-" + zeroPad(t.tm_mon + 1) + "-" + zeroPad(t.tm_mday) + " " +
           timeStampString();
}

std::string QVString::apostrophe(std::string_view name)
{
    return std::string(name) + (!name.empty() && name.back() == 's' ? "'" : "'s");
}

long long QVString::stringToInt(std::string_view text)
{
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return leadingNumber(digits);
}

std::string QVString::getDatabaseTimeStamp()
{
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::ostringstream out;
    out.precision(17);
    out << unit(generator);
    return std::to_string(static_cast<long long>(TimeStamp::now())) + "_" + out.str();
}

double QVString::getDateFromDatabaseTimestamp(std::string_view text)
{
    std::string_view head = text.substr(0, text.find('_'));
    if (head.empty())
        return std::nan("");
    size_t start = head[0] == '-' ? 1 : 0;
    if (start == head.size())
        return std::nan("");
    for (size_t i = start; i < head.size(); ++i) {
        if (head[i] < '0' || head[i] > '9')
            return std::nan("");
    }
    double value = static_cast<double>(leadingNumber(head.substr(start)));
    return start ? -value : value;
}

std::string QVString::cacheBust() { return "?t=" + std::to_string(static_cast<long long>(TimeStamp::now())); }

std::optional<std::string> QVString::lastItemIn(const std::optional<std::string>& text, std::string_view separator)
{
    if (!text)
        return std::nullopt;
    if (separator.empty())
        return text;
    size_t at = text->rfind(separator);
    if (at == std::string::npos)
        return text;
    return text->substr(at + separator.size());
}

long long QVString::appVersionNumber(std::string_view version)
{
    std::string digits;
    for (char c : version) {
        if (c != '.')
            digits += c;
    }
    return leadingNumber(digits);
}

int QVString::compareVersions(std::string_view a, std::string_view b)
{
    auto parts = [](std::string_view v) {
        std::vector<long long> out;
        size_t start = 0;
        while (true) {
            size_t dot = v.find('.', start);
            out.push_back(leadingNumber(v.substr(start, dot == std::string_view::npos ? std::string_view::npos
                                                                                      : dot - start)));
            if (dot == std::string_view::npos)
                break;
            start = dot + 1;
        }
        return out;
    };
    std::vector<long long> pa = parts(a), pb = parts(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        long long x = i < pa.size() ? pa[i] : 0;
        long long y = i < pb.size() ? pb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::string QVString::removeQuotesFrom(const std::optional<std::string>& text)
{
    if (!text)
        return "";
    std::string out;
    for (char c : *text) {
        if (c != '"')
            out += c;
    }
    return out;
}

} // namespace qv
