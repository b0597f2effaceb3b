#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "platform/text/Utf8.h"

namespace qv::platform {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

// Decodes the entity starting at s[0] == '&'. Returns the code point and the
// bytes it used, or nullopt when it is no entity we know.
std::optional<std::pair<char32_t, size_t>> entityAt(std::string_view s)
{
    // An entity is short: look no further than its longest form.
    size_t semi = s.substr(0, 13).find(';');
    if (semi == std::string_view::npos || semi < 2)
        return std::nullopt;
    std::string_view body = s.substr(1, semi - 1);
    if (body[0] == '#') {
        std::string_view digits = body.substr(1);
        int base = 10;
        if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty())
            return std::nullopt;
        uint32_t v = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
        if (end != digits.data() + digits.size())
            return std::nullopt;
        char32_t c = v;
        if (ec != std::errc{} || c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = REPLACEMENT;
        return std::make_pair(c, semi + 1);
    }
    static const std::pair<const char*, char32_t> named[] = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", 0xA0}};
    std::string name = lower(body);
    for (auto& [n, c] : named)
        if (name == n)
            return std::make_pair(c, semi + 1);
    return std::nullopt;
}

std::u32string decodeEntities(std::string_view s)
{
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        size_t amp = s.find('&', i);
        if (amp == std::string_view::npos) {
            out += Utf8::decode(s.substr(i));
            break;
        }
        out += Utf8::decode(s.substr(i, amp - i));
        if (auto e = entityAt(s.substr(amp))) {
            out.push_back(e->first);
            i = amp + e->second;
        } else {
            out.push_back(U'&');
            i = amp + 1;
        }
    }
    return out;
}

struct Tag {
    std::string name; // lower case, without "/"
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes; // names lower case, values decoded

    std::optional<std::string> attribute(std::string_view n) const
    {
        for (auto& [k, v] : attributes)
            if (k == n)
                return v;
        return std::nullopt;
    }
};

// The next occurrence of a needle at or after a position, remembered: a
// search that found nothing, or found a place not yet passed, answers every
// later search from within its range. Without it each "<" of a long text
// with no closing ">" or quote would search to the end again.
class NextFinder {
public:
    // anyOf: the first of the needle's characters, not the needle itself.
    NextFinder(std::string_view text, std::string_view needle, bool anyOf = false)
        : _text(text), _needle(needle), _anyOf(anyOf)
    {
    }

    size_t from(size_t pos)
    {
        if (_searched && pos >= _start && pos <= _found)
            return _found;
        if (_searched && pos < _start) {
            // Only [pos, _start) is unknown.
            size_t hit = search(_text.substr(0, _start + (_anyOf ? 0 : _needle.size() - 1)), pos);
            _start = pos;
            if (hit != std::string_view::npos)
                _found = hit;
            return _found;
        }
        _searched = true;
        _start = pos;
        _found = search(_text, pos);
        return _found;
    }

private:
    size_t search(std::string_view in, size_t pos) const
    {
        return _anyOf ? in.find_first_of(_needle, pos) : in.find(_needle, pos);
    }

    std::string_view _text;
    std::string_view _needle;
    bool _anyOf;
    bool _searched = false;
    size_t _start = 0;
    size_t _found = std::string_view::npos;
};

struct Finders {
    explicit Finders(std::string_view html)
        : tagEnd(html, ">"), commentEnd(html, "-->"), doubleQuote(html, "\""), singleQuote(html, "'"),
          bareValueEnd(html, " \t\n\v\f\r>", true), deadEnds(html.size() + 1, false)
    {
    }
    NextFinder tagEnd, commentEnd, doubleQuote, singleQuote, bareValueEnd;
    // Reading a tag's attributes from a place on goes the same way whichever
    // "<" it began at: places from which it failed once fail again at once.
    std::vector<bool> deadEnds;
};

