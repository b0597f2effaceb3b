#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace qv {

// A text of a message table that joins values known only at start-up (the
// product name, contact settings). It reads like a text constant; the table
// composes it once, on first use.
class JoinedText {
public:
    using Source = const std::string& (*)(int index);

    constexpr JoinedText(Source source, int index) : _source(source), _index(index) {}

    const std::string& str() const { return _source(_index); }
    std::string_view view() const { return str(); }
    operator const std::string&() const { return str(); }

    friend bool operator==(const JoinedText& a, std::string_view b) { return a.view() == b; }
    friend std::string operator+(const JoinedText& a, std::string_view b) { return a.str() + std::string(b); }
    friend std::string operator+(std::string_view a, const JoinedText& b) { return std::string(a) + b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const JoinedText& t) { return out << t.str(); }

private:
    Source _source;
    int _index;
};

} // namespace qv
