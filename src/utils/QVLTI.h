#pragma once

#include <array>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace qv {

// The identifier scheme of courses, chapters, lessons, tests, Bonus Round sets
// and their problems ("QV.PC.L012.P05"): one pattern validates identifiers and
// a builder makes them from loose parts. Nothing throws; unreadable input
// gives nullopt or false.
class QVLTI {
public:
    static QVLTI& getInstance();

    // Builds an identifier from loose parts (empty means none): a type word
    // ("practice problem", "quiz", "lecture", ...), a course (code, ordinal or
    // name), a set number and a problem number.
    std::optional<std::string> generate(std::string_view type = "course", std::string_view course = "",
                                        std::string_view set = "", std::string_view problem = "") const;
    // The normalised identifier of a loosely written one.
    std::optional<std::string> valid(std::string_view text) const;
    bool isValid(std::string_view text) const;
    std::string zeroPad(long long number = 1, int width = 2) const;

    static constexpr std::string_view PATTERN =
        R"(^QV\.(M[3-7]|PA|A1|A2|GE|PC)($|\.(B\d\d($|\.P\d\d$)|C\d\d$|L\d{3}($|\.(N\d\d|P\d\d|X\d)$)|Q\d\d($|\.P\d\d$))))";
    // The course codes in ordinal order.
    static constexpr std::array<std::string_view, 10> COURSES = {"M3", "M4", "M5", "M6", "M7",
                                                                 "PA", "A1", "A2", "GE", "PC"};

private:
    QVLTI();

    std::regex _validLTIpattern;
};

} // namespace qv