// Parses the tag that starts at html[at] == '<'. Returns the tag and its length in
// bytes, or nullopt when the "<" starts no tag (then it is text).
std::optional<std::pair<Tag, size_t>> tagAt(std::string_view html, size_t at, Finders& find)
{
    std::string_view s = html.substr(at);
    if (s.size() < 2)
        return std::nullopt;
    size_t i = 1;
    Tag tag;
    if (s[i] == '!' || s[i] == '?') {
        // Comments, doctype, processing instructions: skipped whole.
        bool comment = s.starts_with("<!--");
        size_t end = comment ? find.commentEnd.from(at + 2) : find.tagEnd.from(at);
        if (end == std::string_view::npos)
            return std::nullopt;
        tag.name = "!";
        return std::make_pair(tag, end - at + (comment ? 3 : 1));
    }
    if (s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i])))
        return std::nullopt;
    size_t nameStart = i;
    while (i < s.size() && isNameChar(s[i]))
        ++i;
    tag.name = lower(s.substr(nameStart, i - nameStart));
    // Values are decoded once the tag is known to end: a "<" that starts no
    // tag must not cost the length of the values it spans.
    std::vector<std::pair<std::string, std::string_view>> raw;
    std::vector<size_t> passed;
    auto failed = [&] {
        for (size_t p : passed)
            find.deadEnds[p] = true;
        return std::nullopt;
    };
    while (i < s.size()) {
        if (find.deadEnds[at + i])
            return failed();
        passed.push_back(at + i);
        char c = s[i];
        if (c == '>') {
            for (auto& [name, value] : raw)
                tag.attributes.emplace_back(std::move(name), Utf8::encode(decodeEntities(value)));
            return std::make_pair(std::move(tag), i + 1);
        }
        if (std::isspace(static_cast<unsigned char>(c)) || c == '/') {
            ++i;
            continue;
        }
        if (!isNameChar(c))
            return failed();
        size_t a = i;
        while (i < s.size() && isNameChar(s[i]))
            ++i;
        std::string attr = lower(s.substr(a, i - a));
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        std::string_view value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
                ++i;
            if (i >= s.size())
                return failed();
            if (s[i] == '"' || s[i] == '\'') {
                char q = s[i++];
                size_t close = (q == '"' ? find.doubleQuote : find.singleQuote).from(at + i);
                if (close == std::string_view::npos)
                    return failed();
                close -= at;
                value = s.substr(i, close - i);
                i = close + 1;
            } else {
                size_t end = find.bareValueEnd.from(at + i);
                end = end == std::string_view::npos ? s.size() : end - at;
                value = s.substr(i, end - i);
                i = end;
            }
        }
        raw.emplace_back(std::move(attr), value);
    }
    return failed();
}

std::optional<uint32_t> parseColor(std::string_view v)
{
    v = trim(v);
    if (v.starts_with('#'))
        v.remove_prefix(1);
    else if (v.starts_with("0x") || v.starts_with("0X"))
        v.remove_prefix(2);
    else
        return std::nullopt;
    if (v.size() != 6)
        return std::nullopt;
    uint32_t c = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), c, 16);
    if (ec != std::errc{} || end != v.data() + v.size())
        return std::nullopt;
    return c;
}

// "12" is absolute; "+8" and "-2" are relative to the current size.
std::optional<double> parseSize(std::string_view v, double current)
{
    v = trim(v);
    int sign = 0;
    if (v.starts_with('+'))
        sign = 1, v.remove_prefix(1);
    else if (v.starts_with('-'))
        sign = -1, v.remove_prefix(1);
    double n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc{} || end != v.data() + v.size() || !(n >= 0 && n < 10000))
        return std::nullopt;
    double size = sign == 0 ? n : current + sign * n;
    return size > 0 ? std::optional<double>(size) : std::nullopt;
}

std::optional<TextAlign> parseAlign(std::string_view v)
{
    std::string a = lower(trim(v));
    if (a == "left")
        return TextAlign::Left;
    if (a == "center" || a == "centre")
        return TextAlign::Center;
    if (a == "right")
        return TextAlign::Right;
    if (a == "justify")
        return TextAlign::Justify;
    return std::nullopt;
}

class Builder {
public:
    explicit Builder(const TextFormat& base) { _stack.push_back({"", base}); }

    const TextFormat& current() const { return _stack.back().format; }

    void emit(std::u32string_view text)
    {
        for (char32_t c : text)
            emit(c);
    }

    void emit(char32_t c)
    {
        _fromParagraphEnd = false;
        int at = static_cast<int>(_result.text.size());
        _result.text.push_back(c);
        auto& runs = _result.runs;
        if (!runs.empty() && runs.back().end == at && runs.back().format == current())
            runs.back().end = at + 1;
        else
            runs.push_back({at, at + 1, current()});
    }

    bool endsWithBreak() const { return _result.text.empty() || _result.text.back() == U'\n'; }

    void push(std::string tag, const TextFormat& change)
    {
        TextFormat f = current();
        f.merge(change);
        ++_open[tag];
        _stack.push_back({std::move(tag), std::move(f)});
    }

    // Closes the innermost open tag of that name and everything opened inside
    // it. A tag that is not open is known at once, so stray closing tags cost
    // nothing; each level is scanned only when it is closed.
    bool pop(const std::string& tag)
    {
        auto open = _open.find(tag);
        if (open == _open.end() || open->second == 0)
            return false;
        while (_stack.size() > 1) {
            std::string name = std::move(_stack.back().tag);
            _stack.pop_back();
            --_open[name];
            if (name == tag)
                return true;
        }
        return false;
    }

    void paragraphEnd()
    {
        emit(U'\n');
        _fromParagraphEnd = true;
    }

    HtmlText::Result finish()
    {
        // The break after the last paragraph is not part of the text.
        if (_fromParagraphEnd && !_result.text.empty()) {
            _result.text.pop_back();
            auto& last = _result.runs.back();
            if (--last.end == last.begin)
                _result.runs.pop_back();
        }
        return std::move(_result);
    }

private:
    struct Level {
        std::string tag;
        TextFormat format;
    };
    std::vector<Level> _stack;
    std::map<std::string, size_t, std::less<>> _open; // levels open per tag name
    HtmlText::Result _result;
    bool _fromParagraphEnd = false;
};

void openTag(Builder& b, const Tag& tag)
{
    TextFormat change;
    if (tag.name == "b") {
        change.bold = true;
    } else if (tag.name == "i") {
        change.italic = true;
    } else if (tag.name == "u") {
        change.underline = true;
    } else if (tag.name == "font") {
        if (auto face = tag.attribute("face"); face && !trim(*face).empty())
            change.font = std::string(trim(*face));
        if (auto size = tag.attribute("size"))
            change.size = parseSize(*size, b.current().size.value_or(12));
        if (auto color = tag.attribute("color"))
            change.color = parseColor(*color);
    } else if (tag.name == "p") {
        if (!b.endsWithBreak())
            b.emit(U'\n');
        if (auto align = tag.attribute("align"))
            change.align = parseAlign(*align);
    } else if (tag.name == "br") {
        b.emit(U'\n');
        return;
    } else {
        return;
    }
    b.push(tag.name, change);
}

void closeTag(Builder& b, const Tag& tag)
{
    if (tag.name == "p") {
        // The break belongs to the paragraph it ends, so it takes its format.
        b.paragraphEnd();
        b.pop("p");
        return;
    }
    if (tag.name == "br") {
        b.emit(U'\n');
        return;
    }
    b.pop(tag.name);
}

} // namespace

HtmlText::Result HtmlText::parse(std::string_view html, const TextFormat& base)
{
    Builder b(base);
    Finders find(html);
    size_t i = 0;
    while (i < html.size()) {
        size_t next = html.find_first_of("<&\r", i);
        if (next == std::string_view::npos)
            next = html.size();
        if (next > i)
            b.emit(Utf8::decode(html.substr(i, next - i)));
        i = next;
        if (i >= html.size())
            break;
        char c = html[i];
        if (c == '\r') {
            b.emit(U'\n');
            i += (i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
        } else if (c == '&') {
            if (auto e = entityAt(html.substr(i))) {
                b.emit(e->first);
                i += e->second;
            } else {
                b.emit(U'&');
                ++i;
            }
        } else if (auto t = tagAt(html, i, find)) {
            if (t->first.closing)
                closeTag(b, t->first);
            else
                openTag(b, t->first);
            i += t->second;
        } else {
            b.emit(U'<');
            ++i;
        }
    }
    return b.finish();
}

} // namespace qv::platform
